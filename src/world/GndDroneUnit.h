#pragma once

#include "world/DroneUnit.h"
#include "world/UnitKind.h"

namespace vorel_game {

// A ground drone of a carrier group (include this header; the name is a type alias).
using GndDroneUnit = DroneUnit<UnitKindGndDrone>;

} // namespace vorel_game
