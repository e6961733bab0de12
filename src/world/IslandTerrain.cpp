#include "world/IslandTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vorel_game {

Vector3 IslandTerrain::meshSize(int islandKind)
{
    switch (islandKind) {
    case 0: return Vector3{64.0f, -4.0f, 64.0f};
    case 1: return Vector3{128.0f, -4.0f, 128.0f};
    case 2: return Vector3{256.0f, -4.0f, 256.0f};
    default: return Vector3{1.0f, 1.0f, 1.0f};
    }
}

IslandTerrain::IslandTerrain(Image heights, Vector3 meshSize) : columns(0), rows(0), step{0.0f, 0.0f, 0.0f}, grey()
{
    if (heights.data == nullptr || heights.width < 2 || heights.height < 2) {
        return;
    }
    Color* pixels = GetImageData(heights);
    if (pixels == nullptr) {
        return;
    }
    columns = heights.width;
    rows = heights.height;
    // The mesh spaces its samples by size / pixels (not size / (pixels - 1)) and averages the
    // three channels in whole grey levels.
    step =
        Vector3{meshSize.x / static_cast<float>(columns), meshSize.y / 255.0f, meshSize.z / static_cast<float>(rows)};
    const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    grey.resize(count);
    for (std::size_t i = 0; i < count; i++) {
        grey[i] = static_cast<unsigned char>((pixels[i].r + pixels[i].g + pixels[i].b) / 3);
    }
    std::free(pixels);
}

Vector3 IslandTerrain::getModelOffset() const
{
    // The reflected mesh spans minus its extent from the origin, so the origin sits half an
    // extent past the centre on both axes.
    const Vector2 half = getHalfExtent();
    return Vector3{half.x, 0.0f, half.y};
}

Vector2 IslandTerrain::getHalfExtent() const
{
    if (grey.empty()) {
        return Vector2{0.0f, 0.0f};
    }
    return Vector2{static_cast<float>(columns - 1) * step.x * 0.5f, static_cast<float>(rows - 1) * step.z * 0.5f};
}

ModelTransform IslandTerrain::placedAt(Vector2 mapPoint) const
{
    const Vector3 offset = getModelOffset();
    ModelTransform transform;
    transform.position = Vector3{mapPoint.x + offset.x, 0.0f, mapPoint.y + offset.z};
    transform.rotation = Quaternion{0.0f, 0.0f, 0.0f, 0.0f};
    transform.scale = Vector3{1.0f, 1.0f, 1.0f};
    return transform;
}

float IslandTerrain::heightAt(Vector2 fromMapPoint) const
{
    if (grey.empty()) {
        return 0.0f;
    }
    // The reflection maps the sample (i, j) to half extent minus i * step from the map point.
    const Vector2 half = getHalfExtent();
    const float u = (half.x - fromMapPoint.x) / step.x;
    const float v = (half.y - fromMapPoint.y) / step.z;
    const float lastColumn = static_cast<float>(columns - 1);
    const float lastRow = static_cast<float>(rows - 1);
    if (!(u >= 0.0f && u <= lastColumn && v >= 0.0f && v <= lastRow)) {
        return 0.0f;
    }
    const int i = std::min(static_cast<int>(u), columns - 2);
    const int j = std::min(static_cast<int>(v), rows - 2);
    const float s = u - static_cast<float>(i);
    const float t = v - static_cast<float>(j);
    const auto at = [this](int x, int z) {
        return static_cast<float>(
            grey[static_cast<std::size_t>(z) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)]);
    };
    // The mesh cuts each cell along the diagonal from (i, j + 1) to (i + 1, j) and is flat on
    // either triangle: the same four samples as a bilinear patch, but this is what is drawn.
    const float level = s + t <= 1.0f ? at(i, j) + s * (at(i + 1, j) - at(i, j)) + t * (at(i, j + 1) - at(i, j))
                                      : at(i + 1, j + 1) + (1.0f - s) * (at(i, j + 1) - at(i + 1, j + 1)) +
                                            (1.0f - t) * (at(i + 1, j) - at(i + 1, j + 1));
    // The reflection turns the mesh's heights over too.
    return -level * step.y;
}

} // namespace vorel_game
