#pragma once

#include "raylib.h"

namespace vorel_game {

// What the buttons follow: a point on the canvas and whether its press is held. Made from a mouse
// position it is the mouse with its left button; the focus makes one for the keys and gamepads.
class UiPointer {
public:
    // The mouse at this canvas position.
    UiPointer(Vector2 mousePosition);
    UiPointer(Vector2 position, bool down, bool pressed);

    Vector2 position;
    // Held this frame.
    bool down;
    // Went down this frame.
    bool pressed;
};

} // namespace vorel_game
