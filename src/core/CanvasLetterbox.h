#pragma once

#include "raylib.h"

namespace vorel_game {

// Where the square canvas sits in the window, and how window points map onto it.
class CanvasLetterbox {
public:
    virtual ~CanvasLetterbox();

    // The largest square centred in a window of the given size.
    static Rectangle fit(int windowWidth, int windowHeight);
    // A window point in canvas pixels (not snapped, not clamped) for a canvas drawn from
    // `source` into `destination`. A destination without area (a minimised window) maps
    // nothing, so the previous position is kept.
    static Vector2 toCanvas(Vector2 windowPoint, Rectangle destination, Rectangle source, Vector2 previous);
};

} // namespace vorel_game
