#pragma once

// Arithmetic only, no raylib: the desktop's pacer and the browser's animation-frame callback both
// count their game steps with it.
namespace orvane_common {

// The game advances a fixed number of steps a second whatever rate frames come at. A frame runs
// the steps that fell due since the last one: none when it comes before the next step's time, and
// more than one when presenting fell behind (the extra steps are made up without presenting), but
// never more than maxStepsPerFrame: beyond that the game slows down instead of spiralling into ever
// longer catch-ups.
class FramePacing {
public:
    static constexpr int maxStepsPerFrame = 4;

    FramePacing() = default;
    explicit FramePacing(double stepSeconds) : step(stepSeconds) {}

    // The steps a frame at `now` (seconds, any origin, never going back) runs. The first frame runs one.
    int stepsAt(double now)
    {
        if (!started) {
            started = true;
            owed = step;
        } else {
            owed += now - last;
        }
        last = now;
        // A display's period wavers: a frame a little early still runs its steps, and the time it
        // borrowed is paid back by the next ones, so the steps per second stay exact.
        int steps = 0;
        while (steps < maxStepsPerFrame && owed >= step - earlySlack) {
            owed -= step;
            steps++;
        }
        // What is still owed after the last allowed step is forgotten, but for the part of a step.
        if (owed > step) {
            owed = step;
        }
        return steps;
    }

    // When a frame would next run a step (same clock as stepsAt); a frame is due now if this is past.
    double nextStepTime() const { return started ? last + (step - owed) : 0.0; }

private:
    // How early a frame may come and still run its step.
    static constexpr double earlySlack = 0.002;

    double step = 1.0 / 60.0;
    bool started = false;
    double last = 0.0;
    // Time given by the frames that no step has used yet; down to -earlySlack after an early frame.
    double owed = 0.0;
};

} // namespace orvane_common
