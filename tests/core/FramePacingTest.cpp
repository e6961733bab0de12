#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/FramePacing.h"

using orvane_common::FramePacing;

namespace {

const double step = 1.0 / 60.0;

struct Frames {
    long steps = 0;
    int mostInOneFrame = 0;
    int emptyFrames = 0;
};

// A display presenting frames one after another, each with a little jitter as a real display's
// vertical blank has.
class Display {
public:
    // Frames at `hz` until `until` seconds; none in the `stall` seconds after `stallFrom`.
    Frames present(FramePacing& pacing, double hz, double until, double stallFrom = -1.0, double stall = 0.0)
    {
        Frames frames;
        for (;;) {
            // A repeatable wobble of up to a quarter millisecond either way.
            const double now = next + 0.00025 * std::sin(count * 1.7);
            if (now > until) {
                return frames;
            }
            next += 1.0 / hz;
            count++;
            if (stallFrom >= 0.0 && now >= stallFrom && now < stallFrom + stall) {
                continue;
            }
            const int steps = pacing.stepsAt(now);
            frames.steps += steps;
            frames.mostInOneFrame = std::max(frames.mostInOneFrame, steps);
            frames.emptyFrames += steps == 0 ? 1 : 0;
        }
    }

private:
    double next = 0.0;
    long count = 0;
};

} // namespace

TEST(FramePacing, SixtyStepsASecondOnEveryDisplayRate)
{
    const double rates[] = {30, 50, 59.9, 60, 75, 120, 144, 165, 240, 250};
    const double seconds = 20.0;
    for (double hz : rates) {
        FramePacing pacing(step);
        Display display;
        const Frames frames = display.present(pacing, hz, seconds);
        EXPECT_NEAR(frames.steps / seconds, 60.0, 0.3) << hz << " Hz";
        if (hz > 60.5) {
            EXPECT_EQ(frames.mostInOneFrame, 1) << hz << " Hz: a faster display never needs two steps in a frame";
        } else {
            // A slower display's frames run one or two steps; one lands idle only while the
            // display's phase crosses a step's, once in many seconds.
            EXPECT_LE(frames.mostInOneFrame, 2) << hz << " Hz";
            EXPECT_LE(frames.emptyFrames * 100, frames.steps) << hz << " Hz";
        }
    }
}

TEST(FramePacing, AStallIsMadeUpByAtMostFourStepsAFrameThenTheRateHolds)
{
    FramePacing pacing(step);
    Display display;
    const Frames before = display.present(pacing, 60.0, 5.0);
    // One second with no frame at all, then frames again at 60 Hz.
    const Frames stalled = display.present(pacing, 60.0, 6.5, 5.0, 1.0);
    EXPECT_EQ(stalled.mostInOneFrame, FramePacing::maxStepsPerFrame)
        << "the first frame after the stall makes up steps";
    const Frames after = display.present(pacing, 60.0, 26.5);
    EXPECT_NEAR(after.steps / 20.0, 60.0, 0.3);
    EXPECT_EQ(after.mostInOneFrame, 1) << "nothing of the stall is still owed";
    EXPECT_NEAR(before.steps / 5.0, 60.0, 0.3);
}

TEST(FramePacing, ADisplayTooSlowToKeepUpSlowsTheGameInsteadOfSpiralling)
{
    // 10 Hz needs 6 steps a frame; four are run, the rest is dropped, not piled up.
    FramePacing pacing(step);
    Display display;
    const Frames slow = display.present(pacing, 10.0, 10.0);
    EXPECT_NEAR(slow.steps / 10.0, 40.0, 0.5);
    EXPECT_EQ(slow.mostInOneFrame, FramePacing::maxStepsPerFrame);
    // Back at 60 Hz: the steps the slow frames did not run are not made up.
    const Frames after = display.present(pacing, 60.0, 12.0);
    EXPECT_NEAR(static_cast<double>(after.steps), 60.0 * 2.0, 6.0);
}

TEST(FramePacing, EarlyFramesRunNothingAndTheNextStepTimeIsWhenOneIsDue)
{
    FramePacing pacing(step);
    EXPECT_EQ(pacing.stepsAt(100.0), 1) << "the first frame steps";
    EXPECT_NEAR(pacing.nextStepTime(), 100.0 + step, 1e-9);
    EXPECT_EQ(pacing.stepsAt(100.0 + step / 2), 0);
    EXPECT_NEAR(pacing.nextStepTime(), 100.0 + step, 1e-9) << "an early frame moves nothing";
    // Woken at the deadline, as the desktop's pacer is: exactly one step.
    EXPECT_EQ(pacing.stepsAt(pacing.nextStepTime()), 1);
    EXPECT_EQ(pacing.stepsAt(pacing.nextStepTime() + 2.5 * step), 3);
}
