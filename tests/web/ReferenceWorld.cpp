// Generates the worlds the browser test generates in the page, as the desktop game does: for each
// seed and size named on the command line it plays from the title through the setup screen to the
// map and writes, into OUTPUT_FOLDER/SEED-SIZE/, every file the game wrote under world/ and the
// map's canvas (raw RGBA, 64x64, top row first: where both carriers stand).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "acceptance/ScratchFolder.h"
#include "acceptance/ScriptedPlayer.h"
#include "core/GameState.h"
#include "core/LaunchOptions.h"
#include "platform_testing.h"

namespace fs = std::filesystem;

namespace {

// More than any world takes to generate.
const int generationFrames = 600;
// Beside the 1024x768 window's canvas square, where nothing is hovered.
const Vector2 parkedMouse{40.0f, 384.0f};

void clickAndPark(orvane_acceptance::ScriptedPlayer& player, Vector2 canvasPoint)
{
    player.click(canvasPoint);
    player.moveTo(parkedMouse);
    for (int i = 0; i < 3; ++i)
        player.frame();
}

bool writeMap(const orvane_acceptance::ScriptedPlayer& player, const fs::path& path)
{
    Image canvas = platform_testing::readRenderTexture(player.game->getCanvas());
    const size_t bytes = static_cast<size_t>(canvas.width) * canvas.height * 4;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out != nullptr && canvas.data != nullptr && std::fwrite(canvas.data, 1, bytes, out) == bytes;
    if (out != nullptr)
        written = std::fclose(out) == 0 && written;
    UnloadImage(canvas);
    return written;
}

// The road a player takes in the page opened with ?seed=SEED&size=SIZE: New, Start, the map.
bool generate(const fs::path& folder, const char* seed, const char* size)
{
    const char* arguments[] = {"orvane64", "--seed", seed, "--size", size};
    vorel_game::LaunchOptions options;
    if (!options.parse(5, arguments)) {
        std::fprintf(stderr, "%s\n", options.getError().c_str());
        return false;
    }
    const fs::path out = folder / (std::string(seed) + "-" + size);
    fs::create_directories(out);
    orvane_acceptance::ScratchFolder scratch(std::string("reference_world_") + seed + "_" + size, true);
    orvane_acceptance::ScriptedPlayer player;
    player.start();
    player.game->setWorldSeed(options.getSeed());
    player.game->setWorldSize(options.getWorldSize());
    player.moveTo(parkedMouse);
    player.frame();
    clickAndPark(player, Vector2{16.0f, 50.0f}); // New
    clickAndPark(player, Vector2{60.0f, 60.0f}); // Start
    for (int i = 0; i < generationFrames && player.game->getCurrentState() != vorel_game::GameStateIngame; ++i) {
        player.frame();
    }
    bool ok = player.game->getCurrentState() == vorel_game::GameStateIngame;
    clickAndPark(player, Vector2{5.0f, 5.0f}); // the map
    ok = ok && writeMap(player, out / "map.rgba");
    player.stop();
    std::error_code error;
    for (const auto& file : fs::directory_iterator("world", error)) {
        fs::copy_file(file.path(), out / file.path().filename(), fs::copy_options::overwrite_existing, error);
        ok = ok && !error;
    }
    return ok && !error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SEED SIZE [SEED SIZE...]\n", argv[0]);
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    bool ok = true;
    for (int i = 2; ok && i + 1 < argc; i += 2) {
        ok = generate(folder, argv[i], argv[i + 1]);
    }
    platform_testing::setKeepWindowOnClose(false);
    if (!ok)
        std::fprintf(stderr, "could not write the worlds into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
