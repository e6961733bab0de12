#include <gtest/gtest.h>

#include <vector>

#include "core/GameDriver.h"
#include "core/GameState.h"
#include "raylib.h"

using namespace vorel_game;

namespace {

// The credits and placeholder screens: the back button and Escape both lead to the title screen,
// each on its own and both in one frame (then the title screen is left and entered once more).
TEST(BackScreens, BackButtonAndEscapeLeadToTitle)
{
    struct Case {
        int screen;
        bool click;
        bool escape;
    };
    const std::vector<Case> cases = {
        {GameStateCredits, true, false},        {GameStateCredits, false, true},
        {GameStateCredits, true, true},         {GameStateNotImplemented, true, false},
        {GameStateNotImplemented, false, true}, {GameStateNotImplemented, true, true},
    };
    for (const auto& c : cases) {
        orvane_test::GameDriver driver;
        driver.start();
        driver.game->changeState(c.screen);
        driver.frame({5.0f, 60.0f, false, false});
        driver.frame({5.0f, 60.0f, c.click, false});
        driver.frame({5.0f, 60.0f, false, c.escape});
        EXPECT_EQ(driver.game->getCurrentState(), GameStateTitle) << c.screen << c.click << c.escape;
        EXPECT_FALSE(IsCursorHidden()) << c.screen << c.click << c.escape;
        EXPECT_FALSE(driver.game->shouldQuit()) << c.screen << c.click << c.escape;
        driver.stop();
    }
}

TEST(BackScreens, PlaceholderTextStaysOverTheHoveredButton)
{
    orvane_test::GameDriver driver;
    driver.start();
    driver.game->changeState(GameStateNotImplemented);
    driver.frame({5.0f, 60.0f, false, false});
    const Color textColor{134, 148, 159, 255};
    int textPixels = 0;
    for (int y = 29; y < 34; ++y) {
        for (int x = 4; x < 63; ++x) {
            textPixels += orvane_test::sameColor(driver.canvasPixel(x, y), textColor) ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 20);
    EXPECT_TRUE(orvane_test::sameColor(driver.canvasPixel(40, 10), Color{32, 32, 32, 255}));
    driver.stop();
}

} // namespace
