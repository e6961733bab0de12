#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

    // Releases everything and polls until no queued change or edge can be left over
    // (a queue holds at most 16 changes).
    static void settle()
    {
        platform_testing::scriptFocusLoss();
        for (int poll = 0; poll < 20; poll++)
            platform_testing::pollInput();
    }
};

// Keys and buttons share one queue; every sequence runs on both.
struct Channel {
    const char* name;
    void (*send)(bool down);
    bool (*pressed)();
    bool (*down)();
    bool (*released)();
};

const Channel channels[] = {
    {"key W", [](bool down) { platform_testing::scriptKey(KEY_W, down); }, [] { return IsKeyPressed(KEY_W); },
     [] { return IsKeyDown(KEY_W); }, [] { return IsKeyReleased(KEY_W); }},
    {"left button", [](bool down) { platform_testing::scriptMouseButton(MOUSE_LEFT_BUTTON, down); },
     [] { return IsMouseButtonPressed(MOUSE_LEFT_BUTTON); }, [] { return IsMouseButtonDown(MOUSE_LEFT_BUTTON); },
     [] { return IsMouseButtonReleased(MOUSE_LEFT_BUTTON); }},
};

// What a frame reports: P pressed, D down, R released, "-" none of them.
std::string seen(const Channel& channel)
{
    std::string s;
    if (channel.pressed())
        s += 'P';
    if (channel.down())
        s += 'D';
    if (channel.released())
        s += 'R';
    return s.empty() ? "-" : s;
}

// Sends what arrives before one poll: P press, R release, F focus loss.
void send(const Channel& channel, const char* arrivals)
{
    for (const char* a = arrivals; *a != 0; a++) {
        if (*a == 'F') {
            platform_testing::scriptFocusLoss();
        } else {
            channel.send(*a == 'P');
        }
    }
}

} // namespace

// Level per poll -> what the frame after that poll reports.
TEST_F(Input, KeyEdgesFollowThePolls)
{
    struct Step {
        bool down;
        bool pressed, isDown, released;
    } steps[] = {
        {true, true, true, false},   // down now, up before: pressed
        {true, false, true, false},  // held: no new press
        {false, false, false, true}, // released once
        {false, false, false, false}, {true, true, true, false},
    };
    for (const Step& s : steps) {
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

// Events arriving before each poll -> what the frame after each poll reports.
TEST_F(Input, EventSequencesReachTheFramesInOrder)
{
    struct Case {
        const char* name;
        std::vector<const char*> arrivals; // one entry per poll
        std::vector<std::string> frames;   // one entry per poll
    } cases[] = {
        {"press and release within one frame", {"PR", "", ""}, {"PD", "R", "-"}},
        {"press, release, press within one frame", {"PRP", "", "", ""}, {"PD", "R", "PD", "D"}},
        {"slow click", {"P", "", "R", ""}, {"PD", "D", "R", "-"}},
        {"release and press again while held", {"P", "RP", "", ""}, {"PD", "R", "PD", "D"}},
        {"new events queue behind waiting ones", {"PR", "P", "R", "", ""}, {"PD", "R", "PD", "R", "-"}},
        {"repeated presses count once", {"PP", "P", ""}, {"PD", "D", "D"}},
        {"release without a press", {"R", ""}, {"-", "-"}},
        {"focus loss releases a held one", {"P", "F", ""}, {"PD", "R", "-"}},
        {"focus loss keeps a press that waits", {"PF", "", ""}, {"PD", "R", "-"}},
        {"press again after focus loss", {"P", "FP", "", ""}, {"PD", "R", "PD", "D"}},
        {"focus loss with nothing held", {"F", ""}, {"-", "-"}},
    };
    for (const Channel& channel : channels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(channel.name) + ": " + c.name);
            std::vector<std::string> frames;
            for (const char* arrivals : c.arrivals) {
                send(channel, arrivals);
                platform_testing::pollInput();
                frames.push_back(seen(channel));
            }
            EXPECT_EQ(frames, c.frames);
            settle();
        }
    }
}

// Hammering faster than the frames can show keeps a bounded backlog, and the key
// still ends where the player left it: down, and up right after its release.
TEST_F(Input, AnOverfullQueueEndsAtTheLastLevel)
{
    for (const Channel& channel : channels) {
        SCOPED_TRACE(channel.name);
        for (int i = 0; i < 50; i++)
            send(channel, "PR");
        send(channel, "P");
        platform_testing::pollInput();
        EXPECT_EQ(seen(channel), "PD");
        for (int poll = 0; poll < 20; poll++)
            platform_testing::pollInput();
        EXPECT_EQ(seen(channel), "D");
        send(channel, "R");
        platform_testing::pollInput();
        EXPECT_EQ(seen(channel), "R");
        settle();
    }
}

