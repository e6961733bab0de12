/*
 * Steps the Game through generation and leaves it in state none, which the frame timing relies on:
 * game.update() would otherwise run a screen of the Game's own beside the caller's.
 */
#include "BenchWorld.h"

#include "BenchTiming.h"
#include "core/GameState.h"
#include "platform_testing.h"
#include "raylib.h"

namespace orvane_bench {

namespace {

const int generationFrameLimit = 200;

} // namespace

bool generateWorld(vorel_game::Game& game, int worldSize, unsigned int seed)
{
    platform_testing::seedRandom(seed);
    game.setTeam(1);
    game.setWorldSize(worldSize);
    game.changeState(vorel_game::GameStateGenerateWorld);
    // The limit ends the loop even if the in-game state never comes.
    for (int i = 0; i < generationFrameLimit && game.getCurrentState() != vorel_game::GameStateIngame; i++) {
        game.update();
    }
    // Read before the state is set to none, after which it would be false.
    const bool generated = game.getCurrentState() == vorel_game::GameStateIngame;
    game.changeState(vorel_game::GameStateNone);
    return generated;
}

double ingameFrame(vorel_game::Game& game, vorel_game::IngameGameStateHandler& ingame)
{
    const Clock::time_point start = Clock::now();
    platform_testing::pollInput();
    // With no screen current the Game's update only maps the mouse onto the canvas.
    game.update();
    ingame.update();
    BeginTextureMode(game.getCanvas());
    ingame.draw();
    EndTextureMode();
    finishGpuWork();
    return millisecondsSince(start);
}

} // namespace orvane_bench
