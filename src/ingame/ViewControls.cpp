/*
 * Turns the current keyboard and gamepad state into drag distances and zoom directions. Opposite
 * inputs are subtracted, so holding both cancels to 0, and nothing is remembered between calls, so
 * a view can ask in whatever order it likes.
 */
#include "ingame/ViewControls.h"

#include "core/PadInput.h"

namespace vorel_game {

namespace {

// An arrow held moves as a steady drag of two canvas pixels a frame; the stick up to three.
const float arrowTravel = 2.0f;
const float stickTravel = 3.0f;

float arrowAxis(int negative, int positive)
{
    return (IsKeyDown(positive) ? arrowTravel : 0.0f) - (IsKeyDown(negative) ? arrowTravel : 0.0f);
}

} // namespace

ViewControls::~ViewControls() = default;

Vector2 ViewControls::lookTravel()
{
    // Keys and stick add up instead of excluding each other: the right arrow held with an axis
    // value of 0.5 gives 2 + 3 * 0.5 = 3.5 pixels.
    return Vector2{arrowAxis(KEY_LEFT, KEY_RIGHT) + stickTravel * PadInput::axis(GAMEPAD_AXIS_RIGHT_X),
                   arrowAxis(KEY_UP, KEY_DOWN) + stickTravel * PadInput::axis(GAMEPAD_AXIS_RIGHT_Y)};
}

int ViewControls::zoomHeld()
{
    const bool in = IsKeyDown(KEY_EQUAL) || IsKeyDown(KEY_KP_ADD) || PadInput::down(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    const bool out =
        IsKeyDown(KEY_MINUS) || IsKeyDown(KEY_KP_SUBTRACT) || PadInput::down(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    return (in ? 1 : 0) - (out ? 1 : 0);
}

int ViewControls::zoomPressed()
{
    const bool in =
        IsKeyPressed(KEY_EQUAL) || IsKeyPressed(KEY_KP_ADD) || PadInput::pressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    const bool out =
        IsKeyPressed(KEY_MINUS) || IsKeyPressed(KEY_KP_SUBTRACT) || PadInput::pressed(GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    return (in ? 1 : 0) - (out ? 1 : 0);
}

} // namespace vorel_game
