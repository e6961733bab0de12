// The back ends' seam, input: what each back end adds to the shared GLFW mouse input, and the
// calls by which its own event sources (GLFW's keys on the desktop; the page's keys by position,
// wheel and touches in the browser) hand their events to the input module.
#ifndef ORVANE_BACKEND_INPUT_H
#define ORVANE_BACKEND_INPUT_H

#include "PlatformOnly.h"
#include "modules/Gamepads.h"
#include "raylib.h"

namespace orvane_platform {

// Just before a poll applies the input queues: what the back end derives over time (the
// browser's touch gestures: a long press, a tap's position shown for a frame first).
void pollBackendInput();
// Gamepad `index` (0..3) as it is now: left as zeroed when none is there.
void readBackendGamepad(int index, GamepadReading* reading);

// What the back ends call when their own event sources report, so that each source has one
// handler and no back end replaces another file's callbacks (Input.cpp):
// the wheel turned by this many notches, upwards positive, fractions allowed (Input.cpp);
void wheelScrolled(double notches);
// the key at this place on the keyboard (a GLFW key code) went down or up (Input.cpp).
void keyChanged(int key, bool down, bool repeat);
// What the browser makes of the fingers on the canvas: a button change at a point, the cursor
// moved (window coordinates), and every key and button let go when the page loses the focus.
void queueMouseButton(int button, bool down, Vector2 at);
void moveCursor(Vector2 to);
void releaseEverything();
// What arrived since the last poll, taken as if that poll had come only now: each key and button
// the poll left unchanged may take one change, and the cursor moves unless a button change
// placed it. The browser calls it as an animation frame starts, before the frame's first step.
void takeLateArrivals();

} // namespace orvane_platform

#endif
