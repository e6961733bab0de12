// CPU at 60 frames a second, as a player runs the game: paced, on the title screen and in the
// carrier view, 20 s each, beside the floor (bench_floor: the least a frame of a 64x64 game must
// do) measured in the same run. Also the frame rate the pacer keeps and the minor page faults.
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchRegistry.h"
#include "BenchTiming.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform_testing.h"

using namespace vorel_game;

namespace {

const double windowSeconds = 20.0;
const double floorRatioLimit = 1.3;
const double frameRateToleranceLimit = 0.2; // % off 60
const double faultsPerSecondLimit = 100.0;
const unsigned int seed = 20240517;

struct Usage {
    double cpuSeconds = 0.0;
    long minorFaults = 0;
};

Usage usageOf(int who)
{
    rusage usage = {};
    getrusage(who, &usage);
    Usage u;
    u.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    u.minorFaults = usage.ru_minflt;
    return u;
}

struct Window {
    double cpuPercent = 0.0;
    double framesPerSecond = 0.0;
    double faultsPerSecond = 0.0;
};

// The floor program for the same seconds, in its own process and window.
bool measureFloor(Window* result)
{
    const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_floor").string();
    const Usage before = usageOf(RUSAGE_CHILDREN);
    const orvane_bench::Clock::time_point start = orvane_bench::Clock::now();
    FILE* pipe = popen((program + " " + std::to_string(windowSeconds)).c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    long frames = 0;
    const bool read = std::fscanf(pipe, "%ld", &frames) == 1;
    const bool ok = pclose(pipe) == 0 && read;
    const double seconds = orvane_bench::millisecondsSince(start) / 1000.0;
    const Usage after = usageOf(RUSAGE_CHILDREN);
    // The floor's own start-up and teardown are in its CPU time, so the figure leans high.
    result->cpuPercent = 100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds;
    result->framesPerSecond = static_cast<double>(frames) / windowSeconds;
    result->faultsPerSecond = static_cast<double>(after.minorFaults - before.minorFaults) / seconds;
    return ok;
}

// The game's own loop, paced, for the window's seconds.
Window measureGame(Game& game)
{
    for (int i = 0; i < 30; i++) {
        game.update();
        game.draw();
    }
    const Usage before = usageOf(RUSAGE_SELF);
    const long presentedBefore = platform_testing::presentedFrameCount();
    const orvane_bench::Clock::time_point start = orvane_bench::Clock::now();
    double seconds = 0.0;
    while (seconds < windowSeconds) {
        game.update();
        game.draw();
        seconds = orvane_bench::millisecondsSince(start) / 1000.0;
    }
    const Usage after = usageOf(RUSAGE_SELF);
    Window w;
    w.cpuPercent = 100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds;
    w.framesPerSecond = static_cast<double>(platform_testing::presentedFrameCount() - presentedBefore) / seconds;
    w.faultsPerSecond = static_cast<double>(after.minorFaults - before.minorFaults) / seconds;
    return w;
}

std::string times(double value, double floorValue)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f times the floor", floorValue > 0.0 ? value / floorValue : 0.0);
    return text;
}

void reportGame(orvane_bench::BenchReport& report, const std::string& where, const Window& w, double floorCpu)
{
    report.target(where + ": CPU at 60 fps", w.cpuPercent, floorRatioLimit * floorCpu, "%",
                  times(w.cpuPercent, floorCpu) + " (limit 1.3 times)");
    char fps[64];
    std::snprintf(fps, sizeof fps, "%.2f frames/s presented", w.framesPerSecond);
    report.target(where + ": frame rate off 60", std::fabs(w.framesPerSecond - 60.0) / 60.0 * 100.0,
                  frameRateToleranceLimit, "%", fps);
    report.target(where + ": minor page faults", w.faultsPerSecond, faultsPerSecondLimit, "/s");
}

bool enterCarrierView(Game& game)
{
    platform_testing::seedRandom(seed);
    game.setTeam(1);
    game.setWorldSize(2);
    game.changeState(GameStateGenerateWorld);
    for (int i = 0; i < 200 && game.getCurrentState() != GameStateIngame; i++) {
        game.update();
        game.draw();
    }
    return game.getCurrentState() == GameStateIngame;
}

void run(orvane_bench::BenchReport& report)
{
    Window floorWindow;
    if (!measureFloor(&floorWindow)) {
        report.failed("floor: CPU at 60 fps", "bench_floor did not run");
        return;
    }
    char fps[64];
    std::snprintf(fps, sizeof fps, "bench_floor; %.2f frames/s presented", floorWindow.framesPerSecond);
    report.figure("floor: CPU at 60 fps", floorWindow.cpuPercent, "%", fps);

    const auto game = std::make_shared<Game>();
    game->init();
    // Beside the canvas square, where nothing is hovered.
    platform_testing::scriptMousePosition(10.0f, 384.0f);
    platform_testing::setFramePacing(true);
    reportGame(report, "title", measureGame(*game), floorWindow.cpuPercent);
    platform_testing::setFramePacing(false);
    if (enterCarrierView(*game)) {
        platform_testing::setFramePacing(true);
        reportGame(report, "large world, carrier view", measureGame(*game), floorWindow.cpuPercent);
        platform_testing::setFramePacing(false);
    } else {
        report.failed("carrier view: CPU at 60 fps", "the in-game screen was not reached");
    }
    game->shutdown();
}

const bool registered = orvane_bench::registerSection(4, "cpu at 60 fps", &run);

} // namespace
