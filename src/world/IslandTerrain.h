#pragma once

#include <vector>

#include "raylib.h"
#include "scene/ModelTransform.h"

namespace vorel_game {

// The ground of one island as its height-map model shows it: the heights of the island's image
// read as GenMeshHeightmap reads them, and the placement that centres the model's footprint on the
// island's map point. Heights come from the image, not the mesh, whose vertex arrays need not stay.
class IslandTerrain {
public:
    // Size of the height-map model per island kind (1 x 1 x 1 for an unknown kind). The height is
    // negative: the placement's reflection turns the model over, so the brightest pixels stand highest.
    static Vector3 meshSize(int islandKind);

    // The heights of the image for a model of that size; no ground at all for an image smaller than
    // 2 x 2 (GenMeshHeightmap makes no triangles from one).
    IslandTerrain(Image heights, Vector3 meshSize);

    // Where the model stands for an island whose map point is (x, y) of the plane: turned by the
    // all-zero rotation (a point reflection through the model's origin) and moved so that its
    // footprint's centre lies on the map point.
    ModelTransform placedAt(Vector2 mapPoint) const;
    // From the model's origin to the map point is minus this.
    Vector3 getModelOffset() const;
    // Half the footprint's side along x and along the plane's y.
    Vector2 getHalfExtent() const;
    // Height of the surface above the plane point at that offset from the map point: linear
    // between the four nearest samples on the same two triangles as the mesh; 0 off the footprint.
    float heightAt(Vector2 fromMapPoint) const;

private:
    int columns;
    int rows;
    // Sample spacing along x and z and the height of one grey level, as the mesh scales them.
    Vector3 step;
    std::vector<unsigned char> grey;
};

} // namespace vorel_game
