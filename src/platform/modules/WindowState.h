// The window's state, which the core module (Core.cpp) keeps and the other modules read.
#ifndef ORVANE_WINDOW_STATE_H
#define ORVANE_WINDOW_STATE_H

#include "PlatformOnly.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace orvane_platform {

struct WindowState {
    GLFWwindow* window;
    bool ready; // between a successful InitWindow and CloseWindow
    // Set only by the tests' library (testing/KeptWindow.cpp): CloseWindow keeps the window and
    // the next InitWindow hands it to this instead of opening another, one window per process.
    void (*reuseKeptWindow)(int width, int height, const char* title);
    bool minimized;
    bool resized;
    bool cursorHidden;
    unsigned int flags;
    int screenWidth;
    int screenHeight;
    int screenshotCounter;
    bool screenshotPending; // F12: taken from the next frame before it is presented
};

WindowState& window();

// The frame clock, in seconds since InitWindow: GLFW's, or the tests' fake one.
double frameClockNow();
// With the tests' fake clock, a sleep to `deadline` moves that clock there at once (and lets the
// test act as if during the sleep): true. false with the real clock, which must really be slept on.
bool fakeSleepUntil(double deadline);

} // namespace orvane_platform

#endif
