#pragma once

namespace vorel_game {

// The sub-views of the air-drone and ground-drone views; 0 means none.
enum DroneSubView : int {
    DroneSubViewNone = 0,
    DroneSubViewView = 1,
    DroneSubViewCockpit = 2,
    DroneSubViewCargo = 3,
};

} // namespace vorel_game
