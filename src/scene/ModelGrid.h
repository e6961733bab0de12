#pragma once

#include <unordered_map>
#include <vector>

#include "raylib.h"

namespace vorel_game {

// A scene's models by where their bounding spheres' centres lie on the ground plane (x, z), in a
// grid laid over the models registered when it was built, so that a view finds the models near
// it without walking all of them. Centres beyond the grid's edge count in its edge cells.
class ModelGrid {
public:
    struct Entry {
        unsigned int id;
        Vector3 centre;
        float radius;
    };

    ModelGrid();
    virtual ~ModelGrid();

    // Lays the grid over these models; models without bounds go in `everywhere`.
    void build(const std::vector<Entry>& entries, const std::vector<unsigned int>& everywhere);
    // A model built in has a new sphere.
    void move(const Entry& entry);

    // The ids whose centres lie within the rectangle (x from minX to maxX, z from minZ to maxZ),
    // with every model without bounds, in ascending order; some beside it may come too.
    std::vector<unsigned int> near(float minX, float minZ, float maxX, float maxZ) const;

    // Over every model built in or moved since: the lowest and highest centre and the largest radius.
    float lowestCentre() const;
    float highestCentre() const;
    float largestRadius() const;

private:
    int column(float x) const;
    int row(float z) const;
    void include(const Entry& entry);

    std::vector<std::vector<unsigned int>> cells;
    std::unordered_map<unsigned int, int> cellOf;
    std::vector<unsigned int> unbounded;
    int columns;
    int rows;
    float minX;
    float minZ;
    float cellSize;
    float lowest;
    float highest;
    float largest;
};

} // namespace vorel_game
