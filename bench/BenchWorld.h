#pragma once

#include "core/Game.h"
#include "ingame/IngameGameStateHandler.h"

namespace orvane_bench {

// A new world of that size drawn from the seed through the generation screen, then the Game's own
// screens left idle (state none) so the bench's in-game screen is the only one running. False
// when the in-game screen was not reached.
bool generateWorld(vorel_game::Game& game, int worldSize, unsigned int seed);

// One frame of the in-game screen as the Game runs it, drawn into the canvas but not presented;
// returns its time in milliseconds, GPU work included.
double ingameFrame(vorel_game::Game& game, vorel_game::IngameGameStateHandler& ingame);

} // namespace orvane_bench