// Focus loss lets go of every key and button at once, not only the ones a test looks at.
TEST_F(Input, FocusLossReleasesEverythingHeld)
{
    platform_testing::scriptKey(KEY_W, true);
    platform_testing::scriptKey(KEY_D, true);
    platform_testing::scriptMouseButton(MOUSE_MIDDLE_BUTTON, true);
    platform_testing::pollInput();
    platform_testing::scriptFocusLoss();
    platform_testing::pollInput();
    EXPECT_TRUE(IsKeyReleased(KEY_W));
    EXPECT_TRUE(IsKeyReleased(KEY_D));
    EXPECT_TRUE(IsMouseButtonReleased(MOUSE_MIDDLE_BUTTON));
}

// Wheel steps arriving before each poll -> what GetMouseWheelMove reports in the frame
// after each poll: every step counts, fractions add up, and always one poll later than a key
// event would show, for one poll.
TEST_F(Input, WheelStepsAddUp)
{
    struct Case {
        const char* name;
        std::vector<std::vector<double>> arrivals; // one entry per poll
        std::vector<int> frames;
    } cases[] = {
        {"one step", {{1}, {}, {}}, {0, 1, 0}},
        {"two steps within one frame", {{1, 1}, {}, {}}, {0, 2, 0}},
        {"five fifths within one frame", {{0.2, 0.2, 0.2, 0.2, 0.2}, {}, {}}, {0, 1, 0}},
        {"ten tenths within one frame", {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, {}, {}}, {0, 1, 0}},
        {"fractions carry over frames", {{0.5}, {0.5}, {}, {}}, {0, 0, 1, 0}},
        {"whole steps leave the fraction waiting", {{1.5}, {0.5}, {}, {}}, {0, 1, 1, 0}},
        {"downward fractions", {{-0.6}, {-0.6}, {-0.8}, {}}, {0, 0, -1, -1}},
        {"opposite steps cancel", {{3, -3}, {}}, {0, 0}},
        {"steps in consecutive frames", {{1}, {-2}, {}, {}}, {0, 1, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> frames;
        for (const std::vector<double>& arrivals : c.arrivals) {
            for (double steps : arrivals)
                platform_testing::scriptMouseWheel(steps);
            platform_testing::pollInput();
            frames.push_back(GetMouseWheelMove());
        }
        EXPECT_EQ(frames, c.frames);
        settle();
    }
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

// F12 shoots the frame under way when the key arrives, read before it is presented (a browser
// keeps no copy of a presented frame), and only once per press.
TEST_F(Input, F12ShootsTheFrameBeforeItIsPresented)
{
    const char* const names[] = {"screenshot000.png", "screenshot001.png"};
    for (const char* name : names)
        std::remove(name);
    BeginDrawing();
    ClearBackground(BLUE);
    platform_testing::scriptKey(KEY_F12, true);
    EXPECT_FALSE(FileExists(names[0]));
    EndDrawing();
    EXPECT_FALSE(IsKeyDown(KEY_F12));
    BeginDrawing();
    ClearBackground(RED);
    EndDrawing();
    platform_testing::scriptKey(KEY_F12, false);

    Image shot = LoadImage(names[0]);
    ASSERT_NE(shot.data, nullptr);
    EXPECT_EQ(shot.width, GetScreenWidth());
    EXPECT_EQ(shot.height, GetScreenHeight());
    EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(shot, 10, 10), BLUE));
    UnloadImage(shot);
    EXPECT_FALSE(FileExists(names[1]));
    for (const char* name : names)
        std::remove(name);
}

// Cursor moves and left-button changes arriving before each poll -> where each frame reports
// the cursor and which edge it sees: every button change is reported where it happened, and the
// cursor as it is once no change waits.
TEST_F(Input, ButtonChangesAreReportedWhereTheyHappened)
{
    struct Arrival {
        char what; // M move, P press, R release
        float x;
    };
    struct Frame {
        std::string edge;
        float x;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Arrival>> arrivals; // one entry per poll
        std::vector<Frame> frames;
    } cases[] = {
        {"press at A, move to B, release, within one frame: the click (the press) lands on A",
         {{{'M', 10}, {'P', 0}, {'M', 40}, {'R', 0}}, {}, {}},
         {{"PD", 10}, {"R", 40}, {"-", 40}}},
        {"press and release at A, then move to B, within one frame",
         {{{'M', 10}, {'P', 0}, {'R', 0}, {'M', 40}}, {}, {}},
         {{"PD", 10}, {"R", 10}, {"-", 40}}},
        {"the cursor moves on while the press waits behind a release",
         {{{'M', 10}, {'P', 0}, {'R', 0}, {'P', 0}, {'M', 20}}, {{'M', 30}}, {}, {}},
         {{"PD", 10}, {"R", 10}, {"PD", 10}, {"D", 30}}},
        {"a drag reports the cursor as it goes",
         {{{'M', 10}, {'P', 0}}, {{'M', 20}}, {{'M', 30}, {'R', 0}}, {}},
         {{"PD", 10}, {"D", 20}, {"R", 30}, {"-", 30}}},
        {"moves alone", {{{'M', 10}}, {{'M', 20}, {'M', 25}}}, {{"-", 10}, {"-", 25}}},
    };
    const Channel& left = channels[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seenFrames, expected;
        for (const std::vector<Arrival>& arrivals : c.arrivals) {
            for (const Arrival& a : arrivals) {
                if (a.what == 'M') {
                    platform_testing::scriptMousePosition(a.x, 5.0f);
                } else {
                    left.send(a.what == 'P');
                }
            }
            platform_testing::pollInput();
            seenFrames.push_back(seen(left) + " at " + std::to_string((int)GetMousePosition().x));
        }
        for (const Frame& f : c.frames)
            expected.push_back(f.edge + " at " + std::to_string((int)f.x));
        EXPECT_EQ(seenFrames, expected);
        settle();
    }
}

// Trackpads and one-button mice: the left button with Alt or Shift is the middle button, with Ctrl
// the right button, decided at the press and kept until its release.
TEST_F(Input, LeftButtonWithAltOrCtrlStandsForAnotherButton)
{
    const int alt = platform_testing::modifierAlt;
    const int control = platform_testing::modifierControl;
    const int shift = platform_testing::modifierShift;
    struct Case {
        const char* name;
        int pressModifiers, releaseModifiers;
        int button; // the one that goes down and comes up
    } cases[] = {
        {"plain left", 0, 0, MOUSE_LEFT_BUTTON},
        {"Alt: middle", alt, alt, MOUSE_MIDDLE_BUTTON},
        {"Ctrl: right", control, control, MOUSE_RIGHT_BUTTON},
        {"Alt let go before the release", alt, 0, MOUSE_MIDDLE_BUTTON},
        {"Ctrl pressed only during the drag", 0, control, MOUSE_LEFT_BUTTON},
        {"Alt and Ctrl: Alt wins", alt | control, 0, MOUSE_MIDDLE_BUTTON},
        {"Shift: middle (window managers leave it alone)", shift, shift, MOUSE_MIDDLE_BUTTON},
        {"Shift and Ctrl: Shift wins", shift | control, 0, MOUSE_MIDDLE_BUTTON},
    };
    const int buttons[] = {MOUSE_LEFT_BUTTON, MOUSE_RIGHT_BUTTON, MOUSE_MIDDLE_BUTTON};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform_testing::scriptMouseButton(MOUSE_LEFT_BUTTON, true, c.pressModifiers);
        platform_testing::pollInput();
        for (int b : buttons)
            EXPECT_EQ(IsMouseButtonPressed(b), b == c.button) << "button " << b;
        platform_testing::scriptMouseButton(MOUSE_LEFT_BUTTON, false, c.releaseModifiers);
        platform_testing::pollInput();
        for (int b : buttons)
            EXPECT_EQ(IsMouseButtonReleased(b), b == c.button) << "button " << b;
        for (int b : buttons)
            EXPECT_TRUE(IsMouseButtonUp(b)) << "button " << b;
        settle();
    }
    // The other buttons are themselves whatever is held.
    platform_testing::scriptMouseButton(MOUSE_RIGHT_BUTTON, true, alt);
    platform_testing::pollInput();
    EXPECT_TRUE(IsMouseButtonDown(MOUSE_RIGHT_BUTTON));
    EXPECT_FALSE(IsMouseButtonDown(MOUSE_MIDDLE_BUTTON));
}
