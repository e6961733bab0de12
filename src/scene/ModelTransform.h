#pragma once

#include "raylib.h"

namespace vorel_game {

// Where and how a model is drawn: position, orientation and per-axis scale.
// A plain record of ten floats; a new one is all zero.
struct ModelTransform {
    Vector3 position{0.0f, 0.0f, 0.0f};
    Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{0.0f, 0.0f, 0.0f};
};

} // namespace vorel_game
