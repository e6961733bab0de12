#pragma once

#include <array>

#include "raylib.h"

namespace vorel_game {

// A sphere and a box around everything a model can draw, in the model's own space
// (model.transform already applied), so a scene can skip models the camera cannot see.
struct ModelBounds {
    Vector3 centre{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    // The vertices' bounding box as its eight corners: after any affine transform the model still
    // lies within their hull, where the sphere of a long flat model reaches far beyond it.
    std::array<Vector3, 8> corners{};
    bool known = false; // false: no vertex data to measure, so the model is never skipped

    // Measures the meshes' vertices; walks every vertex, so callers keep the result.
    static ModelBounds of(const Model& model);
};

} // namespace vorel_game
