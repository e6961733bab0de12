// Input to photon, as a player feels it: on the setup screen, where nothing moves, an Escape
// pressed through XTest at a random moment of the frame, timed until the window shows another
// canvas (read through XShm every millisecond), paced at 60 frames a second as a player runs the
// game. From outside the game, as the player's hand and eye: the key goes through the X server,
// the window system's queue and the game's poll, the picture through the game's step, its drawing,
// the swap and the X server's copy.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchRegistry.h"
#include "BenchTiming.h"
#include "WindowProbe.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform_testing.h"

using namespace vorel_game;

namespace {

const int trials = 40;
const int settleFrames = 30;
const double frameMilliseconds = 1000.0 / 60.0;
const double trialTimeoutMilliseconds = 500.0;
const double medianLimitFrames = 1.1;
const unsigned int seed = 33;

// The press at `delay` ms from now, then the watched canvas read every millisecond until it
// changes: the milliseconds from the press, or a negative number when it never did.
double timeOnePress(WindowProbe& probe, double delay)
{
    using namespace std::chrono;
    std::this_thread::sleep_for(duration<double, std::milli>(delay));
    const orvane_bench::Clock::time_point pressed = orvane_bench::Clock::now();
    probe.pressKey("Escape", true);
    double seen = -1.0;
    for (int tick = 1; seen < 0.0 && tick <= static_cast<int>(trialTimeoutMilliseconds); tick++) {
        if (probe.changed()) {
            seen = orvane_bench::millisecondsSince(pressed);
        }
        std::this_thread::sleep_until(pressed + milliseconds(tick));
    }
    probe.pressKey("Escape", false);
    return seen;
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

void run(orvane_bench::BenchReport& report)
{
    const auto game = std::make_shared<Game>();
    game->init();
    // The first step places the canvas square in the window.
    game->update();
    game->draw();
    WindowProbe probe;
    std::string why;
    const Rectangle canvas = game->getCanvasDestination();
    bool ready = probe.open("ORVANE64_Game", &why);
    ready = ready && probe.watch(static_cast<int>(canvas.x), static_cast<int>(canvas.y), static_cast<int>(canvas.width),
                                 static_cast<int>(canvas.height), &why);
    if (!ready) {
        game->shutdown();
        report.failed("setup, Escape: input to photon", why);
        return;
    }
    // The pointer beside the canvas square, where it hovers nothing.
    probe.focus(10, GetScreenHeight() / 2);
    platform_testing::setScriptedInput(false);
    platform_testing::setFramePacing(true);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> phase(0.0, frameMilliseconds);
    std::vector<double> latencies;
    int missed = 0;
    for (int trial = 0; trial < trials; trial++) {
        game->changeState(GameStateSetup);
        for (int i = 0; i < settleFrames; i++) {
            game->update();
            game->draw();
        }
        probe.takeReference();
        std::atomic<bool> finished{false};
        double milliseconds = -1.0;
        const double delay = phase(random);
        std::thread hand([&] {
            milliseconds = timeOnePress(probe, delay);
            finished = true;
        });
        while (!finished) {
            game->update();
            game->draw();
        }
        hand.join();
        if (milliseconds < 0.0) {
            missed++;
        } else {
            latencies.push_back(milliseconds);
        }
    }
    platform_testing::setFramePacing(false);
    platform_testing::setScriptedInput(true);
    game->shutdown();
    if (latencies.empty()) {
        report.failed("setup, Escape: input to photon", "the canvas never changed after the key");
        return;
    }
    const double median = quantile(latencies, 0.5);
    char note[96];
    std::snprintf(note, sizeof note, "%.1f ms; %zu presses, %d unseen", median, latencies.size(), missed);
    report.target("setup, Escape: input to photon, median", median / frameMilliseconds, medianLimitFrames, "frames",
                  note);
    std::snprintf(note, sizeof note, "%.1f ms", quantile(latencies, 0.9));
    report.figure("setup, Escape: input to photon, 90th percentile", quantile(latencies, 0.9) / frameMilliseconds,
                  "frames", note);
    report.target("setup, Escape: presses the canvas never showed", missed, 0, "");
}

const bool registered = orvane_bench::registerSection(7, "input to photon", &run);

} // namespace
