#pragma once

#include "raylib.h"

namespace vorel_game {

// What the keys and gamepads do to the in-game views besides the buttons, in the mouse's own
// terms so each view treats them as it treats the mouse: the arrow keys and the right stick look
// (orbit, aim, pan) as a drag would, + and - and the triggers zoom as the wheel would.
class ViewControls {
public:
    virtual ~ViewControls();

    // This frame's look, as canvas pixels a drag would have travelled (right and down positive).
    static Vector2 lookTravel();
    // Held zoom: 1 in (+, the right trigger), -1 out (-, the left trigger), else 0.
    static int zoomHeld();
    // A zoom press this frame, one step per press.
    static int zoomPressed();
};

} // namespace vorel_game
