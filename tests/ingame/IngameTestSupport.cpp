/*
 * Drives an in-game screen one frame at a time with scripted input and judges the pixels it
 * paints. The window, the Game and a 64x64 canvas are set up first, and a world has to be made
 * before the helpers that read islands or carriers are used. Input helpers only hand values to the
 * platform script, and frame() polls them and passes them on to the Game and the screen. A drawn
 * canvas is read back as an Image and compared with a reference that the same renderer paints on
 * its own.
 */
#include "ingame/IngameTestSupport.h"

#include "core/GameState.h"
#include "platform_testing.h"
#include "support/TestSupport.h"
#include "ui/TextureCache.h"
#include "ui/UiImage.h"
#include "world/CarrierGroup.h"

namespace orvane_test {

namespace {

// The 1024x768 test window shows the canvas as the square (128, 0, 768, 768): 12 pixels per canvas pixel.
const float windowScale = 12.0f;
// The square leaves (1024 - 768) / 2 = 128 pixels on each side, so canvas x 10 is window x 10 * 12
// + 128 = 248; y needs no offset.
const float windowLeft = 128.0f;
const int canvasSize = 64;
// More frames than any generation takes; a hang shows up as a failed test, not a stuck run.
const int generationFrameLimit = 200;

} // namespace

void IngameTest::SetUp()
{
    // The window comes first because raylib can load a render texture only once a graphics context
    // exists.
    ensureWindow();
    game = std::make_shared<vorel_game::Game>();
    game->init();
    // After init: opening the window seeds from the clock, as the game wants for its players.
    platform_testing::seedRandom(65);
    canvas = LoadRenderTexture(canvasSize, canvasSize);
    ingame = std::make_unique<vorel_game::IngameGameStateHandler>(game);
    // Canvas (-10, -10) becomes window (8, -120), off the canvas, so the first frame finds no
    // button under the mouse.
    moveMouse(-10.0f, -10.0f);
    frame();
}

void IngameTest::TearDown()
{
    // Raylib numbers the left, right and middle buttons 0, 1 and 2; a test that stopped early may
    // have left one held.
    for (int button = 0; button < 3; ++button) {
        platform_testing::scriptMouseButton(button, false);
    }
    ingame.reset();
    UnloadRenderTexture(canvas);
    game->shutdown();
    game.reset();
}

void IngameTest::generateWorld(int worldSize, int team)
{
    game->setWorldSize(worldSize);
    game->setTeam(team);
    game->changeState(vorel_game::GameStateGenerateWorld);
    // Only the Game is stepped here, without frame(), so no input is polled and the test's own
    // screen stands still.
    for (int i = 0; i < generationFrameLimit && game->getCurrentState() != vorel_game::GameStateIngame; ++i) {
        game->update();
    }
    // A failed ASSERT returns from this helper only; the calling test carries on, with the Game
    // not yet set to state none.
    ASSERT_EQ(game->getCurrentState(), vorel_game::GameStateIngame);
    game->changeState(vorel_game::GameStateNone);
}

std::shared_ptr<vorel_game::World> IngameTest::world() const
{
    // Empty when the Game holds no world; the helpers below dereference it unchecked.
    return game->getWorld().lock();
}

// Returned by value: changes to the result reach the world only through setPlayerCarrier.
vorel_game::CarrierUnit IngameTest::playerCarrier() const
{
    auto current = world();
    return current->getCarrierGroup(current->getPlayerTeam())->getCarrier();
}

vorel_game::IslandDefinition IngameTest::biggestIsland() const
{
    vorel_game::IslandDefinition island;
    for (const auto& entry : world()->getIslands()) {
        // With >= a later island of equal kind replaces an earlier one. If no island qualifies,
        // the default-constructed one is returned.
        if (entry.second.getIslandKind() >= island.getIslandKind()) {
            island = entry.second;
        }
    }
    return island;
}

void IngameTest::setPlayerCarrier(const vorel_game::CarrierUnit& carrier)
{
    auto current = world();
    current->setCarrier(current->getPlayerTeam(), carrier);
}

void IngameTest::frame()
{
    platform_testing::pollInput();
    // With no screen current the Game's update only maps the mouse onto the canvas.
    game->update();
    if (ingame->getCurrentView() != vorel_game::IngameStateNone) {
        ingame->update();
    }
}

void IngameTest::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

Image IngameTest::drawCanvas()
{
    BeginTextureMode(canvas);
    ingame->draw();
    EndTextureMode();
    return platform_testing::readRenderTexture(canvas);
}

void IngameTest::moveMouse(float x, float y)
{
    platform_testing::scriptMousePosition(x * windowScale + windowLeft, y * windowScale);
}

void IngameTest::setButton(int button, bool down)
{
    platform_testing::scriptMouseButton(button, down);
}

void IngameTest::setKey(int key, bool down)
{
    platform_testing::scriptKey(key, down);
}

void IngameTest::scrollWheel(int move)
{
    platform_testing::scriptMouseWheel(move);
}

void IngameTest::click(float x, float y)
{
    // The hover frame lets the screen see the mouse on the point before the button goes down. The
    // mouse stays there afterwards, so a test that checks a button's resting look must move it
    // away.
    moveMouse(x, y);
    frame();
    setButton(MOUSE_LEFT_BUTTON, true);
    frame();
    setButton(MOUSE_LEFT_BUTTON, false);
    frame();
}

std::string teamName(const ::testing::TestParamInfo<int>& info)
{
    return "Team" + std::to_string(info.param);
}

Image paintAlone(const std::function<void()>& paint)
{
    // Raylib does not nest texture modes, so this must not be called between BeginTextureMode and
    // EndTextureMode, and the painting must not open one itself.
    RenderTexture2D target = LoadRenderTexture(canvasSize, canvasSize);
    BeginTextureMode(target);
    ClearBackground(Color{0, 0, 0, 0});
    paint();
    EndTextureMode();
    Image picture = platform_testing::readRenderTexture(target);
    UnloadRenderTexture(target);
    return picture;
}

bool showsOpaquePixels(const Image& canvasImage, const Image& reference)
{
    int compared = 0;
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            const Color expected = pixelAt(reference, x, y);
            // Partly transparent pixels mix with whatever lies beneath them, so their final colour
            // cannot be foretold from the reference.
            if (expected.a != 255) {
                continue;
            }
            if (!sameColor(pixelAt(canvasImage, x, y), expected)) {
                return false;
            }
            ++compared;
        }
    }
    // Without this an empty or fully transparent reference would match every canvas.
    return compared > 0;
}

