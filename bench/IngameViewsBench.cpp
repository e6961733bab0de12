// Frame time of every in-game view on every world size: the world's update, the view's update and
// its drawing into the canvas, GPU work waited for; median and 95th percentile of the quietest of
// three rounds of 200 frames. The in-game screen is run here by hand (as the Game would) so each
// view can be chosen directly; the player holds W throughout, so the carrier moves and the 3D views
// change. Presenting the canvas in the window (scaling and buffer swap) is the same for every view
// and is measured once, on its own.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "BenchTiming.h"
#include "BenchWorld.h"
#include "core/Game.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/CarrierSubView.h"
#include "ingame/IngameGameStateHandler.h"
#include "ingame/IngameState.h"
#include "platform_testing.h"
#include "raylib.h"

using namespace vorel_game;

namespace {

const unsigned int seed = 20240517;
const int warmUpFrames = 30;
// Other processes on the machine only ever add time: of a few rounds, the quietest one counts.
const int rounds = 3;
const int timedFrames = 200;

struct ViewCase {
    const char* name;
    IngameState view;
    CarrierSubView subView;
    double p95LimitMs;
};

const std::array<ViewCase, 8> viewCases{{
    {"Carrier View", IngameStateCarrier, CarrierSubViewView, 8.0},
    {"Carrier Turret", IngameStateCarrier, CarrierSubViewTurret, 2.0},
    {"Hangar", IngameStateCarrier, CarrierSubViewHangar, 2.0},
    {"Cargo", IngameStateCarrier, CarrierSubViewCargo, 2.0},
    {"Map", IngameStateMap, CarrierSubViewNone, 2.0},
    {"Air drone", IngameStateAirDrone, CarrierSubViewNone, 2.0},
    {"Ground drone", IngameStateGndDrone, CarrierSubViewNone, 2.0},
    {"Island", IngameStateIsland, CarrierSubViewNone, 2.0},
}};

// Nearest-rank percentile of frame times (sorted in place).
double percentile(std::vector<double>& milliseconds, double fraction)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(milliseconds.size())));
    return milliseconds[std::max<std::size_t>(rank, 1) - 1];
}

std::string medianNote(std::vector<double>& milliseconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "median %.2f ms", percentile(milliseconds, 0.5));
    return text;
}

// What the Game's draw does after the screen has drawn the canvas.
double presentFrame(Game& game)
{
    const orvane_bench::Clock::time_point start = orvane_bench::Clock::now();
    const RenderTexture2D canvas = game.getCanvas();
    const auto side = static_cast<float>(canvas.texture.width);
    BeginDrawing();
    ClearBackground(Color{7, 7, 7, 255});
    DrawTexturePro(canvas.texture, Rectangle{0.0f, 0.0f, side, -side}, game.getCanvasDestination(), Vector2{0.0f, 0.0f},
                   0.0f, WHITE);
    EndDrawing();
    orvane_bench::finishGpuWork();
    return orvane_bench::millisecondsSince(start);
}

void run(orvane_bench::BenchReport& report)
{
    const auto game = std::make_shared<Game>();
    game->init();
    // Beside the canvas square, where nothing is hovered.
    platform_testing::scriptMousePosition(10.0f, 384.0f);
    const char* names[] = {"small", "medium", "large"};
    for (int worldSize = 0; worldSize <= 2; worldSize++) {
        const std::string world = std::string(names[worldSize]) + " world, ";
        if (!orvane_bench::generateWorld(*game, worldSize, seed)) {
            report.failed(world + "generation", "the in-game screen was not reached");
            continue;
        }
        auto ingame = std::make_unique<IngameGameStateHandler>(game);
        ingame->onEnter();
        platform_testing::scriptKey(KEY_W, true);
        for (const ViewCase& view : viewCases) {
            ingame->changeView(view.view);
            if (view.subView != CarrierSubViewNone) {
                ingame->getCarrierView().changeSubView(view.subView);
            }
            for (int i = 0; i < warmUpFrames; i++) {
                orvane_bench::ingameFrame(*game, *ingame);
            }
            std::vector<double> quietest;
            for (int round = 0; round < rounds; round++) {
                std::vector<double> times;
                for (int i = 0; i < timedFrames; i++) {
                    times.push_back(orvane_bench::ingameFrame(*game, *ingame));
                }
                if (round == 0 || percentile(times, 0.95) < percentile(quietest, 0.95)) {
                    quietest = times;
                }
            }
            report.target(world + view.name + ": frame time p95", percentile(quietest, 0.95), view.p95LimitMs, "ms",
                          medianNote(quietest));
        }
        platform_testing::scriptKey(KEY_W, false);
        ingame->onExit();
    }
    // The canvas the last view drew; presenting costs the same whatever it shows.
    std::vector<double> presenting;
    for (int i = 0; i < timedFrames; i++) {
        presenting.push_back(presentFrame(*game));
    }
    report.figure("presenting the canvas in the 1024x768 window: p95", percentile(presenting, 0.95), "ms",
                  medianNote(presenting) + "; scaling and buffer swap");
    game->shutdown();
}

const bool registered = orvane_bench::registerSection(3, "frame time per view", &run);

} // namespace
