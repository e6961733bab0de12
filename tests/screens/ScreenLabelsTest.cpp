/*
 * Drives the whole game through simulated frames and checks two things that happen when a screen
 * is built: its buttons take over the label setting, and its textures come from a shared cache.
 * Captions are detected by counting pixels of the caption colour in a known rectangle of the
 * canvas while the mouse hovers over the button. The setting therefore has to be made before the
 * screen is entered, and a frame has to be drawn before pixels are counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameDriver.h"
#include "core/GameState.h"
#include "raylib.h"
#include "ui/TextureCache.h"

using namespace vorel_game;

namespace {

const Color captionColor{215, 231, 208, 255};

struct Caption {
    const char* what;
    int screen;
    Vector2 hover;
    int x0, y0, x1, y1; // where the caption is drawn, corners included
};

// The order matters: SwitchedOffOnTheSettingsScreen picks entries 0 (title New) and 15 (settings
// OK) by index, so new entries belong at the end.
const std::vector<Caption> captions = {
    {"title New", GameStateTitle, {16.0f, 50.0f}, 12, 40, 22, 44},
    {"title Continue", GameStateTitle, {24.0f, 50.0f}, 20, 40, 50, 44},
    {"title Settings", GameStateTitle, {32.0f, 50.0f}, 28, 40, 58, 44},
    {"title Credits", GameStateTitle, {40.0f, 50.0f}, 36, 40, 62, 44},
    {"title Quit", GameStateTitle, {48.0f, 50.0f}, 44, 40, 58, 44},
    {"credits Title", GameStateCredits, {5.0f, 60.0f}, 1, 50, 19, 54},
    {"placeholder Title", GameStateNotImplemented, {5.0f, 60.0f}, 1, 50, 19, 54},
    {"setup Title", GameStateSetup, {5.0f, 60.0f}, 1, 50, 19, 54},
    {"setup Start", GameStateSetup, {60.0f, 60.0f}, 44, 50, 62, 54},
    {"setup Team 1", GameStateSetup, {37.0f, 21.0f}, 22, 42, 44, 46},
    {"setup Team 2", GameStateSetup, {45.0f, 21.0f}, 22, 42, 44, 46},
    {"setup Small", GameStateSetup, {37.0f, 29.0f}, 22, 42, 44, 46},
    {"setup Large", GameStateSetup, {53.0f, 29.0f}, 22, 42, 44, 46},
    {"setup Hard", GameStateSetup, {53.0f, 37.0f}, 22, 42, 44, 46},
    {"settings Cancel", GameStateSettings, {5.0f, 60.0f}, 1, 50, 23, 54},
    {"settings OK", GameStateSettings, {60.0f, 60.0f}, 56, 50, 62, 54},
};

// Both corners are included, so the box of "title New" covers 11 * 5 = 55 pixels. The canvas is
// read back anew on each call and that image is freed here.
int captionPixels(const orvane_test::GameDriver& driver, const Caption& c)
{
    Image canvas = platform_testing::readRenderTexture(driver.game->getCanvas());
    int count = 0;
    for (int y = c.y0; y <= c.y1; ++y) {
        for (int x = c.x0; x <= c.x1; ++x) {
            count += orvane_test::sameColor(orvane_test::pixelAt(canvas, x, y), captionColor) ? 1 : 0;
        }
    }
    UnloadImage(canvas);
    return count;
}

// A hovered button shows its caption exactly when labels were on as its screen was built.
TEST(ScreenLabels, CaptionsFollowTheSettingAtEntry)
{
    for (bool labels : {true, false}) {
        for (const auto& c : captions) {
            // A fresh game for each case keeps the setting and the hover state of one from
            // reaching the next.
            orvane_test::GameDriver driver;
            driver.start();
            driver.game->setShowLabels(labels);
            driver.game->changeState(c.screen);
            driver.frame({c.hover.x, c.hover.y, false, false});
            EXPECT_EQ(captionPixels(driver, c) > 0, labels) << c.what << (labels ? " with" : " without") << " labels";
            driver.stop();
        }
    }
}

TEST(ScreenLabels, SwitchedOffOnTheSettingsScreen)
{
    orvane_test::GameDriver driver;
    driver.start();
    driver.click(32.0f, 50.0f);
    ASSERT_EQ(driver.game->getCurrentState(), GameStateSettings);
    // This click switches the labels off, as the check of getShowLabels() below confirms.
    driver.click(32.0f, 52.0f);
    // The settings screen's own buttons keep their captions until it is built again.
    driver.frame({60.0f, 60.0f, false, false});
    EXPECT_GT(captionPixels(driver, captions[15]), 0);
    // The OK button leads back to the title screen, which is built anew and so picks up the
    // changed setting.
    driver.click(60.0f, 60.0f);
    ASSERT_EQ(driver.game->getCurrentState(), GameStateTitle);
    EXPECT_FALSE(driver.game->getShowLabels());
    driver.frame({16.0f, 50.0f, false, false});
    EXPECT_EQ(captionPixels(driver, captions[0]), 0);
    driver.stop();
}

// Screens rebuild their widgets on every visit from textures loaded once.
TEST(ScreenTextures, RevisitsLoadNothingNew)
{
    orvane_test::GameDriver driver;
    driver.start();
    const std::vector<int> screens = {GameStateSettings, GameStateCredits, GameStateSetup, GameStateNotImplemented,
                                      GameStateTitle};
    // One drawn visit to each screen fills the cache, so the count taken afterwards is the full
    // set.
    for (int screen : screens) {
        driver.game->changeState(screen);
        driver.frame({30.0f, 30.0f, false, false});
    }
    const std::size_t loaded = TextureCache::size();
    // 1000 visits over five screens make 200 rebuilds of each; a single texture loaded per visit
    // would show up in the count.
    for (int visit = 0; visit < 1000; ++visit) {
        driver.game->changeState(screens[static_cast<std::size_t>(visit) % screens.size()]);
    }
    driver.frame({30.0f, 30.0f, false, false});
    EXPECT_EQ(TextureCache::size(), loaded);
    driver.stop();
    // Stopping the game must also empty the cache.
    EXPECT_EQ(TextureCache::size(), 0u);
}

} // namespace
