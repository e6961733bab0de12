// Gamepads, read once per frame in EndDrawing's poll, after the keyboard and mouse.
//
// Unlike keys, pads are sampled, not queued, as in raylib 3.0: the previous
// state is the last poll's, and a press and release between two polls is
// never seen. Each back end reports what its pad says in raylib's button and
// axis numbers; this file trusts none of it: an axis that is not a number
// reads 0, one out of range is clamped to [-1, 1], a count beyond what we
// keep is cut to it, and a name is cut to its buffer.
#include "modules/Gamepads.h"
#include "backend/Input.h"
#include "raylib.h"

#include <cmath>
#include <cstring>

namespace orvane_platform {
namespace {

struct GamepadState {
    bool available;
    char name[GamepadReading::nameBytes];
    char current[GamepadReading::buttonCount];
    char previous[GamepadReading::buttonCount];
    float axes[GamepadReading::axisCount];
    int axisCount;
};

GamepadState pads[GamepadReading::padCount] = {};
int lastButtonPressed = GAMEPAD_BUTTON_UNKNOWN;

float sanitisedAxis(float value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

void takeReading(GamepadState& pad, const GamepadReading& reading)
{
    pad.available = reading.present;
    if (!reading.present) {
        memset(pad.current, 0, sizeof(pad.current));
        memset(pad.axes, 0, sizeof(pad.axes));
        pad.axisCount = 0;
        pad.name[0] = '\0';
        return;
    }
    memcpy(pad.name, reading.name, sizeof(pad.name));
    pad.name[sizeof(pad.name) - 1] = '\0';
    for (int button = 0; button < GamepadReading::buttonCount; button++) {
        pad.current[button] = reading.buttons[button] ? 1 : 0;
        // Checked in button order, so the highest-numbered button down this frame wins.
        if (pad.current[button] && button != GAMEPAD_BUTTON_UNKNOWN)
            lastButtonPressed = button;
    }
    for (int axis = 0; axis < GamepadReading::axisCount; axis++)
        pad.axes[axis] = sanitisedAxis(reading.axes[axis]);
    pad.axisCount = reading.axesReported < 0                           ? 0
                    : reading.axesReported > GamepadReading::axisCount ? GamepadReading::axisCount
                                                                       : reading.axesReported;
}

const GamepadState* availablePad(int gamepad)
{
    if (gamepad < 0 || gamepad >= GamepadReading::padCount || !pads[gamepad].available)
        return nullptr;
    return &pads[gamepad];
}

bool validButton(int button)
{
    return button >= 0 && button < GamepadReading::buttonCount;
}

} // namespace

void pollGamepads()
{
    for (int index = 0; index < GamepadReading::padCount; index++) {
        GamepadState& pad = pads[index];
        memcpy(pad.previous, pad.current, sizeof(pad.current));
        GamepadReading reading = {};
        readBackendGamepad(index, &reading);
        takeReading(pad, reading);
    }
}

void resetGamepads()
{
    memset(pads, 0, sizeof(pads));
    lastButtonPressed = GAMEPAD_BUTTON_UNKNOWN;
}

} // namespace orvane_platform

using namespace orvane_platform;

bool IsGamepadAvailable(int gamepad)
{
    return availablePad(gamepad) != nullptr;
}

bool IsGamepadName(int gamepad, const char* name)
{
    const GamepadState* pad = availablePad(gamepad);
    return pad != nullptr && name != nullptr && strcmp(pad->name, name) == 0;
}

const char* GetGamepadName(int gamepad)
{
    const GamepadState* pad = availablePad(gamepad);
    return pad != nullptr ? pad->name : nullptr;
}

bool IsGamepadButtonPressed(int gamepad, int button)
{
    const GamepadState* pad = availablePad(gamepad);
    return pad != nullptr && validButton(button) && pad->current[button] && !pad->previous[button];
}

bool IsGamepadButtonDown(int gamepad, int button)
{
    const GamepadState* pad = availablePad(gamepad);
    return pad != nullptr && validButton(button) && pad->current[button];
}

bool IsGamepadButtonReleased(int gamepad, int button)
{
    const GamepadState* pad = availablePad(gamepad);
    return pad != nullptr && validButton(button) && !pad->current[button] && pad->previous[button];
}

// As in raylib 3.0: false for a pad that is not there, as for every other query.
bool IsGamepadButtonUp(int gamepad, int button)
{
    const GamepadState* pad = availablePad(gamepad);
    return pad != nullptr && validButton(button) && !pad->current[button];
}

int GetGamepadButtonPressed(void)
{
    return lastButtonPressed;
}

int GetGamepadAxisCount(int gamepad)
{
    const GamepadState* pad = availablePad(gamepad);
    return pad != nullptr ? pad->axisCount : 0;
}

float GetGamepadAxisMovement(int gamepad, int axis)
{
    const GamepadState* pad = availablePad(gamepad);
    if (pad == nullptr || axis < 0 || axis >= GamepadReading::axisCount)
        return 0.0f;
    return pad->axes[axis];
}
