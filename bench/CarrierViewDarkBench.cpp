// Black in the carrier's view: over many worlds, a player holding W from the start with the default
// camera, how many frames show more than a few black pixels (every channel at most 3) in the view.
// The sea and the sky are never that dark and the view's widgets hold no such pixel, so black comes
// from islands alone: their darkest texels are the shore's. Also the cost of the land lookup that
// keeps every carrier off the islands each frame.

#include <algorithm>
#include <memory>
#include <string>

#include "BenchRegistry.h"
#include "BenchTiming.h"
#include "BenchWorld.h"
#include "core/Game.h"
#include "ingame/IngameGameStateHandler.h"
#include "platform_testing.h"
#include "raylib.h"
#include "world/LandMap.h"
#include "world/World.h"

using namespace vorel_game;

namespace {

const int worlds = 100;
const int framesPerWorld = 600;
// A few stray pixels on a shore line seen from afar are no slab.
const int fewPixels = 3;
const int lookups = 1000000;

int blackPixels(const Image& canvas)
{
    const auto* pixels = static_cast<const unsigned char*>(canvas.data);
    int count = 0;
    for (int i = 0; i < canvas.width * canvas.height; i++) {
        const unsigned char* p = pixels + 4 * i;
        count += p[0] <= 3 && p[1] <= 3 && p[2] <= 3 ? 1 : 0;
    }
    return count;
}

// Lookups on a grid over the whole large world, most of them at sea as a carrier's are.
void reportLookups(orvane_bench::BenchReport& report, const World& world)
{
    const std::shared_ptr<const LandMap> land = world.getLand();
    const Vector2 min = world.getWorldMin();
    const Vector2 max = world.getWorldMax();
    int onLand = 0;
    const orvane_bench::Clock::time_point start = orvane_bench::Clock::now();
    for (int i = 0; i < lookups; i++) {
        const float s = static_cast<float>(i % 1000) / 1000.0f;
        const float t = static_cast<float>(i / 1000) / 1000.0f;
        onLand += land->isLand(Vector2{min.x + s * (max.x - min.x), min.y + t * (max.y - min.y)}) ? 1 : 0;
    }
    const double ms = orvane_bench::millisecondsSince(start);
    report.figure("land lookup, large world", ms * 1.0e6 / lookups, "ns",
                  std::to_string(world.getIslands().size()) + " islands; " + std::to_string(onLand) + " of " +
                      std::to_string(lookups) + " points on land");
}

void run(orvane_bench::BenchReport& report)
{
    const auto game = std::make_shared<Game>();
    game->init();
    // Beside the canvas square, where nothing is hovered.
    platform_testing::scriptMousePosition(10.0f, 384.0f);
    int darkFrames = 0;
    int darkWorlds = 0;
    int mostBlack = 0;
    for (unsigned int seed = 1; seed <= worlds; seed++) {
        if (!orvane_bench::generateWorld(*game, 0, seed)) {
            report.failed("world " + std::to_string(seed), "the in-game screen was not reached");
            continue;
        }
        auto ingame = std::make_unique<IngameGameStateHandler>(game);
        ingame->onEnter();
        platform_testing::scriptKey(KEY_W, true);
        bool dark = false;
        for (int frame = 0; frame < framesPerWorld; frame++) {
            orvane_bench::ingameFrame(*game, *ingame);
            Image canvas = platform_testing::readRenderTexture(game->getCanvas());
            const int black = blackPixels(canvas);
            UnloadImage(canvas);
            mostBlack = std::max(mostBlack, black);
            if (black > fewPixels) {
                darkFrames++;
                dark = true;
            }
        }
        darkWorlds += dark ? 1 : 0;
        platform_testing::scriptKey(KEY_W, false);
        ingame->onExit();
    }
    report.target("frames with more than " + std::to_string(fewPixels) + " black pixels", darkFrames, 0.0, "",
                  "of " + std::to_string(worlds * framesPerWorld) + ", in " + std::to_string(darkWorlds) + " worlds");
    report.figure("most black pixels in one frame", mostBlack, "", "of 4096");

    if (orvane_bench::generateWorld(*game, 2, worlds)) {
        reportLookups(report, *game->getWorld().lock());
    } else {
        report.failed("land lookup", "the in-game screen was not reached");
    }
    game->shutdown();
}

const bool registered = orvane_bench::registerSection(6, "black in the carrier view", &run);

} // namespace
