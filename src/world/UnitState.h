#pragma once

namespace vorel_game {

// Life cycle of a carrier or drone; a new record starts destroyed.
enum UnitState : int {
    UnitStateDestroyed = 1,
    UnitStateLanding = 2,
    UnitStateLanded = 3,
    UnitStateLaunching = 4,
    UnitStateLaunched = 5,
};

} // namespace vorel_game
