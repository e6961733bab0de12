#pragma once

namespace vorel_game {

// What a drone's weapon slot holds, in the order the hangar cycles through them.
enum Weapon : int {
    WeaponEmpty = 0,
    WeaponCannon = 1,
    WeaponMissiles = 2,
    WeaponDecoys = 3,
    WeaponEmpBomb = 4,
};

} // namespace vorel_game
