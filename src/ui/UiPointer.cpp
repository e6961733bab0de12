/*
 * Reads raylib's left button once, at construction, so a pointer describes the frame it was made
 * in.
 */
#include "ui/UiPointer.h"

namespace vorel_game {

UiPointer::UiPointer(Vector2 mousePosition)
    : position(mousePosition),
      down(IsMouseButtonDown(MOUSE_LEFT_BUTTON)),
      pressed(IsMouseButtonPressed(MOUSE_LEFT_BUTTON))
{
}

UiPointer::UiPointer(Vector2 position, bool down, bool pressed) : position(position), down(down), pressed(pressed)
{
}

} // namespace vorel_game