bool showsText(const Image& canvasImage, const vorel_game::Game& game, const std::string& text, Vector2 position,
               Color color)
{
    // The reference marks the glyph pixels; the canvas must have exactly the colour there and nowhere
    // else in the text's box.
    const Font font = game.getFont();
    Image glyphs = paintAlone([&] { DrawTextEx(font, text.c_str(), position, 5.0f, 1.0f, WHITE); });
    const Vector2 size = MeasureTextEx(font, text.c_str(), 5.0f, 1.0f);
    int glyphPixels = 0;
    bool shown = true;
    for (int y = static_cast<int>(position.y); y < static_cast<int>(position.y + size.y) + 1; ++y) {
        for (int x = static_cast<int>(position.x); x < static_cast<int>(position.x + size.x) + 1; ++x) {
            const bool glyph = pixelAt(glyphs, x, y).a == 255;
            glyphPixels += glyph ? 1 : 0;
            // Unequal in either direction fails: a glyph pixel of another colour, or a pixel of
            // this colour where no glyph is.
            if (glyph != sameColor(pixelAt(canvasImage, x, y), color)) {
                shown = false;
            }
        }
    }
    UnloadImage(glyphs);
    return shown && glyphPixels > 0;
}

bool showsImage(const Image& canvasImage, const vorel_game::Game& game, const std::string& fileName, Vector2 centre)
{
    vorel_game::UiImage image(game.imagePath(fileName), centre);
    Image reference = paintAlone([&] { image.draw(); });
    const bool shown = showsOpaquePixels(canvasImage, reference);
    UnloadImage(reference);
    return shown;
}

bool showsLook(const Image& canvasImage, const vorel_game::Game& game, const std::string& fileName, Vector2 centre)
{
    const Texture2D texture = vorel_game::TextureCache::get(game.imagePath(fileName));
    // A texture 7 wide centred on 60 starts at 60 - 3.5 = 56.5, which the cast cuts to 56. The
    // texture belongs to the cache, so it is not unloaded here.
    const int x = static_cast<int>(centre.x - 0.5f * static_cast<float>(texture.width));
    const int y = static_cast<int>(centre.y - 0.5f * static_cast<float>(texture.height));
    Image reference = paintAlone([&] { DrawTexture(texture, x, y, WHITE); });
    const bool shown = showsOpaquePixels(canvasImage, reference);
    UnloadImage(reference);
    return shown;
}

Color overBlack(Color color)
{
    // The renderer does the blending itself, so rounding agrees with the canvas. Raylib's default
    // mode blends alpha as well: alpha 68 over opaque black ends near 205, not 255.
    Image picture = paintAlone([&] {
        ClearBackground(Color{0, 0, 0, 255});
        DrawRectangle(0, 0, 1, 1, color);
    });
    const Color blended = pixelAt(picture, 0, 0);
    UnloadImage(picture);
    return blended;
}

int countColor(const Image& canvasImage, Color color, Rectangle area)
{
    int count = 0;
    // The far edges are excluded: an area at 26 with width 16 covers columns 26 to 41.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            count += sameColor(pixelAt(canvasImage, x, y), color) ? 1 : 0;
        }
    }
    return count;
}

} // namespace orvane_test
