#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameDriver.h"
#include "core/GameState.h"
#include "raylib.h"
#include "screens/SettingsGameStateHandler.h"
#include "screens/SetupGameStateHandler.h"

using namespace vorel_game;

namespace {

// The mouse rests here, on no button, for the whole of a keys-only case.
const Vector2 restingMouse{32.0f, 8.0f};
const int shiftTab = -KEY_TAB;

// Keys-only play in the test window: the mouse is scripted to one spot and never moves.
class KeyDriver : public orvane_test::GameDriver {
public:
    void still()
    {
        const Vector2 at = toWindow(restingMouse.x, restingMouse.y);
        platform_testing::scriptMousePosition(at.x, at.y);
        platform_testing::pollInput();
        game->update();
        game->draw();
    }

    // A key (shiftTab: Tab with Shift held) pressed for one frame and released in the next.
    void tap(int key)
    {
        if (key == shiftTab) {
            platform_testing::scriptKey(KEY_LEFT_SHIFT, true);
        }
        platform_testing::scriptKey(key == shiftTab ? KEY_TAB : key, true);
        still();
        platform_testing::scriptKey(key == shiftTab ? KEY_TAB : key, false);
        platform_testing::scriptKey(KEY_LEFT_SHIFT, false);
        still();
    }

    // Where the focus is, by the name of the button there.
    std::string focused(const std::vector<std::pair<std::string, Vector2>>& buttons)
    {
        UiFocus& focus = game->getFocus();
        if (!focus.hasFocus()) {
            return "none";
        }
        const Vector2 c = focus.getFocusCentre();
        for (const auto& button : buttons) {
            if (std::fabs(button.second.x - c.x) <= 1.0f && std::fabs(button.second.y - c.y) <= 1.0f) {
                return button.first;
            }
        }
        return "elsewhere";
    }
};

const std::vector<std::pair<std::string, Vector2>> titleButtons = {
    {"New", {16, 50}}, {"Continue", {24, 50}}, {"Settings", {32, 50}}, {"Credits", {40, 50}}, {"Quit", {48, 50}}};
const std::vector<std::pair<std::string, Vector2>> setupButtons = {
    {"Team 1", {37, 21}}, {"Team 2", {45, 21}}, {"Small", {37, 29}}, {"Medium", {45, 29}}, {"Large", {53, 29}},
    {"Easy", {37, 37}},   {"Normal", {45, 37}}, {"Hard", {53, 37}},  {"Title", {5, 60}},   {"Start", {60, 60}}};
const std::vector<std::pair<std::string, Vector2>> settingsButtons = {
    {"first 0", {12, 21}},  {"first 1", {20, 21}},  {"first 2", {28, 21}},  {"first 3", {36, 21}},
    {"first 4", {44, 21}},  {"first 5", {52, 21}},  {"second 0", {12, 37}}, {"second 1", {20, 37}},
    {"second 2", {28, 37}}, {"second 3", {36, 37}}, {"second 4", {44, 37}}, {"second 5", {52, 37}},
    {"Labels", {32, 52}},   {"Cancel", {5, 60}},    {"OK", {60, 60}}};

} // namespace

// The first key only shows the focus (on the first button in reading order); each after it moves.
TEST(Focus, ArrowsAndTabLandWhereAPlayerExpects)
{
    struct Case {
        int state;
        std::vector<int> keys;
        const char* lands;
    };
    const std::vector<Case> cases = {
        {GameStateTitle, {KEY_RIGHT}, "New"},
        {GameStateTitle, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, "Settings"},
        {GameStateTitle, {KEY_LEFT, KEY_LEFT}, "New"},
        {GameStateTitle, {KEY_RIGHT, KEY_RIGHT, KEY_UP}, "Continue"},
        {GameStateTitle, {KEY_RIGHT, KEY_RIGHT, KEY_DOWN}, "Continue"},
        {GameStateTitle, {KEY_TAB, KEY_TAB, KEY_TAB}, "Settings"},
        {GameStateTitle, {KEY_TAB, shiftTab}, "Quit"},
        {GameStateTitle, {KEY_TAB, KEY_TAB, shiftTab}, "New"},
        {GameStateTitle, {KEY_ENTER}, "New"},
        {GameStateTitle, {KEY_E, KEY_E, KEY_E}, "Settings"},
        {GameStateTitle, {KEY_E, KEY_Q}, "Quit"},
        {GameStateSetup, {KEY_DOWN}, "Team 1"},
        {GameStateSetup, {KEY_DOWN, KEY_RIGHT, KEY_DOWN}, "Medium"},
        {GameStateSetup, {KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT}, "Large"},
        {GameStateSetup, {KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_UP}, "Team 2"},
        {GameStateSetup, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_DOWN}, "Start"},
        {GameStateSetup, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_LEFT}, "Title"},
        {GameStateSetup, {KEY_DOWN, KEY_LEFT}, "Title"},
        {GameStateSetup, {KEY_DOWN, KEY_LEFT, KEY_UP}, "Easy"},
        {GameStateSetup, {KEY_TAB, shiftTab}, "Start"},
        {GameStateSetup, {KEY_TAB, shiftTab, shiftTab}, "Title"},
        {GameStateSettings, {KEY_DOWN}, "first 0"},
        {GameStateSettings, {KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_DOWN}, "second 2"},
        {GameStateSettings, {KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DOWN}, "Labels"},
        {GameStateSettings, {KEY_DOWN, KEY_DOWN, KEY_DOWN}, "Cancel"},
        {GameStateSettings, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_LEFT}, "Cancel"},
        {GameStateSettings, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT}, "Labels"},
        {GameStateSettings, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT}, "OK"},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (int key : c.keys) {
            keys += std::to_string(key) + " ";
        }
        SCOPED_TRACE("state " + std::to_string(c.state) + ", keys " + keys);
        KeyDriver driver;
        driver.start();
        driver.game->changeState(c.state);
        driver.still();
        for (int key : c.keys) {
            driver.tap(key);
        }
        const auto& buttons = c.state == GameStateTitle   ? titleButtons
                              : c.state == GameStateSetup ? setupButtons
                                                          : settingsButtons;
        EXPECT_EQ(driver.focused(buttons), c.lands);
        EXPECT_EQ(driver.game->getCurrentState(), c.state);
        driver.stop();
    }
}

