// CPU at 60 frames a second, as a player runs the game: paced, on the title screen, on the setup
// screen where nothing moves and in the carrier view under way, 20 s each, beside the floor (bench_floor: the least a
// frame of a 64x64 game must do). Other processes on a shared machine move CPU figures by more than the difference
// measured, so the floor runs before, between and after the game's two windows, and each is set against the mean of the
// floor's runs on either side of it. Also the frame rate the pacer keeps, the game's steps a second and the minor page
// faults.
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
// A screen where nothing moves presents nothing after its first frame: what is left is the game's
// own steps and the canvas it draws.
const double idleFloorRatioLimit = 0.5;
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
    double stepsPerSecond = 0.0;
    double faultsPerSecond = 0.0;
};

// The floor program for the same seconds, in its own process and window.
bool measureFloor(Window* result)
{
    const std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_floor").string();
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
    long steps = 0;
    while (seconds < windowSeconds) {
        game.update();
        game.draw();
        steps++;
        seconds = orvane_bench::millisecondsSince(start) / 1000.0;
    }
    const Usage after = usageOf(RUSAGE_SELF);
    Window w;
    w.cpuPercent = 100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds;
    w.framesPerSecond = static_cast<double>(platform_testing::presentedFrameCount() - presentedBefore) / seconds;
    w.stepsPerSecond = static_cast<double>(steps) / seconds;
    w.faultsPerSecond = static_cast<double>(after.minorFaults - before.minorFaults) / seconds;
    return w;
}

double percentOff60(double perSecond)
{
    return std::fabs(perSecond - 60.0) / 60.0 * 100.0;
}

void reportFloor(orvane_bench::BenchReport& report, const std::string& when, const Window& w)
{
    char note[64];
    std::snprintf(note, sizeof note, "bench_floor; %.2f frames/s presented", w.framesPerSecond);
    report.figure("floor " + when + ": CPU at 60 fps", w.cpuPercent, "%", note);
}

// The game's window against the mean of the floor's runs before and after it.
void reportGame(orvane_bench::BenchReport& report, const std::string& where, const Window& w, const Window& floorBefore,
                const Window& floorAfter)
{
    const double floorCpu = (floorBefore.cpuPercent + floorAfter.cpuPercent) / 2.0;
    report.target(where + ": CPU, times the floor's", floorCpu > 0.0 ? w.cpuPercent / floorCpu : 0.0, floorRatioLimit,
                  "x");
    char note[96];
    std::snprintf(note, sizeof note, "the floor beside it: %.1f %%", floorCpu);
    report.figure(where + ": CPU at 60 fps", w.cpuPercent, "%", note);
    std::snprintf(note, sizeof note, "%.2f frames/s presented", w.framesPerSecond);
    report.target(where + ": frame rate off 60", percentOff60(w.framesPerSecond), frameRateToleranceLimit, "%", note);
    std::snprintf(note, sizeof note, "%.2f steps/s", w.stepsPerSecond);
    report.target(where + ": game steps a second off 60", percentOff60(w.stepsPerSecond), frameRateToleranceLimit, "%",
                  note);
    report.target(where + ": minor page faults", w.faultsPerSecond, faultsPerSecondLimit, "/s");
}

// The steps still run 60 a second, but a frame that shows what the window shows already is
// neither drawn into the window nor presented.
void reportIdle(orvane_bench::BenchReport& report, const std::string& where, const Window& w, const Window& floorBefore,
                const Window& floorAfter)
{
    const double floorCpu = (floorBefore.cpuPercent + floorAfter.cpuPercent) / 2.0;
    report.target(where + ": CPU, times the floor's", floorCpu > 0.0 ? w.cpuPercent / floorCpu : 0.0,
                  idleFloorRatioLimit, "x");
    char note[96];
    std::snprintf(note, sizeof note, "the floor beside it: %.1f %%", floorCpu);
    report.figure(where + ": CPU at 60 fps", w.cpuPercent, "%", note);
    report.figure(where + ": frames presented", w.framesPerSecond, "/s", "the first only: nothing changes");
    std::snprintf(note, sizeof note, "%.2f steps/s", w.stepsPerSecond);
    report.target(where + ": game steps a second off 60", percentOff60(w.stepsPerSecond), frameRateToleranceLimit, "%",
                  note);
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

Window pacedWindow(Game& game)
{
    platform_testing::setFramePacing(true);
    const Window w = measureGame(game);
    platform_testing::setFramePacing(false);
    return w;
}

void run(orvane_bench::BenchReport& report)
{
    // Floor, title, floor, setup, floor, carrier view, floor; the floor runs while the game's
    // window stays open, unpresented.
    Window floors[4];
    bool floorsRan = measureFloor(&floors[0]);
    const auto game = std::make_shared<Game>();
    game->init();
    // Beside the canvas square, where nothing is hovered.
    platform_testing::scriptMousePosition(10.0f, 384.0f);
    const Window title = pacedWindow(*game);
    floorsRan = floorsRan && measureFloor(&floors[1]);
    game->changeState(GameStateSetup);
    const Window setup = pacedWindow(*game);
    floorsRan = floorsRan && measureFloor(&floors[2]);
    const bool inGame = enterCarrierView(*game);
    // Under way at the first speed step (W pressed once), slow enough never to run aground in the
    // window's seconds: the view moves every frame, so every frame is presented.
    platform_testing::scriptKey(KEY_W, true);
    game->update();
    game->draw();
    platform_testing::scriptKey(KEY_W, false);
    const Window carrierView = inGame ? pacedWindow(*game) : Window{};
    floorsRan = floorsRan && measureFloor(&floors[3]);
    game->shutdown();
    if (!floorsRan) {
        report.failed("floor: CPU at 60 fps", "bench_floor did not run");
        return;
    }
    reportFloor(report, "before", floors[0]);
    reportGame(report, "title", title, floors[0], floors[1]);
    reportFloor(report, "between", floors[1]);
    reportIdle(report, "setup, nothing moving", setup, floors[1], floors[2]);
    reportFloor(report, "between", floors[2]);
    if (inGame) {
        reportGame(report, "large world, carrier view under way", carrierView, floors[2], floors[3]);
    } else {
        report.failed("carrier view: CPU at 60 fps", "the in-game screen was not reached");
    }
    reportFloor(report, "after", floors[3]);
}

const bool registered = orvane_bench::registerSection(4, "cpu at 60 fps", &run);

} // namespace
