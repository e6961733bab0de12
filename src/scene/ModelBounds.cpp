/*
 * Measures a model in two stages: a walk over its vertices gives an axis-aligned box, then
 * model.transform turns that box into a sphere and eight corners. A model without vertex arrays
 * returns early with known still false, which makes Scene3D draw it unconditionally.
 */
#include "scene/ModelBounds.h"

#include <algorithm>
#include <cmath>

#include "raymath.h"

namespace vorel_game {

ModelBounds ModelBounds::of(const Model& model)
{
    ModelBounds bounds;
    Vector3 low{0.0f, 0.0f, 0.0f};
    Vector3 high{0.0f, 0.0f, 0.0f};
    for (int m = 0; m < model.meshCount; m++) {
        const Mesh& mesh = model.meshes[m];
        if (mesh.vertices == nullptr) {
            continue;
        }
        for (int v = 0; v < mesh.vertexCount; v++) {
            const Vector3 p{mesh.vertices[3 * v], mesh.vertices[3 * v + 1], mesh.vertices[3 * v + 2]};
            // The first vertex replaces the zero start values; otherwise the origin would be
            // pulled into the box of a model that lies away from it.
            low = bounds.known ? Vector3Min(low, p) : p;
            high = bounds.known ? Vector3Max(high, p) : p;
            bounds.known = true;
        }
    }
    if (!bounds.known) {
        return bounds;
    }
    // The box's sphere, carried through model.transform (which DrawModelEx applies first);
    // the longest basis column bounds how much that transform can stretch the radius.
    const Matrix& t = model.transform;
    const float stretch = std::max({std::sqrt(t.m0 * t.m0 + t.m1 * t.m1 + t.m2 * t.m2),
                                    std::sqrt(t.m4 * t.m4 + t.m5 * t.m5 + t.m6 * t.m6),
                                    std::sqrt(t.m8 * t.m8 + t.m9 * t.m9 + t.m10 * t.m10)});
    bounds.centre = Vector3Transform(Vector3Scale(Vector3Add(low, high), 0.5f), t);
    bounds.radius = 0.5f * Vector3Distance(low, high) * stretch;
    // Bits 0, 1 and 2 of i pick the high x, y and z: i = 5 gives high x, low y, high z.
    for (std::size_t i = 0; i < bounds.corners.size(); i++) {
        const Vector3 corner{(i & 1) != 0 ? high.x : low.x, (i & 2) != 0 ? high.y : low.y,
                             (i & 4) != 0 ? high.z : low.z};
        bounds.corners[i] = Vector3Transform(corner, t);
    }
    return bounds;
}

} // namespace vorel_game
