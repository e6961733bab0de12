// Shared helpers for all test executables.
#ifndef ORVANE_TEST_SUPPORT_H
#define ORVANE_TEST_SUPPORT_H

#include "raylib.h"

#include <sys/types.h>

namespace orvane_test {

// Opens the process's one hidden 1024x768 GL window if it is not open:
// kept across InitWindow/CloseWindow pairs, frame pacing off, scripted input on.
void ensureWindow();

// Pixel (x, y) of an image in any 8-bit format, as RGBA.
Color pixelAt(const Image &image, int x, int y);

// Exact colour comparison for gtest messages.
bool sameColor(Color a, Color b);

// The id of a process that has ended (forked, exited at once and reaped): a stray temporary's
// writer that is gone. -1 when no process could be made.
pid_t endedProcessId();

} // namespace orvane_test

#endif
