#pragma once

namespace vorel_game {

// The in-game view numbers; 0 means no view is current.
enum IngameState : int {
    IngameStateNone = 0,
    IngameStateMap = 1,
    IngameStateCarrier = 2,
    IngameStateAirDrone = 3,
    IngameStateGndDrone = 4,
    IngameStateIsland = 5,
};

} // namespace vorel_game
