/*
 * Drives the settings screen with simulated mouse and Escape input and checks which ways out store
 * the choices. Each table row starts its own driver, puts values into the game, enters the
 * settings state, clicks other choices if asked, and leaves. The getters then tell whether the
 * game kept the old values or took the new ones. Whichever way the row leaves, it must end on the
 * title without asking to quit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameDriver.h"
#include "core/GameState.h"
#include "raylib.h"

using namespace vorel_game;

namespace {

enum class Leave { Cancel, Escape, Ok, OkAndEscape };

struct Case {
    const char* what;
    int first;
    int second;
    bool labels;
    bool choose; // click pin 1 of the first row, pin 4 of the second and the switch
    Leave leave;
    int expectedFirst;
    int expectedSecond;
    bool expectedLabels;
};

TEST(SettingsScreen, StoresOnlyOnOk)
{
    const std::vector<Case> cases = {
        {"Cancel discards", 5, 2, true, true, Leave::Cancel, 5, 2, true},
        {"Escape discards", 5, 2, true, true, Leave::Escape, 5, 2, true},
        {"OK stores", 5, 2, true, true, Leave::Ok, 1, 4, false},
        {"OK and Escape store", 5, 2, true, true, Leave::OkAndEscape, 1, 4, false},
        {"OK untouched keeps what was loaded", 3, 0, false, false, Leave::Ok, 3, 0, false},
        {"a level out of range opens at 0", 9, -1, true, false, Leave::Ok, 0, 0, true},
    };
    for (const auto& c : cases) {
        orvane_test::GameDriver driver;
        driver.start();
        // The values must be in the game before changeState, since the screen loads them on
        // opening: the row with 9 and -1 expects OK to store 0 and 0.
        driver.game->setFirstLevel(c.first);
        driver.game->setSecondLevel(c.second);
        driver.game->setShowLabels(c.labels);
        driver.game->changeState(GameStateSettings);
        if (c.choose) {
            driver.click(20.0f, 21.0f);
            driver.click(44.0f, 37.0f);
            driver.click(32.0f, 52.0f);
        }
        switch (c.leave) {
        case Leave::Cancel: driver.click(5.0f, 60.0f); break;
        case Leave::Escape: driver.frame({30.0f, 10.0f, false, true}); break;
        case Leave::Ok: driver.click(60.0f, 60.0f); break;
        case Leave::OkAndEscape:
            // Pointer over OK, button down, then button up together with Escape, so that the click
            // completes in the very frame that Escape arrives.
            driver.frame({60.0f, 60.0f, false, false});
            driver.frame({60.0f, 60.0f, true, false});
            driver.frame({60.0f, 60.0f, false, true});
            break;
        }
        EXPECT_EQ(driver.game->getFirstLevel(), c.expectedFirst) << c.what;
        EXPECT_EQ(driver.game->getSecondLevel(), c.expectedSecond) << c.what;
        EXPECT_EQ(driver.game->getShowLabels(), c.expectedLabels) << c.what;
        EXPECT_EQ(driver.game->getCurrentState(), GameStateTitle) << c.what;
        EXPECT_FALSE(driver.game->shouldQuit()) << c.what;
        driver.stop();
    }
}

} // namespace
