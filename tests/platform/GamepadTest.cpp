/*
 * Feeds made-up GLFW gamepad states to the platform layer and checks what raylib's gamepad
 * functions answer. A test fills in a script for one pad, hands it over with scriptGlfwGamepad and
 * calls pollInput, and only then asks its questions: a changed script counts from the next poll.
 * Pressed and released compare one poll with the one before, so the number of polls between steps
 * is part of what is tested. Pad state outlives a test, so the fixture unplugs the pads before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform_testing.h"
#include "support/TestSupport.h"

namespace {

// GLFW's gamepad button and axis numbers, as its mappings deliver them.
enum GlfwButton {
    // These values index the script's buttons array, so their order is GLFW's own, from 0 for
    // glfwA to 14 for glfwDpadLeft. Inserting or sorting entries would shift the ones after them.
    glfwA,
    glfwB,
    glfwX,
    glfwY,
    glfwLeftBumper,
    glfwRightBumper,
    glfwBack,
    glfwGuide,
    glfwStart,
    glfwLeftThumb,
    glfwRightThumb,
    glfwDpadUp,
    glfwDpadRight,
    glfwDpadDown,
    glfwDpadLeft
};
enum GlfwAxis { glfwLeftX, glfwLeftY, glfwRightX, glfwRightY, glfwLeftTrigger, glfwRightTrigger };

// A plugged-in pad that nobody touches, which tests then change field by field. Zeroing leaves
// buttons up and sticks centred, but a trigger runs from -1 to 1, so zero would mean half pulled.
platform_testing::GlfwGamepadScript restingPad(const char* name)
{
    platform_testing::GlfwGamepadScript pad = {};
    pad.present = true;
    pad.name = name;
    // Released triggers read -1.
    pad.axes[glfwLeftTrigger] = -1.0f;
    pad.axes[glfwRightTrigger] = -1.0f;
    return pad;
}

platform_testing::GlfwGamepadScript absentPad()
{
    // Value-initialised, so present is false.
    return platform_testing::GlfwGamepadScript{};
}

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        unplugAll();
    }

    // Leaves no held button or plugged pad behind for whichever test runs next in the same
    // process.
    void TearDown() override { unplugAll(); }

    static void unplugAll()
    {
        for (int pad = 0; pad < 4; pad++)
            platform_testing::scriptGlfwGamepad(pad, absentPad());
        // Edges compare two polls, so one poll would still have the last test's state on its older
        // side. After the second, both sides come from absent pads.
        platform_testing::pollInput();
        platform_testing::pollInput();
    }
};

} // namespace

TEST_F(Gamepad, GlfwButtonsLandOnRaylibNames)
{
    struct Case {
        int glfwButton;
        int raylibButton;
    };
    // Each GLFW button with the one raylib button it must become. raylib's second triggers are not
    // here because they come from axes, which AxesSticksAndTriggers covers.
    const Case cases[] = {
        {glfwA, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},         {glfwB, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT},
        {glfwX, GAMEPAD_BUTTON_RIGHT_FACE_LEFT},         {glfwY, GAMEPAD_BUTTON_RIGHT_FACE_UP},
        {glfwLeftBumper, GAMEPAD_BUTTON_LEFT_TRIGGER_1}, {glfwRightBumper, GAMEPAD_BUTTON_RIGHT_TRIGGER_1},
        {glfwBack, GAMEPAD_BUTTON_MIDDLE_LEFT},          {glfwGuide, GAMEPAD_BUTTON_MIDDLE},
        {glfwStart, GAMEPAD_BUTTON_MIDDLE_RIGHT},        {glfwLeftThumb, GAMEPAD_BUTTON_LEFT_THUMB},
        {glfwRightThumb, GAMEPAD_BUTTON_RIGHT_THUMB},    {glfwDpadUp, GAMEPAD_BUTTON_LEFT_FACE_UP},
        {glfwDpadRight, GAMEPAD_BUTTON_LEFT_FACE_RIGHT}, {glfwDpadDown, GAMEPAD_BUTTON_LEFT_FACE_DOWN},
        {glfwDpadLeft, GAMEPAD_BUTTON_LEFT_FACE_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glfwButton);
        platform_testing::GlfwGamepadScript pad = restingPad("Pad");
        pad.buttons[c.glfwButton] = 1;
        platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER2, pad);
        platform_testing::pollInput();
        // Goes through all 32 button numbers, not just the expected one, so a press that lands on
        // two names or also on a neighbour fails.
        for (int button = 0; button < 32; button++) {
            EXPECT_EQ(IsGamepadButtonDown(GAMEPAD_PLAYER2, button), button == c.raylibButton) << button;
        }
        // Takes no pad number, yet must find a press made on the second pad.
        EXPECT_EQ(GetGamepadButtonPressed(), c.raylibButton);
        // Lets go before the next case. Otherwise the old button would still be down in the
        // script's previous poll, and the next case would not start from a pad at rest.
        platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER2, restingPad("Pad"));
        platform_testing::pollInput();
    }
}

// Sampled per poll, as keys are level by level: pressed and released for exactly one frame.
TEST_F(Gamepad, EdgesLastOneFrame)
{
    // Polled once at rest first, so frame 0 is compared with a plugged pad whose button is up and
    // reads plain "U".
    platform_testing::GlfwGamepadScript pad = restingPad("Pad");
    platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER1, pad);
    platform_testing::pollInput();
    // One character per poll, '#' for held. Frame 2 follows an up frame, so it reads "PD"; frame 3
    // is held on, just "D"; frame 4 reads "RU". The single '#' at frame 5 shows that a one-poll
    // tap still gives a press and then a release.
    const std::string levels = "..##.#..";
    const std::string expected[] = {"U", "U", "PD", "D", "RU", "PD", "RU", "U"};
    for (size_t frame = 0; frame < levels.size(); frame++) {
        pad.buttons[glfwA] = levels[frame] == '#';
        platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER1, pad);
        platform_testing::pollInput();
        const int a = GAMEPAD_BUTTON_RIGHT_FACE_DOWN;
        // Letters are added in the order P, R, D, U, and the expected strings must be spelled in
        // that order too.
        std::string seen;
        if (IsGamepadButtonPressed(GAMEPAD_PLAYER1, a))
            seen += 'P';
        if (IsGamepadButtonReleased(GAMEPAD_PLAYER1, a))
            seen += 'R';
        if (IsGamepadButtonDown(GAMEPAD_PLAYER1, a))
            seen += 'D';
        if (IsGamepadButtonUp(GAMEPAD_PLAYER1, a))
            seen += 'U';
        EXPECT_EQ(seen, expected[frame]) << "frame " << frame;
    }
}

TEST_F(Gamepad, AxesSticksAndTriggers)
{
    platform_testing::GlfwGamepadScript pad = restingPad("Pad");
    // All six axes get different values, so two swapped axes cannot pass. The right stick sits at
    // both ends of the range, which must come through unchanged.
    pad.axes[glfwLeftX] = -0.5f;
    pad.axes[glfwLeftY] = 0.25f;
    pad.axes[glfwRightX] = 1.0f;
    pad.axes[glfwRightY] = -1.0f;
    // On either side of the 0.1 threshold: 0.05 is past the middle but still no button, 0.2 is
    // one.
    pad.axes[glfwLeftTrigger] = 0.05f;
    pad.axes[glfwRightTrigger] = 0.2f;
    platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER3, pad);
    platform_testing::pollInput();
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER3, GAMEPAD_AXIS_LEFT_X), -0.5f);
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER3, GAMEPAD_AXIS_LEFT_Y), 0.25f);
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER3, GAMEPAD_AXIS_RIGHT_X), 1.0f);
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER3, GAMEPAD_AXIS_RIGHT_Y), -1.0f);
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER3, GAMEPAD_AXIS_LEFT_TRIGGER), 0.05f);
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER3, GAMEPAD_AXIS_RIGHT_TRIGGER), 0.2f);
    // Falling through to GLFW's axis 0 would give -0.5 here instead.
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER3, GAMEPAD_AXIS_UNKNOWN), 0.0f);
    // A trigger is its button past a tenth of its travel from the middle.
    EXPECT_FALSE(IsGamepadButtonDown(GAMEPAD_PLAYER3, GAMEPAD_BUTTON_LEFT_TRIGGER_2));
    EXPECT_TRUE(IsGamepadButtonDown(GAMEPAD_PLAYER3, GAMEPAD_BUTTON_RIGHT_TRIGGER_2));
    // raylib 3.0 counts GLFW's last axis index.
    EXPECT_EQ(GetGamepadAxisCount(GAMEPAD_PLAYER3), 5);
}

TEST_F(Gamepad, PluggedAndUnpluggedAtAnyTime)
{
    EXPECT_FALSE(IsGamepadAvailable(GAMEPAD_PLAYER4));
    EXPECT_EQ(GetGamepadName(GAMEPAD_PLAYER4), nullptr);

    platform_testing::GlfwGamepadScript pad = restingPad("Xbox Controller");
    // Held already when the pad appears. The poll before had no pad, so the first poll with one
    // reports this as a press.
    pad.buttons[glfwStart] = 1;
    pad.axes[glfwLeftX] = 0.75f;
    platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER4, pad);
    platform_testing::pollInput();
    EXPECT_TRUE(IsGamepadAvailable(GAMEPAD_PLAYER4));
    EXPECT_STREQ(GetGamepadName(GAMEPAD_PLAYER4), "Xbox Controller");
    EXPECT_TRUE(IsGamepadName(GAMEPAD_PLAYER4, "Xbox Controller"));
    // The whole name has to match; a prefix is not enough.
    EXPECT_FALSE(IsGamepadName(GAMEPAD_PLAYER4, "Xbox"));
    EXPECT_FALSE(IsGamepadName(GAMEPAD_PLAYER4, nullptr));
    EXPECT_TRUE(IsGamepadButtonPressed(GAMEPAD_PLAYER4, GAMEPAD_BUTTON_MIDDLE_RIGHT));

    // Pulled out with Start held: nothing of it stays, and no release is reported for a pad not there.
    platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER4, absentPad());
    platform_testing::pollInput();
    EXPECT_FALSE(IsGamepadAvailable(GAMEPAD_PLAYER4));
    EXPECT_EQ(GetGamepadName(GAMEPAD_PLAYER4), nullptr);
    EXPECT_FALSE(IsGamepadButtonDown(GAMEPAD_PLAYER4, GAMEPAD_BUTTON_MIDDLE_RIGHT));
    // Up is not simply the opposite of down: with no pad, both are false.
    EXPECT_FALSE(IsGamepadButtonUp(GAMEPAD_PLAYER4, GAMEPAD_BUTTON_MIDDLE_RIGHT));
    EXPECT_FALSE(IsGamepadButtonReleased(GAMEPAD_PLAYER4, GAMEPAD_BUTTON_MIDDLE_RIGHT));
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER4, GAMEPAD_AXIS_LEFT_X), 0.0f);
    EXPECT_EQ(GetGamepadAxisCount(GAMEPAD_PLAYER4), 0);

    // Back in with nothing held: a fresh pad, no press left over from before.
    platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER4, restingPad("Xbox Controller"));
    platform_testing::pollInput();
    EXPECT_TRUE(IsGamepadAvailable(GAMEPAD_PLAYER4));
    EXPECT_FALSE(IsGamepadButtonPressed(GAMEPAD_PLAYER4, GAMEPAD_BUTTON_MIDDLE_RIGHT));
    EXPECT_TRUE(IsGamepadButtonUp(GAMEPAD_PLAYER4, GAMEPAD_BUTTON_MIDDLE_RIGHT));
}

// What a broken driver or a hostile device might report is clamped, never passed on.
TEST_F(Gamepad, NonsenseIsClamped)
{
    // A pad without a name is still available, and its name reads as an empty string; a null name
    // is kept for pads that are not there.
    platform_testing::GlfwGamepadScript pad = restingPad(nullptr);
    // NaN compares false with everything, so limiting to a range by comparisons alone could let it
    // through. It must read 0, as must both infinities, while the finite 7.0 is cut to 1.0.
    pad.axes[glfwLeftX] = std::nanf("");
    pad.axes[glfwLeftY] = 7.0f;
    pad.axes[glfwRightX] = -INFINITY;
    pad.axes[glfwRightY] = INFINITY;
    pad.axes[glfwLeftTrigger] = std::nanf("");
    pad.buttons[glfwA] = 200;
    platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER1, pad);
    platform_testing::pollInput();
    EXPECT_TRUE(IsGamepadAvailable(GAMEPAD_PLAYER1));
    EXPECT_STREQ(GetGamepadName(GAMEPAD_PLAYER1), "");
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER1, GAMEPAD_AXIS_LEFT_X), 0.0f);
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER1, GAMEPAD_AXIS_LEFT_Y), 1.0f);
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER1, GAMEPAD_AXIS_RIGHT_X), 0.0f);
    EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER1, GAMEPAD_AXIS_RIGHT_Y), 0.0f);
    EXPECT_FALSE(IsGamepadButtonDown(GAMEPAD_PLAYER1, GAMEPAD_BUTTON_LEFT_TRIGGER_2));
    // GLFW says a button is down with GLFW_PRESS (1) and nothing else.
    EXPECT_FALSE(IsGamepadButtonDown(GAMEPAD_PLAYER1, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));

    // A name longer than the buffer is cut, and still ends.
    const std::string longName(300, 'n');
    platform_testing::GlfwGamepadScript named = restingPad(longName.c_str());
    platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER1, named);
    platform_testing::pollInput();
    // 63 characters and the terminator make 64 bytes. Building a std::string reads up to that
    // terminator, so the comparison checks the cut and the ending together.
    EXPECT_EQ(std::string(GetGamepadName(GAMEPAD_PLAYER1)), longName.substr(0, 63));
}

TEST_F(Gamepad, OutOfRangeQueriesAnswerNothing)
{
    platform_testing::GlfwGamepadScript pad = restingPad("Pad");
    // Something is held on the first pad, so a bad number that wrapped or was clamped to pad 0
    // would give an answer other than nothing.
    pad.buttons[glfwA] = 1;
    pad.axes[glfwLeftX] = 0.5f;
    platform_testing::scriptGlfwGamepad(GAMEPAD_PLAYER1, pad);
    platform_testing::pollInput();
    // Just below the valid pads 0 to 3, just above them, and far outside.
    for (int gamepad : {-1, 4, 1000}) {
        EXPECT_FALSE(IsGamepadAvailable(gamepad));
        EXPECT_EQ(GetGamepadName(gamepad), nullptr);
        EXPECT_FALSE(IsGamepadButtonDown(gamepad, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
        EXPECT_FLOAT_EQ(GetGamepadAxisMovement(gamepad, GAMEPAD_AXIS_LEFT_X), 0.0f);
        EXPECT_EQ(GetGamepadAxisCount(gamepad), 0);
    }
    // 32 is the first number past the valid buttons. Up must be false as well, so a bad button
    // number is neither down nor up.
    for (int button : {-1, 32, 1 << 20}) {
        EXPECT_FALSE(IsGamepadButtonDown(GAMEPAD_PLAYER1, button));
        EXPECT_FALSE(IsGamepadButtonPressed(GAMEPAD_PLAYER1, button));
        EXPECT_FALSE(IsGamepadButtonUp(GAMEPAD_PLAYER1, button));
    }
    for (int axis : {-1, 8, 1 << 20})
        EXPECT_FLOAT_EQ(GetGamepadAxisMovement(GAMEPAD_PLAYER1, axis), 0.0f);
}
