// Writes what the desktop game's canvas shows on the title, setup, settings and world generation
// screens, the carrier view and the map, for the browser test to compare the page with: raw RGBA,
// 64x64, top row first, into the folder named on the command line. The title's background sways,
// so every frame of one sway is written.
#include <cstdio>
#include <string>

#include "acceptance/ScriptedPlayer.h"
#include "core/GameState.h"
#include "platform_testing.h"

namespace {

// One full sway of the title's background, half a degree a frame.
const int titleSwayFrames = 720;
// Beside the 1024x768 window's canvas square, where nothing is hovered.
const Vector2 parkedMouse{40.0f, 384.0f};
// More than any world takes to generate.
const int generationFrames = 600;
// The carrier view's first frames are still setting up its scene.
const int settleFrames = 30;

bool appendCanvas(const orvane_acceptance::ScriptedPlayer& player, std::FILE* out)
{
    Image canvas = platform_testing::readRenderTexture(player.game->getCanvas());
    const size_t bytes = static_cast<size_t>(canvas.width) * canvas.height * 4;
    const bool written = canvas.data != nullptr && std::fwrite(canvas.data, 1, bytes, out) == bytes;
    UnloadImage(canvas);
    return written;
}

bool writeScreen(const orvane_acceptance::ScriptedPlayer& player, const std::string& path)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = appendCanvas(player, out);
    return std::fclose(out) == 0 && written;
}

// Rests on a canvas point, clicks, then parks the mouse for a few frames.
void clickAndPark(orvane_acceptance::ScriptedPlayer& player, Vector2 canvasPoint)
{
    player.click(canvasPoint);
    player.moveTo(parkedMouse);
    for (int i = 0; i < 3; ++i)
        player.frame();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    orvane_acceptance::ScriptedPlayer player;
    player.start();
    player.moveTo(parkedMouse);

    bool ok = true;
    std::FILE* title = std::fopen((folder + "/title.rgba").c_str(), "wb");
    ok = title != nullptr;
    for (int i = 0; ok && i < titleSwayFrames; ++i) {
        player.frame();
        ok = appendCanvas(player, title);
    }
    if (title != nullptr)
        ok = std::fclose(title) == 0 && ok;

    clickAndPark(player, Vector2{32.0f, 50.0f}); // Settings
    ok = ok && writeScreen(player, folder + "/settings.rgba");
    clickAndPark(player, Vector2{5.0f, 60.0f});  // Cancel
    clickAndPark(player, Vector2{16.0f, 50.0f}); // New
    ok = ok && writeScreen(player, folder + "/setup.rgba");
    clickAndPark(player, Vector2{60.0f, 60.0f}); // Start
    ok = ok && player.game->getCurrentState() == vorel_game::GameStateGenerateWorld;
    ok = ok && writeScreen(player, folder + "/generation.rgba");
    for (int i = 0; i < generationFrames && player.game->getCurrentState() != vorel_game::GameStateIngame; ++i) {
        player.frame();
    }
    ok = ok && player.game->getCurrentState() == vorel_game::GameStateIngame;
    for (int i = 0; i < settleFrames; ++i)
        player.frame();
    ok = ok && writeScreen(player, folder + "/carrier-view.rgba");
    clickAndPark(player, Vector2{5.0f, 5.0f}); // the map
    ok = ok && writeScreen(player, folder + "/map.rgba");

    player.stop();
    platform_testing::setKeepWindowOnClose(false);
    if (!ok)
        std::fprintf(stderr, "could not write the canvas images into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
