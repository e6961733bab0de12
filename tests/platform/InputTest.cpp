#include <gtest/gtest.h>

#include "platform_testing.h"
#include "support/TestSupport.h"

namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        SetExitKey(0);
        settle();
    }

    void TearDown() override
    {
        settle();
        SetExitKey(KEY_ESCAPE);
    }

    // Releases everything and polls twice so no edge is left over.
    static void settle()
    {
        for (int key : { KEY_W, KEY_ESCAPE, KEY_F12, KEY_A }) platform_testing::scriptKey(key, false);
        for (int b = 0; b < 3; b++) platform_testing::scriptMouseButton(b, false);
        platform_testing::pollInput();
        platform_testing::pollInput();
    }
};

} // namespace

// Level per poll -> what the frame after that poll reports.
TEST_F(Input, KeyEdgesFollowThePolls)
{
    struct Step {
        bool down;
        bool pressed, isDown, released;
    } steps[] = {
        { true, true, true, false },   // down now, up before: pressed
        { true, false, true, false },  // held: no new press
        { false, false, false, true }, // released once
        { false, false, false, false },
        { true, true, true, false },
    };
    for (const Step &s : steps) {
        platform_testing::scriptKey(KEY_W, s.down);
        // Scripting alone changes nothing until the next poll.
        platform_testing::pollInput();
        EXPECT_EQ(IsKeyPressed(KEY_W), s.pressed);
        EXPECT_EQ(IsKeyDown(KEY_W), s.isDown);
        EXPECT_EQ(IsKeyUp(KEY_W), !s.isDown);
        EXPECT_EQ(IsKeyReleased(KEY_W), s.released);
    }
    platform_testing::scriptKey(KEY_W, false);
    EXPECT_TRUE(IsKeyDown(KEY_W)) << "state changes only in the poll";
}

TEST_F(Input, PressAndReleaseBetweenPollsIsNeverSeen)
{
    platform_testing::scriptKey(KEY_A, true);
    platform_testing::scriptKey(KEY_A, false);
    platform_testing::pollInput();
    EXPECT_FALSE(IsKeyPressed(KEY_A));
    EXPECT_FALSE(IsKeyDown(KEY_A));
}

TEST_F(Input, MouseButtonsAndPosition)
{
    platform_testing::scriptMousePosition(12.5f, -3.25f);
    platform_testing::scriptMouseButton(MOUSE_MIDDLE_BUTTON, true);
    EXPECT_FALSE(IsMouseButtonDown(MOUSE_MIDDLE_BUTTON));
    platform_testing::pollInput();
    EXPECT_TRUE(IsMouseButtonPressed(MOUSE_MIDDLE_BUTTON));
    EXPECT_TRUE(IsMouseButtonDown(MOUSE_MIDDLE_BUTTON));
    EXPECT_FALSE(IsMouseButtonUp(MOUSE_MIDDLE_BUTTON));
    EXPECT_FALSE(IsMouseButtonDown(MOUSE_LEFT_BUTTON));
    EXPECT_FLOAT_EQ(GetMousePosition().x, 12.5f);
    EXPECT_FLOAT_EQ(GetMousePosition().y, -3.25f);
    EXPECT_EQ(GetMouseX(), 12);
    EXPECT_EQ(GetMouseY(), -3);

    platform_testing::pollInput();
    EXPECT_FALSE(IsMouseButtonPressed(MOUSE_MIDDLE_BUTTON));
    platform_testing::scriptMouseButton(MOUSE_MIDDLE_BUTTON, false);
    platform_testing::pollInput();
    EXPECT_TRUE(IsMouseButtonReleased(MOUSE_MIDDLE_BUTTON));
    EXPECT_TRUE(IsMouseButtonUp(MOUSE_MIDDLE_BUTTON));
    // Out-of-range buttons are simply up.
    EXPECT_TRUE(IsMouseButtonUp(7));
    EXPECT_FALSE(IsMouseButtonPressed(-1));
}

// A wheel event shows one poll later than a key event would, for one poll,
// and the last event before a poll wins.
TEST_F(Input, WheelIsReportedOnePollLateForOnePoll)
{
    platform_testing::scriptMouseWheel(1);
    platform_testing::pollInput();
    EXPECT_EQ(GetMouseWheelMove(), 0);
    platform_testing::pollInput();
    EXPECT_EQ(GetMouseWheelMove(), 1);
    platform_testing::pollInput();
    EXPECT_EQ(GetMouseWheelMove(), 0);

    platform_testing::scriptMouseWheel(3);
    platform_testing::scriptMouseWheel(-2);
    platform_testing::pollInput();
    platform_testing::pollInput();
    EXPECT_EQ(GetMouseWheelMove(), -2);
}

// The exit key closes on press and never reaches the key state; 0 disables it.
TEST_F(Input, ExitKey)
{
    SetExitKey(KEY_ESCAPE);
    platform_testing::scriptKey(KEY_ESCAPE, true);
    platform_testing::pollInput();
    EXPECT_FALSE(IsKeyPressed(KEY_ESCAPE));
    EXPECT_FALSE(IsKeyDown(KEY_ESCAPE));
    EXPECT_TRUE(WindowShouldClose());

    // A new InitWindow (as each game test does) clears the close request.
    settle();
    InitWindow(1024, 768, "orvane64 tests");
    EXPECT_FALSE(WindowShouldClose());
    SetExitKey(0);
    platform_testing::scriptKey(KEY_ESCAPE, true);
    platform_testing::pollInput();
    EXPECT_TRUE(IsKeyPressed(KEY_ESCAPE));
    EXPECT_FALSE(WindowShouldClose());
}

TEST_F(Input, OutOfRangeKeysAreUp)
{
    EXPECT_FALSE(IsKeyDown(-1));
    EXPECT_FALSE(IsKeyPressed(512));
    EXPECT_TRUE(IsKeyUp(100000));
}
