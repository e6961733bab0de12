#pragma once

namespace vorel_game {

// The kind of unit the player's keys steer.
enum UnitKind : int {
    UnitKindNone = 0,
    UnitKindCarrier = 1,
    UnitKindAirDrone = 2,
    UnitKindGndDrone = 3,
};

} // namespace vorel_game
