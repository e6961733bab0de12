// World generation: frames, total time and the longest step for each world size, and whether
// memory stays flat over ten successive large worlds (each played for a few frames and left, as
// a player would).

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "BenchRegistry.h"
#include "BenchTiming.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform_testing.h"
#include "screens/GenerateWorldGameStateHandler.h"
#include "world/World.h"

using namespace vorel_game;
using orvane_bench::Clock;
using orvane_bench::millisecondsSince;

namespace {

const unsigned int seed = 20240517;
const int largeWorld = 2;
const int largeWorldsInARow = 10;
const int playedFrames = 70;

double residentMegabytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double megabytes(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The vertex arrays the world's island terrains still hold on the CPU.
double islandVertexArrayMegabytes(const Game& game)
{
    std::size_t bytes = 0;
    const std::shared_ptr<World> world = game.getWorld().lock();
    if (!world) {
        return 0.0;
    }
    for (const auto& entry : world->getIslands()) {
        const Model model = entry.second.getModel().getModel();
        for (int m = 0; m < model.meshCount; m++) {
            const Mesh& mesh = model.meshes[m];
            const std::size_t floats = (mesh.vertices != nullptr ? 3 : 0) + (mesh.texcoords != nullptr ? 2 : 0) +
                                       (mesh.normals != nullptr ? 3 : 0);
            bytes += floats * sizeof(float) * static_cast<std::size_t>(mesh.vertexCount);
        }
    }
    return megabytes(bytes);
}

// What the step about to run will do.
std::string stepName(const GenerateWorldGameStateHandler& screen)
{
    if (screen.isDone()) {
        return "entering the in-game screen";
    }
    switch (screen.getGenerationStep()) {
    case 1: return "team 1 home island";
    case 2: return "team 2 home island";
    case 3:
        return screen.getIslandCount() < screen.getIslandTarget() ? "island " + std::to_string(screen.getIslandCount())
                                                                  : "sector map file";
    case 4: return "sea tiles";
    case 5: return "team 1 carrier group";
    case 6: return "team 2 carrier group";
    case 7: return "player focus";
    default: return "done";
    }
}

struct Generation {
    int frames = 0;
    double totalMs = 0.0;
    double longestMs = 0.0;
    std::string longestStep;
};

// One generation as the game runs it: a frame is the screen's update (one step) and its draw.
Generation generate(Game& game, GenerateWorldGameStateHandler& screen, int worldSize)
{
    platform_testing::seedRandom(seed);
    game.setWorldSize(worldSize);
    Generation result;
    const Clock::time_point start = Clock::now();
    screen.onEnter();
    while (game.getCurrentState() != GameStateIngame) {
        const std::string step = stepName(screen);
        const Clock::time_point frameStart = Clock::now();
        screen.update();
        BeginDrawing();
        screen.draw();
        EndDrawing();
        orvane_bench::finishGpuWork();
        const double ms = millisecondsSince(frameStart);
        if (ms > result.longestMs) {
            result.longestMs = ms;
            result.longestStep = step;
        }
        result.frames++;
    }
    result.totalMs = millisecondsSince(start);
    return result;
}

// A little over a second of play at 60 frames a second (the platform looks for freed heap to hand
// back every 60 frames), then Escape to the title screen.
void playAndLeave(Game& game)
{
    for (int i = 0; i < playedFrames; i++) {
        game.update();
        game.draw();
    }
    game.changeState(GameStateTitle);
}

void run(orvane_bench::BenchReport& report)
{
    const auto game = std::make_shared<Game>();
    game->init();
    // The game's own screen is not reachable from outside; an identical one runs the steps.
    GenerateWorldGameStateHandler screen(game);
    const char* names[] = {"small", "medium", "large"};
    const int targets[] = {16, 24, 32};

    for (int worldSize = 0; worldSize <= largeWorld; worldSize++) {
        const Generation g = generate(*game, screen, worldSize);
        const std::string what = std::string(names[worldSize]) + " world: ";
        report.figure(what + "frames", g.frames, "", "(" + std::to_string(targets[worldSize] + 7) + " expected)");
        if (worldSize == largeWorld) {
            report.target(what + "total time", g.totalMs, 1000.0, "ms");
        } else {
            report.figure(what + "total time", g.totalMs, "ms");
        }
        report.target(what + "longest step", g.longestMs, 100.0, "ms", g.longestStep);
        playAndLeave(*game);
    }

    double firstMb = 0.0;
    double vertexArraysMb = 0.0;
    for (int i = 1; i <= largeWorldsInARow; i++) {
        generate(*game, screen, largeWorld);
        if (i == 1) {
            vertexArraysMb = islandVertexArrayMegabytes(*game);
        }
        playAndLeave(*game);
        if (i == 1) {
            firstMb = residentMegabytes();
        }
    }
    const double tenthMb = residentMegabytes();
    report.target("resident memory after large world 1", firstMb, 150.0, "MB");
    report.figure("  of which island vertex arrays on the CPU", vertexArraysMb, "MB", "released once measured");
    report.figure("  of which mesh buffers held by the GL driver", megabytes(platform_testing::meshBufferBytes()), "MB",
                  "every loaded model; indexed where that is smaller");
    report.figure("resident memory after large world 10", tenthMb, "MB");
    report.target("growth from world 1 to world 10", 100.0 * (tenthMb - firstMb) / firstMb, 2.0, "%");

    game->shutdown();
}

const bool registered = orvane_bench::registerSection(2, "world generation", &run);

} // namespace
