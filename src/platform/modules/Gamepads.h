// Gamepads as the input module keeps them: what a back end reads from a pad each poll, and the
// poll that takes it.
#ifndef ORVANE_MODULES_GAMEPADS_H
#define ORVANE_MODULES_GAMEPADS_H

#include "PlatformOnly.h"

namespace orvane_platform {

// What a back end read from one pad this poll, in raylib's button and axis numbers, unchecked.
struct GamepadReading {
    static const int padCount = 4;
    static const int buttonCount = 32;
    static const int axisCount = 8;
    static const int nameBytes = 64;
    bool present;
    char name[nameBytes];
    bool buttons[buttonCount];
    float axes[axisCount];
    int axesReported; // what GetGamepadAxisCount answers
};

// Every pad's previous state becomes the last poll's and the back end is read again.
void pollGamepads();
// No pad, nothing pressed (InitWindow, CloseWindow).
void resetGamepads();

} // namespace orvane_platform

#endif
