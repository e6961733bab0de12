/*
 * Merges the gamepads into one set of buttons and axes by asking the pads in turn and stopping at
 * the first that answers. held builds on down and axis, so one pad's d-pad and another's stick can
 * both steer.
 */
#include "core/PadInput.h"

#include <cmath>

namespace vorel_game {

namespace {

const int padCount = 4;
// Worn sticks rest a little off centre.
const float deadZone = 0.25f;
const float heldTravel = 0.5f;

} // namespace

PadInput::~PadInput() = default;

bool PadInput::pressed(int button)
{
    for (int pad = 0; pad < padCount; ++pad) {
        if (IsGamepadButtonPressed(pad, button)) {
            return true;
        }
    }
    return false;
}

bool PadInput::down(int button)
{
    for (int pad = 0; pad < padCount; ++pad) {
        if (IsGamepadButtonDown(pad, button)) {
            return true;
        }
    }
    return false;
}

// The value comes back as read, not rescaled from the dead zone's edge: with pad 0 at 0.1 and pad
// 1 at -0.6 the result is -0.6.
float PadInput::axis(int axis)
{
    for (int pad = 0; pad < padCount; ++pad) {
        const float value = GetGamepadAxisMovement(pad, axis);
        if (std::fabs(value) > deadZone) {
            return value;
        }
    }
    return 0.0f;
}

bool PadInput::held(Direction direction)
{
    switch (direction) {
    // raylib's vertical stick axis is negative upwards, hence the minus here. A push of 0.4 passes
    // the dead zone but does not count as held.
    case Direction::up: return down(GAMEPAD_BUTTON_LEFT_FACE_UP) || axis(GAMEPAD_AXIS_LEFT_Y) < -heldTravel;
    case Direction::right: return down(GAMEPAD_BUTTON_LEFT_FACE_RIGHT) || axis(GAMEPAD_AXIS_LEFT_X) > heldTravel;
    case Direction::down: return down(GAMEPAD_BUTTON_LEFT_FACE_DOWN) || axis(GAMEPAD_AXIS_LEFT_Y) > heldTravel;
    case Direction::left: return down(GAMEPAD_BUTTON_LEFT_FACE_LEFT) || axis(GAMEPAD_AXIS_LEFT_X) < -heldTravel;
    }
    return false;
}

} // namespace vorel_game
