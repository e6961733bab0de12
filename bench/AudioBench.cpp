// What sound costs while the carrier sails: the real Game's loop in the carrier view with W held,
// paced at 60 frames a second as a player sees it, the sea theme, the sea and the engine playing.
// The process's CPU time (every thread: OpenAL Soft's mixer, Mesa's rasteriser) with the audio
// device open, less the same with it closed, is the audio's share of one core; rounds alternate
// between the two and the quietest of each counts. The frame time's 95th percentile, with the
// music streaming and without, shows whether refilling the stream ever holds a frame up.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "BenchRegistry.h"
#include "BenchTiming.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform_testing.h"
#include "raylib.h"

using namespace vorel_game;

namespace {

const unsigned int seed = 20240517;
const int rounds = 3;
const int framesPerRound = 180;
const double frameSeconds = 1.0 / 60.0;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

struct Round {
    double cpuShare; // of one core
    double p95Ms;
};

// Frames of the whole Game, each started on the next 60 Hz tick.
Round pacedRound(Game& game)
{
    std::vector<double> times;
    const double cpuStart = cpuSeconds();
    const orvane_bench::Clock::time_point start = orvane_bench::Clock::now();
    auto tick = start;
    for (int i = 0; i < framesPerRound; i++) {
        const orvane_bench::Clock::time_point frameStart = orvane_bench::Clock::now();
        platform_testing::pollInput();
        game.update();
        game.draw();
        orvane_bench::finishGpuWork();
        times.push_back(orvane_bench::millisecondsSince(frameStart));
        tick += std::chrono::duration_cast<orvane_bench::Clock::duration>(std::chrono::duration<double>(frameSeconds));
        std::this_thread::sleep_until(tick);
    }
    const double wall = orvane_bench::millisecondsSince(start) / 1000.0;
    std::sort(times.begin(), times.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(times.size())));
    return Round{(cpuSeconds() - cpuStart) / wall, times[rank - 1]};
}

void run(orvane_bench::BenchReport& report)
{
    const auto game = std::make_shared<Game>();
    game->init();
    if (!IsAudioDeviceReady()) {
        report.failed("audio share of one core", "no audio device opened");
        game->shutdown();
        return;
    }
    platform_testing::scriptMousePosition(10.0f, 384.0f);
    platform_testing::seedRandom(seed);
    game->setWorldSize(0);
    game->changeState(GameStateGenerateWorld);
    for (int i = 0; i < 200 && game->getCurrentState() != GameStateIngame; i++) {
        game->update();
    }
    if (game->getCurrentState() != GameStateIngame) {
        report.failed("audio share of one core", "the in-game screen was not reached");
        game->shutdown();
        return;
    }
    platform_testing::scriptKey(KEY_W, true);
    pacedRound(*game); // the theme fades in, the carrier gets under way
    Round withAudio{1e9, 1e9};
    Round without{1e9, 1e9};
    for (int round = 0; round < rounds; round++) {
        const Round heard = pacedRound(*game);
        CloseAudioDevice();
        const Round silent = pacedRound(*game);
        InitAudioDevice();
        withAudio = Round{std::min(withAudio.cpuShare, heard.cpuShare), std::min(withAudio.p95Ms, heard.p95Ms)};
        without = Round{std::min(without.cpuShare, silent.cpuShare), std::min(without.p95Ms, silent.p95Ms)};
    }
    platform_testing::scriptKey(KEY_W, false);
    report.target("carrier view: audio share of one core", 100.0 * (withAudio.cpuShare - without.cpuShare), 2.0, "%",
                  "mixer thread included; 60 frames a second");
    report.figure("carrier view, 60 Hz: frame time p95 with sound", withAudio.p95Ms, "ms", "theme, sea and engine");
    report.figure("carrier view, 60 Hz: frame time p95 without", without.p95Ms, "ms", "audio device closed");
    game->shutdown();
}

const bool registered = orvane_bench::registerSection(5, "audio", &run);

} // namespace