// A focused button is drawn exactly as the same button under the mouse: caption and all.
TEST(Focus, LooksExactlyAsHovered)
{
    KeyDriver driver;
    driver.start();
    driver.game->changeState(GameStateSetup);
    driver.still();
    driver.tap(KEY_DOWN);
    driver.tap(KEY_RIGHT);
    ASSERT_EQ(driver.focused(setupButtons), "Team 2");
    Image byKeys = platform_testing::readRenderTexture(driver.game->getCanvas());
    driver.stop();

    orvane_test::GameDriver mouse;
    mouse.start();
    mouse.game->changeState(GameStateSetup);
    mouse.frame({45.0f, 21.0f, false, false});
    mouse.frame({45.0f, 21.0f, false, false});
    Image byMouse = platform_testing::readRenderTexture(mouse.game->getCanvas());
    mouse.stop();

    ASSERT_EQ(byKeys.width, byMouse.width);
    int differing = 0;
    for (int y = 0; y < byKeys.height; ++y) {
        for (int x = 0; x < byKeys.width; ++x) {
            const Color a = orvane_test::pixelAt(byKeys, x, y);
            const Color b = orvane_test::pixelAt(byMouse, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    }
    EXPECT_EQ(differing, 0);
    UnloadImage(byKeys);
    UnloadImage(byMouse);
}

// Enter, Space and the gamepad's A press as a click does: a choice in a group, a switch, a button.
TEST(Focus, PressesAsAClickDoes)
{
    KeyDriver driver;
    driver.start();
    driver.game->changeState(GameStateSetup);
    driver.still();
    for (int key : {KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_SPACE}) {
        driver.tap(key);
    }
    const auto setup = driver.game->getSetupState();
    EXPECT_EQ(setup->getWorldSizeGroup().getActiveId(), setup->getWorldSizeGroup().getIds()[2]);
    // In reading order after Large: Easy, Normal, Hard, Title, Start.
    for (int key : {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB}) {
        driver.tap(key);
    }
    EXPECT_EQ(driver.game->getCurrentState(), GameStateSetup);
    EXPECT_EQ(driver.focused(setupButtons), "Start");
    driver.tap(KEY_KP_ENTER);
    EXPECT_EQ(driver.game->getCurrentState(), GameStateGenerateWorld);
    EXPECT_EQ(driver.game->getWorldSize(), 2);
    driver.stop();

    driver.start();
    driver.game->changeState(GameStateSettings);
    driver.still();
    const bool labelsBefore = driver.game->getShowLabels();
    for (int key : {KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_DOWN, KEY_ENTER}) {
        driver.tap(key);
    }
    ASSERT_EQ(driver.focused(settingsButtons), "Labels");
    // The switch flips on the press; OK stores it.
    driver.tap(KEY_RIGHT);
    driver.tap(KEY_ENTER);
    EXPECT_EQ(driver.game->getCurrentState(), GameStateTitle);
    EXPECT_EQ(driver.game->getShowLabels(), !labelsBefore);
    driver.stop();
}

// Moving the mouse gives the buttons back to it at once; a key takes them again from where the mouse is.
TEST(Focus, TheMouseTakesOverWhenItMoves)
{
    KeyDriver driver;
    driver.start();
    driver.game->changeState(GameStateTitle);
    driver.still();
    driver.tap(KEY_RIGHT);
    driver.tap(KEY_RIGHT);
    ASSERT_EQ(driver.focused(titleButtons), "Continue");

    driver.frame({40.0f, 50.0f, false, false});
    EXPECT_FALSE(driver.game->getFocus().isKeysInControl());
    driver.frame({40.0f, 50.0f, false, false});
    // A click on Credits acts as ever.
    driver.click(40.0f, 50.0f);
    EXPECT_EQ(driver.game->getCurrentState(), GameStateCredits);
    driver.stop();

    driver.start();
    driver.game->changeState(GameStateTitle);
    driver.frame({47.0f, 50.0f, false, false});
    platform_testing::scriptKey(KEY_LEFT, true);
    driver.frame({47.0f, 50.0f, false, false});
    platform_testing::scriptKey(KEY_LEFT, false);
    driver.frame({47.0f, 50.0f, false, false});
    // The key shows the focus on the button the mouse was on, not on the screen's first.
    EXPECT_EQ(driver.focused(titleButtons), "Quit");
    driver.stop();
}
