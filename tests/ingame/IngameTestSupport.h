// Shared fixture of the in-game tests: a Game with a freshly generated world, an in-game screen of
// the test's own that is driven frame by frame with scripted input, and checks on drawn canvases.
#ifndef ORVANE_INGAME_TEST_SUPPORT_H
#define ORVANE_INGAME_TEST_SUPPORT_H

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "ingame/IngameGameStateHandler.h"
#include "raylib.h"
#include "world/CarrierUnit.h"
#include "world/World.h"

namespace orvane_test {

class IngameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Generates a new world through the generation screen, then leaves the Game's own screens
    // idle (state none) so that the test's in-game screen (made in SetUp) is the only one running.
    void generateWorld(int worldSize = 0, int team = 1);
    std::shared_ptr<vorel_game::World> world() const;
    vorel_game::CarrierUnit playerCarrier() const;
    void setPlayerCarrier(const vorel_game::CarrierUnit& carrier);
    // The world's island of the biggest kind (the last of them).
    vorel_game::IslandDefinition biggestIsland() const;

    // One frame as the Game runs it: input poll, mouse, then the in-game screen's update (once entered).
    void frame();
    void frames(int count);
    // Draws the in-game screen into the test canvas and reads it back (caller unloads).
    Image drawCanvas();

    // Scripted input in canvas coordinates; it takes effect at the next frame.
    void moveMouse(float x, float y);
    void setButton(int button, bool down);
    void setKey(int key, bool down);
    void scrollWheel(int move);
    // Hover, press and release the left button on a canvas point, one frame each.
    void click(float x, float y);

    std::shared_ptr<vorel_game::Game> game;
    std::unique_ptr<vorel_game::IngameGameStateHandler> ingame;
    RenderTexture2D canvas{};
};

// Names each case of a parametrised test after its `name` field (gtest allows [A-Za-z0-9_] only).
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

// "Team1" / "Team2" for tests run once per team.
std::string teamName(const ::testing::TestParamInfo<int>& info);

// Runs the painting into a fresh transparent 64x64 target and returns the picture (caller unloads).
Image paintAlone(const std::function<void()>& paint);
// True when every opaque pixel of the reference has the same colour on the canvas (and there is one).
bool showsOpaquePixels(const Image& canvas, const Image& reference);
// True when the canvas shows exactly this text at this spot: its glyph pixels in the colour (alpha
// included) and no other pixel of that colour inside the text's box.
bool showsText(const Image& canvas, const vorel_game::Game& game, const std::string& text, Vector2 position,
               Color color);
// True when the canvas shows the image file (its opaque pixels) centred on the point, as an image is drawn.
bool showsImage(const Image& canvas, const vorel_game::Game& game, const std::string& fileName, Vector2 centre);
// The same for a button look: buttons draw their looks at the corner truncated toward zero.
bool showsLook(const Image& canvas, const vorel_game::Game& game, const std::string& fileName, Vector2 centre);
// What the colour becomes when drawn over the black map background.
Color overBlack(Color color);
// Number of canvas pixels of exactly this colour, in the area or on the whole canvas.
int countColor(const Image& canvas, Color color, Rectangle area = Rectangle{0.0f, 0.0f, 64.0f, 64.0f});

} // namespace orvane_test

#endif
