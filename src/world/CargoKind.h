#pragma once

namespace vorel_game {

// The kinds of stock a carrier holds and orders, in the order the cargo screen lists them.
enum CargoKind : int {
    CargoKindAirDrones = 0,
    CargoKindGndDrones = 1,
    CargoKindCannon = 2,
    CargoKindMissiles = 3,
    CargoKindDecoys = 4,
    CargoKindEmpBombs = 5,
    CargoKindCount = 6,
};

} // namespace vorel_game
