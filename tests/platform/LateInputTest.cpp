#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_testing.h"
#include "support/TestSupport.h"

namespace {

// Keys the script presses (true) or lets go (false) while the pacer sleeps, in order; the first
// sleep takes them all.
std::vector<std::pair<int, bool>> keysDuringSleep;
int sleeps = 0;

void whileAsleep(double, double)
{
    sleeps++;
    for (const auto& key : keysDuringSleep)
        platform_testing::scriptKey(key.first, key.second);
    keysDuringSleep.clear();
}

// Paced at 60 frames a second on a fake clock that moves only while the pacer sleeps.
class LateInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        platform_testing::scriptFocusLoss();
        for (int poll = 0; poll < 20; poll++)
            platform_testing::pollInput();
        SetTargetFPS(60);
        platform_testing::setFakeClock(whileAsleep);
        platform_testing::setFramePacing(true);
        sleeps = 0;
        // The pacer's first frame runs at once; from the second on, each frame sleeps out its step.
        frame();
        frame();
        sleeps = 0;
    }

    void TearDown() override
    {
        platform_testing::setFramePacing(false);
        platform_testing::setFakeClock(nullptr);
        SetTargetFPS(0);
        keysDuringSleep.clear();
        platform_testing::scriptFocusLoss();
        for (int poll = 0; poll < 20; poll++)
            platform_testing::pollInput();
    }

    static void frame()
    {
        BeginDrawing();
        EndDrawing();
    }

    // What the step after each frame sees of the key: P pressed, D down, R released, - nothing.
    static std::string stepsSee(int key, int frames)
    {
        std::string seen;
        for (int i = 0; i < frames; i++) {
            frame();
            std::string step;
            if (IsKeyPressed(key))
                step += 'P';
            if (IsKeyDown(key))
                step += 'D';
            if (IsKeyReleased(key))
                step += 'R';
            seen += (step.empty() ? "-" : step) + " ";
        }
        return seen;
    }
};

TEST_F(LateInput, AKeyPressedDuringTheSleepIsSeenByTheVeryNextStep)
{
    keysDuringSleep = {{KEY_W, true}};
    EXPECT_EQ(stepsSee(KEY_W, 2), "PD D ");
    EXPECT_EQ(sleeps, 2) << "each frame slept out its step";
}

// Per-frame semantics stay: a press and its release within one sleep are both seen, one step
// each, and every query answers the same throughout a step.
TEST_F(LateInput, APressAndReleaseWithinOneSleepAreBothSeen)
{
    keysDuringSleep = {{KEY_W, true}, {KEY_W, false}};
    EXPECT_EQ(stepsSee(KEY_W, 3), "PD R - ");
}

TEST_F(LateInput, TheFrameTimeStillHoldsTheSleep)
{
    const double before = GetTime();
    frame();
    EXPECT_NEAR(GetFrameTime(), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(GetTime() - before, 1.0 / 60.0, 1e-6) << "GetTime reads the pacer's clock";
}

} // namespace
