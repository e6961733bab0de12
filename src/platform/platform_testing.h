// Test-only hooks into the platform layer. Game code never includes this;
// tests and benchmarks use it to run headless, repeatable and unpaced.
#ifndef PLATFORM_TESTING_H
#define PLATFORM_TESTING_H

#include "PlatformOnly.h"

#include "raylib.h"

#include <cstddef>

namespace platform_testing {

// false: EndDrawing never sleeps.
void setFramePacing(bool enabled);
// The pacer's clock replaced by a fake one (nullptr: the real one again). Its time stands still
// but for the pacer's sleeps: each moves it to the sleep's deadline at once and then calls
// `whileAsleep`, so input scripted there arrives while the game sleeps. GetTime reads it too.
void setFakeClock(void (*whileAsleep)(double from, double to));
// The next `count` frames run as the pacer runs frames it makes up when presenting fell behind:
// drawing into the window and the buffer swap are skipped, input is polled.
void makeUpFrames(int count);

// Frames swapped to the window since the process started (made-up frames are not, nor frames that
// would show what the window shows already).
long presentedFrameCount();
// Buffers the platform has allocated (glBufferData) since the process started.
long bufferAllocationCount();
// Draws since the process started whose source is opaque, so drawn without blending.
long unblendedDrawCount();
// Bytes of mesh buffers the GL driver holds now.
size_t meshBufferBytes();
// Uploads a mesh built by hand, as the GenMesh functions do theirs.
void uploadMesh(Mesh* mesh);

// Seeds what GetRandomValue draws from (srand), repeatable.
void seedRandom(unsigned int seed);

// On: GLFW's input events are ignored and only the script's count.
void setScriptedInput(bool enabled);

// Window coordinates; becomes current at the next poll that applies no button change.
void scriptMousePosition(float x, float y);

// Keys, buttons and the wheel arrive like GLFW events: queued, and applied by
// the polls that follow, one change per key or button and poll. A button
// change happens at the position scripted last; `modifiers` are the ones held.
const int modifierAlt = 1;
const int modifierControl = 2;
const int modifierShift = 4;
void scriptMouseButton(int button, bool down, int modifiers = 0);
void scriptKey(int key, bool down);
// Wheel steps, fractions allowed; reported one poll after the poll that takes them.
void scriptMouseWheel(double steps);
// The window losing focus: every held key and button is released, and the next frame is presented.
void scriptFocusLoss();
// The window uncovered (an expose): the next frame is presented.
void scriptExpose();

// A gamepad as GLFW 3.3 reports it through its mappings (GLFWgamepadstate: 15 buttons, A first,
// and 6 axes, triggers last), for the desktop back end's poll to read in place of joystick
// `index`. From the first call on, no real device is read; a pad never scripted is absent.
struct GlfwGamepadScript {
    bool present;
    const char* name;
    unsigned char buttons[15];
    float axes[6];
};
void scriptGlfwGamepad(int index, const GlfwGamepadScript& pad);

// The poll EndDrawing does, for tests that never call EndDrawing.
void pollInput();

// Upright RGBA8 copy of what was drawn; caller UnloadImage.
Image readRenderTexture(RenderTexture2D target);

// Default framebuffer, upright RGBA8.
Image readScreen();

// Tests: InitWindow/CloseWindow reuse one window per process.
void setKeepWindowOnClose(bool keep);

// Allocations of more than this many bytes fail as if memory ran out (0: no limit).
void limitAllocations(size_t bytes);

// Number of warning lines logged so far (printed or not), for fallback tests.
int warningCount();

// The audio device goes away as unplugged headphones do; noticed at the next UpdateMusicStream.
void loseAudioDevice();

} // namespace platform_testing

#endif // PLATFORM_TESTING_H
