/*
 * Runs the title screen frame by frame and checks its moving background, where each button leads
 * and how Escape quits. The fixture starts the driver before a test and stops it afterwards.
 * Background checks compare the game's canvas with a reference drawing, while the input tests read
 * the state and the quit flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameDriver.h"
#include "core/GameState.h"
#include "raylib.h"
#include "ui/UiFixtures.h"
#include "ui/UiImage.h"

using namespace vorel_game;

namespace {

class TitleScreenTest : public ::testing::Test {
protected:
    void SetUp() override { driver.start(); }
    void TearDown() override { driver.stop(); }

    orvane_test::GameDriver driver;
};

// Rows 56 to 63 show nothing but the background, so they tell where its centre stands.
bool bottomRowsShowBackgroundAt(const orvane_test::GameDriver& driver, float centreX)
{
    orvane_test::TestCanvas reference;
    const UiImage background(driver.game->imagePath("bg_island1.png"), Vector2{centreX, 32.0f});
    // The same picture is drawn alone at the expected centre, so equal pixels in the compared rows
    // mean that the game drew it there too.
    reference.draw([&] { background.draw(); });
    Image canvas = platform_testing::readRenderTexture(driver.game->getCanvas());
    bool same = true;
    for (int y = 56; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            same = same && orvane_test::sameColor(orvane_test::pixelAt(canvas, x, y), reference.at(x, y));
        }
    }
    // The image read back from the canvas belongs to this function and has to be released here.
    UnloadImage(canvas);
    return same;
}

TEST_F(TitleScreenTest, BackgroundSwaysFromTheRightFirst)
{
    const orvane_test::FrameInput away{60.0f, 10.0f, false, false};
    driver.frame(away);
    EXPECT_TRUE(bottomRowsShowBackgroundAt(driver, 80.0f));
    EXPECT_FALSE(bottomRowsShowBackgroundAt(driver, -80.0f)) << "the art must tell the two places apart";
    // One frame has already run, so this adds 180 more and the check below sees frame 181.
    for (int frame = 2; frame <= 181; ++frame) {
        driver.frame(away);
    }
    EXPECT_TRUE(bottomRowsShowBackgroundAt(driver, -80.0f));
}

TEST_F(TitleScreenTest, EachButtonLeadsOn)
{
    struct Case {
        const char* button;
        Vector2 centre;
        int state;
        bool quit;
    };
    const std::vector<Case> cases = {
        {"New", {16.0f, 50.0f}, GameStateSetup, false},
        {"Continue", {24.0f, 50.0f}, GameStateNotImplemented, false},
        {"Settings", {32.0f, 50.0f}, GameStateSettings, false},
        {"Credits", {40.0f, 50.0f}, GameStateCredits, false},
        {"Quit", {48.0f, 50.0f}, GameStateTitle, true},
    };
    for (const auto& c : cases) {
        // The fixture has already started the driver, and the row before may have left the title
        // or asked to quit, so each button gets a restart. TearDown stops the last run.
        driver.stop();
        driver.start();
        driver.click(c.centre.x, c.centre.y);
        EXPECT_EQ(driver.game->getCurrentState(), c.state) << c.button;
        EXPECT_EQ(driver.game->shouldQuit(), c.quit) << c.button;
    }
}

TEST_F(TitleScreenTest, EscapeQuitsEvenAfterAClickInTheSameFrame)
{
    driver.frame({16.0f, 50.0f, false, false});
    driver.frame({16.0f, 50.0f, true, false});
    // The release completes the click on New while Escape is pressed. Both must take effect: the
    // state changes to setup and the quit flag is set.
    driver.frame({16.0f, 50.0f, false, true});
    EXPECT_EQ(driver.game->getCurrentState(), GameStateSetup);
    EXPECT_TRUE(driver.game->shouldQuit());
}

TEST_F(TitleScreenTest, EscapeAloneQuits)
{
    driver.frame({60.0f, 10.0f, false, true});
    EXPECT_EQ(driver.game->getCurrentState(), GameStateTitle);
    EXPECT_TRUE(driver.game->shouldQuit());
}

} // namespace
