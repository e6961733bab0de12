// Start-up: from creating the Game to its first frame on the screen (window, GL context, font,
// the title screen's textures, one update and one draw, GPU work included).

#include <memory>

#include "BenchRegistry.h"
#include "BenchTiming.h"
#include "core/Game.h"

using namespace vorel_game;

namespace {

void run(orvane_bench::BenchReport& report)
{
    const orvane_bench::Clock::time_point start = orvane_bench::Clock::now();
    const auto game = std::make_shared<Game>();
    game->init();
    game->update();
    game->draw();
    orvane_bench::finishGpuWork();
    report.figure("start-up to the first drawn frame", orvane_bench::millisecondsSince(start), "ms",
                  "the window is opened here; later sections reuse it");
    game->shutdown();
}

const bool registered = orvane_bench::registerSection(1, "start-up", &run);

} // namespace
