/*
 * Drives the setup screen with scripted clicks and frames, then checks what the Game holds
 * afterwards. The first test walks a table: each case gets its own driver, puts three values into
 * the Game, enters the setup state, picks other options if asked, leaves in one way and compares
 * the values and the state. The second test enters the screen twice with one driver, so what the
 * first visit stored is what the second has to show.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/GameDriver.h"
#include "core/GameState.h"
#include "raylib.h"

using namespace vorel_game;

namespace {

enum class Leave { Title, Escape, Start, StartAndEscape };

struct Case {
    const char* what;
    std::array<int, 3> stored; // team, world size, difficulty in the Game before entering
    bool choose;               // click Team 2, Large and Hard before leaving
    Leave leave;
    std::array<int, 3> expected; // afterwards
    int state;
};

TEST(SetupScreen, StoresOnlyOnStart)
{
    const std::vector<Case> cases = {
        {"Title discards", {1, 1, 1}, true, Leave::Title, {1, 1, 1}, GameStateTitle},
        {"Escape discards", {1, 1, 1}, true, Leave::Escape, {1, 1, 1}, GameStateTitle},
        {"Start stores", {1, 1, 1}, true, Leave::Start, {2, 2, 2}, GameStateGenerateWorld},
        {"Start and Escape store and end on Title", {1, 1, 1}, true, Leave::StartAndEscape, {2, 2, 2}, GameStateTitle},
        {"Start untouched keeps what was loaded", {2, 0, 2}, false, Leave::Start, {2, 0, 2}, GameStateGenerateWorld},
        {"a team other than 1 opens as Team 2", {7, 1, 0}, false, Leave::Start, {2, 1, 0}, GameStateGenerateWorld},
        {"an unknown size opens as Small", {1, 9, 1}, false, Leave::Start, {1, 0, 1}, GameStateGenerateWorld},
    };
    for (const auto& c : cases) {
        orvane_test::GameDriver driver;
        driver.start();
        // These have to be in place before the setup state is entered. The case {7, 1, 0} clicks
        // no option and still expects {2, 1, 0}, so the changed team can only come from how the
        // screen opened.
        driver.game->setTeam(c.stored[0]);
        driver.game->setWorldSize(c.stored[1]);
        driver.game->setDifficulty(c.stored[2]);
        driver.game->changeState(GameStateSetup);
        if (c.choose) {
            // One click per row, at heights 21, 29 and 37. The choosing cases all start from {1,
            // 1, 1} and these clicks pick 2 each time, so storing or discarding shows in every
            // value.
            driver.click(45.0f, 21.0f);
            driver.click(53.0f, 29.0f);
            driver.click(53.0f, 37.0f);
        }
        switch (c.leave) {
        case Leave::Title: driver.click(5.0f, 60.0f); break;
        case Leave::Escape: driver.frame({30.0f, 10.0f, false, true}); break;
        case Leave::Start: driver.click(60.0f, 60.0f); break;
        case Leave::StartAndEscape:
            // The pointer rests on Start, presses, then releases in the same frame that brings
            // Escape, so the screen has to deal with both at once.
            driver.frame({60.0f, 60.0f, false, false});
            driver.frame({60.0f, 60.0f, true, false});
            driver.frame({60.0f, 60.0f, false, true});
            break;
        }
        EXPECT_EQ(driver.game->getTeam(), c.expected[0]) << c.what;
        EXPECT_EQ(driver.game->getWorldSize(), c.expected[1]) << c.what;
        EXPECT_EQ(driver.game->getDifficulty(), c.expected[2]) << c.what;
        EXPECT_EQ(driver.game->getCurrentState(), c.state) << c.what;
        // Only Start passes through the generation screen, which makes the new world on entry.
        const bool started = c.leave == Leave::Start || c.leave == Leave::StartAndEscape;
        // StartAndEscape ends on Title like the discarding cases, so the state alone can't tell
        // them apart; the world can.
        EXPECT_EQ(driver.game->getWorld().expired(), !started) << c.what;
        driver.stop();
    }
}

TEST(SetupScreen, ReopensWithTheStoredChoices)
{
    orvane_test::GameDriver driver;
    driver.start();
    driver.game->changeState(GameStateSetup);
    // Team 2 as above, but x 37 instead of 53 in the other two rows, which stores 0 there instead
    // of 2.
    driver.click(45.0f, 21.0f);
    driver.click(37.0f, 29.0f);
    driver.click(37.0f, 37.0f);
    driver.click(60.0f, 60.0f);
    // Back again, change nothing, start: the stored choices were the ones shown.
    driver.game->changeState(GameStateSetup);
    driver.click(60.0f, 60.0f);
    EXPECT_EQ(driver.game->getTeam(), 2);
    EXPECT_EQ(driver.game->getWorldSize(), 0);
    EXPECT_EQ(driver.game->getDifficulty(), 0);
    driver.stop();
}

} // namespace
