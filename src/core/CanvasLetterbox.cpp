#include "core/CanvasLetterbox.h"

#include <algorithm>

namespace vorel_game {

CanvasLetterbox::~CanvasLetterbox() = default;

Rectangle CanvasLetterbox::fit(int windowWidth, int windowHeight)
{
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    const float m = std::min(w, h);
    return Rectangle{0.5f * w - 0.5f * m, 0.5f * h - 0.5f * m, m, m};
}

Vector2 CanvasLetterbox::toCanvas(Vector2 windowPoint, Rectangle destination, Rectangle source, Vector2 previous)
{
    const float m = destination.width;
    if (m <= 0.0f) {
        return previous;
    }
    // The source height is negative (the canvas is flipped upright), hence the sign change on y.
    const float sx = m / source.width;
    const float sy = m / source.height;
    return Vector2{(windowPoint.x - destination.x) / sx, (windowPoint.y - destination.y) / (-sy)};
}

} // namespace vorel_game
