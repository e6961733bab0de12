/*
 * Sorts model ids into square cells over the x-z plane, so a rectangle query gathers whole cells
 * instead of testing each model. build fixes the origin, cell size and cell counts; move and near
 * then map coordinates through the same clamped column and row, so a centre that has left the grid
 * is still found in an edge cell. Ids without bounds stay outside the cells and join each query's
 * result.
 */
#include "scene/ModelGrid.h"

#include <algorithm>
#include <cmath>

namespace vorel_game {

namespace {

// About two models a cell: a sea tile and what lies on it.
const float modelsPerCell = 2.0f;
const int mostCellsPerSide = 128;

} // namespace

ModelGrid::ModelGrid()
    : cells(),
      cellOf(),
      unbounded(),
      columns(0),
      rows(0),
      minX(0.0f),
      minZ(0.0f),
      cellSize(1.0f),
      lowest(0.0f),
      highest(0.0f),
      largest(0.0f)
{
}

ModelGrid::~ModelGrid() = default;

void ModelGrid::build(const std::vector<Entry>& entries, const std::vector<unsigned int>& everywhere)
{
    cells.clear();
    cellOf.clear();
    unbounded = everywhere;
    std::sort(unbounded.begin(), unbounded.end());
    columns = rows = 0;
    lowest = highest = largest = 0.0f;
    if (entries.empty()) {
        return;
    }
    float maxX = entries.front().centre.x;
    float maxZ = entries.front().centre.z;
    minX = maxX;
    minZ = maxZ;
    lowest = highest = entries.front().centre.y;
    for (const Entry& entry : entries) {
        minX = std::min(minX, entry.centre.x);
        maxX = std::max(maxX, entry.centre.x);
        minZ = std::min(minZ, entry.centre.z);
        maxZ = std::max(maxZ, entry.centre.z);
    }
    // The floor of 1 keeps cellSize above zero when all centres coincide, since column and row
    // divide by it.
    const float side = std::max({maxX - minX, maxZ - minZ, 1.0f});
    // 200 entries give sqrt(200 / 2) = 10 per side; over 50 by 20 units that makes cells of 5, so
    // 10 columns and 4 rows.
    const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(entries.size()) / modelsPerCell)));
    cellSize = side / static_cast<float>(std::clamp(perSide, 1, mostCellsPerSide));
    columns = std::max(1, static_cast<int>(std::ceil((maxX - minX) / cellSize)));
    rows = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / cellSize)));
    cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (const Entry& entry : entries) {
        include(entry);
    }
}

void ModelGrid::move(const Entry& entry)
{
    const auto found = cellOf.find(entry.id);
    if (found == cellOf.end()) {
        return;
    }
    std::vector<unsigned int>& cell = cells[static_cast<size_t>(found->second)];
    // Must come before include, which overwrites the cellOf record that led to this cell.
    cell.erase(std::find(cell.begin(), cell.end(), entry.id));
    include(entry);
}

std::vector<unsigned int> ModelGrid::near(float fromX, float fromZ, float toX, float toZ) const
{
    std::vector<unsigned int> ids = unbounded;
    // An inverted rectangle means no cell is wanted; unbounded was already sorted by build.
    if (cells.empty() || fromX > toX || fromZ > toZ) {
        return ids;
    }
    const int lastColumn = column(toX);
    const int lastRow = row(toZ);
    for (int r = row(fromZ); r <= lastRow; r++) {
        for (int c = column(fromX); c <= lastColumn; c++) {
            const std::vector<unsigned int>& cell = cells[static_cast<size_t>(r * columns + c)];
            ids.insert(ids.end(), cell.begin(), cell.end());
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

float ModelGrid::lowestCentre() const
{
    return lowest;
}

float ModelGrid::highestCentre() const
{
    return highest;
}

float ModelGrid::largestRadius() const
{
    return largest;
}

namespace {

// Clamped in float first: a coordinate far beyond the edge must not overflow the conversion.
int cellIndex(float at, int count)
{
    // With 10 columns, 12.7 gives 9 and -3 gives 0; NaN fails the comparison and also gives 0.
    return at > 0.0f ? static_cast<int>(std::min(at, static_cast<float>(count - 1))) : 0;
}

} // namespace

int ModelGrid::column(float x) const
{
    return cellIndex((x - minX) / cellSize, columns);
}

int ModelGrid::row(float z) const
{
    return cellIndex((z - minZ) / cellSize, rows);
}

void ModelGrid::include(const Entry& entry)
{
    const int cell = row(entry.centre.z) * columns + column(entry.centre.x);
    cells[static_cast<size_t>(cell)].push_back(entry.id);
    cellOf[entry.id] = cell;
    // These limits only widen until the next build, so after moves they may exceed the current
    // extremes but still enclose them.
    lowest = std::min(lowest, entry.centre.y);
    highest = std::max(highest, entry.centre.y);
    largest = std::max(largest, entry.radius);
}

} // namespace vorel_game
