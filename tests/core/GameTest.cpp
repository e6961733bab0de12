#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Game.h"
#include "core/GameDriver.h"
#include "core/GameState.h"
#include "platform_testing.h"
#include "raylib.h"

using vorel_game::Game;

namespace {

struct TextCase {
    const char* what;
    std::function<std::string(const Game&)> make;
    std::string expected;
};

TEST(GameText, PathsAndFormatters)
{
    const std::vector<TextCase> cases = {
        {"image path", [](const Game& g) { return g.imagePath("quit_normal.png"); }, "./images/quit_normal.png"},
        {"background path", [](const Game& g) { return g.imagePath("bg_island1.png"); }, "./images/bg_island1.png"},
        {"mesh path", [](const Game& g) { return g.meshPath("sea.glb"); }, "./meshes/sea.glb"},
        {"world path", [](const Game& g) { return g.worldPath("island_3.png"); }, "./world/island_3.png"},
        {"world directory", [](const Game& g) { return g.getWorldDirectory(); }, "./world"},
        {"overlong name is cut to 1023", [](const Game& g) { return g.imagePath(std::string(2000, 'a')); },
         "./images/" + std::string(1023 - 9, 'a')},
        {"scaled pair truncates toward zero", [](const Game& g) { return g.formatScaledPair(3071.9f, -1500.0f); },
         "02/-1"},
        {"scaled pair just below a unit", [](const Game& g) { return g.formatScaledPair(1023.9f, 1024.0f); }, "00/01"},
        {"pair", [](const Game& g) { return g.formatPair(7, 16); }, "07/16"},
        {"two digits", [](const Game& g) { return g.formatTwoDigits(5); }, "05"},
        {"two digits grow when needed", [](const Game& g) { return g.formatTwoDigits(123); }, "123"},
        {"five digits", [](const Game& g) { return g.formatFiveDigits(250); }, "00250"},
        {"percent rounds", [](const Game& g) { return g.formatPercent(42.6f); }, "43%"},
        {"percent of zero", [](const Game& g) { return g.formatPercent(0.0f); }, "0%"},
    };
    const Game game;
    for (const auto& c : cases) {
        EXPECT_EQ(c.make(game), c.expected) << c.what;
    }
}

// What a player finds chosen before touching anything, as the setup and settings screens then show
// it; and no screen or world yet.
TEST(GameSettings, APlayerStartsFromTheMiddleChoices)
{
    const Game game;
    EXPECT_EQ(game.getTeam(), 1);
    EXPECT_EQ(game.getWorldSize(), 1);
    EXPECT_EQ(game.getDifficulty(), 1);
    EXPECT_EQ(game.getFirstLevel(), 5);
    EXPECT_EQ(game.getSecondLevel(), 2);
    EXPECT_TRUE(game.getShowLabels());
    EXPECT_EQ(game.getCurrentState(), vorel_game::GameStateNone);
    EXPECT_TRUE(game.getWorld().expired());
}

TEST(GameRandom, IslandKindsAreZeroToTwo)
{
    orvane_test::ensureWindow();
    platform_testing::seedRandom(7);
    const Game game;
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int kind = game.getRandomIslandKind();
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, 2);
        seen.insert(kind);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(GameLifecycle, InitFailsWithoutSharedOwner)
{
    orvane_test::ensureWindow();
    Game game;
    EXPECT_THROW(game.init(), std::bad_weak_ptr);
    EXPECT_EQ(game.getCurrentState(), vorel_game::GameStateNone);
    game.shutdown();
}

// Game::init in a scratch working folder: `before` prepares it, `after` looks at it once the game
// has started (and before it shuts down).
void initInScratchFolder(const std::function<void()>& before, const std::function<void()>& after)
{
    orvane_test::ensureWindow();
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("orvane_world_" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
    before();
    auto game = std::make_shared<Game>();
    game->init();
    after();
    game->shutdown();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(scratch);
}

TEST(GameLifecycle, InitCreatesTheMissingWorldFolder)
{
    bool created = false;
    initInScratchFolder([] {}, [&] { created = std::filesystem::is_directory("world"); });
    EXPECT_TRUE(created);
}

// The browser starts the game a part at a time, each in a task of its own: the window opens with
// the first part, and no screen runs before the last one, which puts up the title.
TEST(GameLifecycle, StartsInPartsWithTheTitleLast)
{
    orvane_test::ensureWindow();
    auto game = std::make_shared<Game>();
    bool done = game->initNextPart();
    EXPECT_TRUE(IsWindowReady());
    while (!done) {
        EXPECT_EQ(game->getCurrentState(), vorel_game::GameStateNone);
        done = game->initNextPart();
    }
    EXPECT_EQ(game->getCurrentState(), vorel_game::GameStateTitle);
    game->shutdown();
}

TEST(GameLifecycle, RunsTitleAndLetsGoOfItselfAfterShutdown)
{
    orvane_test::GameDriver driver;
    driver.start();
    EXPECT_EQ(driver.game->getCurrentState(), vorel_game::GameStateTitle);
    EXPECT_FALSE(IsCursorHidden());

    driver.frame({0.5f, 0.5f, false, false});
    const Rectangle square = driver.game->getCanvasDestination();
    EXPECT_FLOAT_EQ(square.x, 128.0f);
    EXPECT_FLOAT_EQ(square.y, 0.0f);
    EXPECT_FLOAT_EQ(square.width, 768.0f);
    EXPECT_FLOAT_EQ(square.height, 768.0f);
    EXPECT_FLOAT_EQ(driver.game->getMousePosition().x, 0.5f);
    EXPECT_FLOAT_EQ(driver.game->getMousePosition().y, 0.5f);

    std::weak_ptr<Game> watch = driver.game;
    driver.stop();
    // The title screen's exit ran, and no screen keeps the Game alive any more.
    EXPECT_TRUE(IsCursorHidden());
    EXPECT_TRUE(watch.expired());
}

// A second shutdown (a caller's cleanup after the loop's own, say) finds nothing left to free.
TEST(GameLifecycle, ShutdownTwiceIsHarmless)
{
    orvane_test::GameDriver driver;
    driver.start();
    driver.frame({0.5f, 0.5f, false, false});
    driver.game->shutdown();
    driver.game->shutdown();
    EXPECT_EQ(driver.game->getCurrentState(), vorel_game::GameStateNone);
    EXPECT_EQ(driver.game->getFont().chars, nullptr);
    driver.game.reset();
}

struct SwitchCase {
    const char* what;
    std::vector<int> changes;
    int finalState;
    bool cursorHidden;
};

// Every screen shows the cursor on entry and hides it on exit, so the cursor tells whether the
// last thing that ran was an entry (shown) or an exit with nothing entered after it (hidden).
TEST(GameStateMachine, ChangeStateExitsThenEnters)
{
    const std::vector<SwitchCase> cases = {
        {"after init", {}, vorel_game::GameStateTitle, false},
        {"to credits", {vorel_game::GameStateCredits}, vorel_game::GameStateCredits, false},
        {"to the current state again", {vorel_game::GameStateTitle}, vorel_game::GameStateTitle, false},
        {"two changes in one go",
         {vorel_game::GameStateSettings, vorel_game::GameStateNotImplemented},
         vorel_game::GameStateNotImplemented,
         false},
        {"to none", {vorel_game::GameStateNone}, vorel_game::GameStateNone, true},
        {"to none and back",
         {vorel_game::GameStateNone, vorel_game::GameStateSetup},
         vorel_game::GameStateSetup,
         false},
        {"to a number without a screen", {8}, vorel_game::GameStateTitle, false},
        {"to a negative number", {vorel_game::GameStateCredits, -1}, vorel_game::GameStateCredits, false},
        {"from none to a number without a screen", {vorel_game::GameStateNone, 8}, vorel_game::GameStateNone, true},
    };
    for (const auto& c : cases) {
        orvane_test::GameDriver driver;
        driver.start();
        for (int state : c.changes) {
            driver.game->changeState(state);
        }
        EXPECT_EQ(driver.game->getCurrentState(), c.finalState) << c.what;
        EXPECT_EQ(IsCursorHidden(), c.cursorHidden) << c.what;
        driver.stop();
    }
}

// Every screen can be reached from every other (the state after each change is the one asked
// for), and each entry shows the cursor its exit hid.
TEST(GameStateMachine, EveryScreenIsReachableFromEveryOther)
{
    orvane_test::GameDriver driver;
    driver.start();
    for (int from = vorel_game::GameStateNone; from <= vorel_game::GameStateNotImplemented; from++) {
        for (int to = vorel_game::GameStateNone; to <= vorel_game::GameStateNotImplemented; to++) {
            driver.game->changeState(from);
            driver.game->changeState(to);
            ASSERT_EQ(driver.game->getCurrentState(), to) << "from " << from;
            ASSERT_EQ(IsCursorHidden(), to == vorel_game::GameStateNone) << "from " << from << " to " << to;
        }
    }
    driver.stop();
}

// With no current screen, frames reach no handler: nothing draws into the canvas any more.
TEST(GameStateMachine, StateNoneDrawsNothing)
{
    orvane_test::GameDriver driver;
    driver.start();
    driver.game->changeState(vorel_game::GameStateNotImplemented);
    driver.frame({60.0f, 10.0f, false, false});
    const Color placeholder = driver.canvasPixel(60, 10);

    driver.game->changeState(vorel_game::GameStateNone);
    BeginTextureMode(driver.game->getCanvas());
    ClearBackground(Color{1, 2, 3, 255});
    EndTextureMode();
    driver.frame({60.0f, 10.0f, false, true});
    EXPECT_TRUE(orvane_test::sameColor(driver.canvasPixel(60, 10), Color{1, 2, 3, 255}));
    EXPECT_FALSE(orvane_test::sameColor(placeholder, Color{1, 2, 3, 255}));
    EXPECT_FALSE(driver.game->shouldQuit());
    driver.stop();
}

} // namespace
