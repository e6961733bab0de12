#pragma once

#include <memory>
#include <vector>

#include "raylib.h"
#include "world/IslandTerrain.h"

namespace vorel_game {

// Which island, if any, stands above the sea at a point of the plane, for the whole world. A world
// has a few dozen islands, so a lookup is a rectangle test per island and one bilinear read per
// island whose footprint holds the point: cheap enough for every carrier several times a frame.
class LandMap {
public:
    // The sea tiles' height: ground below it is under water.
    static constexpr float seaLevel = 0.025f;

    // The island's ground, its footprint centred on the map point.
    void add(int islandId, Vector2 mapPoint, std::shared_ptr<const IslandTerrain> terrain);
    // The island whose surface stands highest above the sea there; -1 at sea.
    int islandAt(Vector2 point) const;
    bool isLand(Vector2 point) const;

private:
    struct Entry {
        int islandId;
        Vector2 mapPoint;
        Vector2 halfExtent;
        std::shared_ptr<const IslandTerrain> terrain;
    };
    std::vector<Entry> entries;
};

} // namespace vorel_game
