#pragma once

#include "world/DroneUnit.h"
#include "world/UnitKind.h"

namespace vorel_game {

// An air drone of a carrier group (include this header; the name is a type alias).
using AirDroneUnit = DroneUnit<UnitKindAirDrone>;

} // namespace vorel_game
