// The keyboard's and mouse's state, which the input module (Input.cpp) keeps.
#ifndef ORVANE_INPUT_STATE_H
#define ORVANE_INPUT_STATE_H

#include "PlatformOnly.h"
#include "raylib.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace orvane_platform {

struct InputState {
    static const int keyCount = 512;
    static const int buttonCount = 3;
    // Keys, then mouse buttons: one level array and one change queue serve both.
    static const int channelCount = keyCount + buttonCount;
    static const int firstButton = keyCount;
    // Bounds how many frames the game can trail behind a key that is hammered while a frame
    // takes long: eight presses with their releases.
    static const int maxQueuedChanges = 16;
    char current[channelCount];
    char previous[channelCount];
    // Changes that arrived but wait for later polls. Each flips the level, so a
    // channel's queue is fully described by its length.
    unsigned char queued[channelCount];
    // Where the cursor was at each queued button change, oldest first.
    Vector2 queuedAt[buttonCount][maxQueuedChanges];
    Vector2 position;     // what this frame reports
    Vector2 livePosition; // where the cursor is now
    int leftActsAs;       // the button a left press with Alt or Ctrl stands for, until its release
    double wheelSteps;    // arrived and not yet reported; fractions wait for more
    int currentWheel;
    int previousWheel;
    int exitKey;
};

InputState& input();

// Clears all input state; the mouse goes to the window centre.
void resetInput(int width, int height);
// Installs the GLFW input callbacks both back ends share on the window (keys are each back
// end's own: GLFW's on the desktop, the page's by position in the browser).
void installInputCallbacks(GLFWwindow* window);
// The once-per-frame input poll EndDrawing does.
void pollInputEvents();
// Takes the screenshot F12 asked for, if any, from the frame about to be presented.
void takePendingScreenshot();
// The framebuffer as a PNG (ExportImage, its failure reported as a screenshot's); true when written
// (Core.cpp).
bool saveScreenshot(const char* fileName);

} // namespace orvane_platform

#endif
