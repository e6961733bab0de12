/*
 * Finds the island above water at a point by testing each footprint and then reading its terrain
 * height.
 */
#include "world/LandMap.h"

#include <cmath>
#include <utility>

namespace vorel_game {

void LandMap::add(int islandId, Vector2 mapPoint, std::shared_ptr<const IslandTerrain> terrain)
{
    if (terrain == nullptr) {
        return;
    }
    const Vector2 half = terrain->getHalfExtent();
    entries.push_back(Entry{islandId, mapPoint, half, std::move(terrain)});
}

int LandMap::islandAt(Vector2 point) const
{
    int found = -1;
    float highest = seaLevel;
    for (const Entry& entry : entries) {
        const Vector2 offset{point.x - entry.mapPoint.x, point.y - entry.mapPoint.y};
        if (std::fabs(offset.x) > entry.halfExtent.x || std::fabs(offset.y) > entry.halfExtent.y) {
            continue;
        }
        const float height = entry.terrain->heightAt(offset);
        // Strictly higher: ground level with the sea counts as sea, and of two equal heights the
        // island added first wins.
        if (height > highest) {
            highest = height;
            found = entry.islandId;
        }
    }
    return found;
}

bool LandMap::isLand(Vector2 point) const
{
    // Relies on island ids not being negative.
    return islandAt(point) >= 0;
}

} // namespace vorel_game
