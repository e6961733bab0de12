// Black in the carrier's view: over many worlds, a player holding W from the start with the default
// camera, how many frames show more than a few black pixels (every channel at most 3) in the view.
// The sea and the sky are never that dark and the view's widgets hold no such pixel, so black comes
// from islands alone: their darkest texels are the shore's, since an island's texture is its height
// image. Black over open sea (a carrier inside an island, or islands drawn away from their place) is
// a fault; black with land in reach of the view is the island's own dark rim, seen from a camera
// 2.25 units off a carrier at its shore. Also the cost of the land lookup that keeps every carrier off the islands each
// frame.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "BenchRegistry.h"
#include "BenchTiming.h"
#include "BenchWorld.h"
#include "core/Game.h"
#include "ingame/IngameGameStateHandler.h"
#include "platform_testing.h"
#include "raylib.h"
#include "world/CarrierGroup.h"
#include "world/LandMap.h"
#include "world/World.h"

using namespace vorel_game;

namespace {

const int worlds = 100;
const int framesPerWorld = 600;
// A few stray pixels on a shore line seen from afar are no slab.
const int fewPixels = 3;
const int lookups = 1000000;
// The default camera sees the sea to about this far past the carrier: land nearer is in view.
const float viewReach = 6.0f;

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

// Frames with more than a few black pixels, and the most in one frame.
struct DarkFrames {
    int frames = 0;
    int mostBlack = 0;

    bool add(int black)
    {
        mostBlack = std::max(mostBlack, black);
        frames += black > fewPixels ? 1 : 0;
        return black > fewPixels;
    }
};

// Land within the view's reach of the player's carrier, on rings of points around it.
bool nearShore(const Game& game)
{
    const auto world = game.getWorld().lock();
    const Vector3 p = world->getCarrierGroup(world->getPlayerTeam())->getCarrier().getTransform().position;
    const std::shared_ptr<const LandMap> land = world->getLand();
    for (float radius = 1.0f; radius <= viewReach; radius += 1.0f) {
        for (int i = 0; i < 32; i++) {
            const float angle = static_cast<float>(i) * 2.0f * PI / 32.0f;
            if (land->isLand(Vector2{p.x + radius * std::cos(angle), p.z + radius * std::sin(angle)}))
                return true;
        }
    }
    return false;
}

void run(orvane_bench::BenchReport& report)
{
    const auto game = std::make_shared<Game>();
    game->init();
    // Beside the canvas square, where nothing is hovered.
    platform_testing::scriptMousePosition(10.0f, 384.0f);
    DarkFrames atSea;
    DarkFrames atShore;
    int darkWorlds = 0;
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
            dark = (nearShore(*game) ? atShore : atSea).add(blackPixels(canvas)) || dark;
            UnloadImage(canvas);
        }
        darkWorlds += dark ? 1 : 0;
        platform_testing::scriptKey(KEY_W, false);
        ingame->onExit();
    }
    const std::string ofAll = "of " + std::to_string(worlds * framesPerWorld);
    const std::string blackFrames = "frames with more than " + std::to_string(fewPixels) + " black pixels";
    report.target(blackFrames + " at sea", atSea.frames, 0.0, "", ofAll);
    report.figure("  most black pixels in one such frame", atSea.mostBlack, "", "of 4096");
    report.figure(blackFrames + " near a shore", atShore.frames, "",
                  ofAll + ", in " + std::to_string(darkWorlds) + " worlds: the island's dark rim");
    report.figure("  most black pixels in one such frame", atShore.mostBlack, "", "of 4096");

    if (orvane_bench::generateWorld(*game, 2, worlds)) {
        reportLookups(report, *game->getWorld().lock());
    } else {
        report.failed("land lookup", "the in-game screen was not reached");
    }
    game->shutdown();
}

const bool registered = orvane_bench::registerSection(6, "black in the carrier view", &run);

} // namespace
