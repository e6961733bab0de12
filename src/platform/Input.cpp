// Keyboard and mouse, updated once per frame in EndDrawing's poll, plus the
// scripted input the tests feed in place of GLFW events.
//
// No press, release or wheel step is lost, unlike plain per-frame sampling:
// every key and button queues its changes, and each poll applies at most one
// change per key or button, so a press and release inside one frame show as a
// press in the next frame and a release in the frame after.
#include "PlatformInternal.h"
#include "ScreenRecorder.h"
#include "platform_testing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace orvane_platform {
namespace {

// Bounds how many frames the game can trail behind a key that is hammered
// while a frame takes long: eight presses with their releases.
const int maxQueuedChanges = 16;

InputState inputState = {};

// What the script says that only becomes current at the next poll; keys,
// buttons and the wheel go through the same queue as GLFW events.
struct ScriptState {
    bool enabled;
    Vector2 position;
    bool positionPending;
};

ScriptState script = {};

void takeScreenshot()
{
    WindowState &w = window();
    char name[32];
    snprintf(name, sizeof(name), "screenshot%03i.png", w.screenshotCounter++);
    TakeScreenshot(name);
}

// The level a channel has once everything queued for it is applied.
bool queuedLevel(int channel)
{
    return (inputState.current[channel] != 0) != ((inputState.queued[channel] & 1) != 0);
}

// Queues a new level for a key or button. A level it will have anyway (key
// repeat, GLFW's release after our own on focus loss) changes nothing. A full
// queue drops its last change together with this one: the level still ends
// right, so no key stays stuck.
void queueLevel(int channel, bool down)
{
    if (down == queuedLevel(channel)) return;
    unsigned char &queued = inputState.queued[channel];
    if (queued == maxQueuedChanges) {
        queued--;
    } else {
        queued++;
    }
}

// Shared by the GLFW callback and the script: the exit key and F12 act on
// press and never reach the key state, as in raylib.
void applyKey(int key, bool down, bool repeat)
{
    if (key < 0 || key >= InputState::keyCount) return;
    if (down && !repeat) {
        if (inputState.exitKey != 0 && key == inputState.exitKey) {
            if (window().window != nullptr) glfwSetWindowShouldClose(window().window, GLFW_TRUE);
            return;
        }
        if (key == KEY_F12) {
            if (queuedLevel(KEY_LEFT_CONTROL) || queuedLevel(KEY_RIGHT_CONTROL)) {
                toggleScreenRecording();
            } else {
                takeScreenshot();
            }
            return;
        }
    }
    queueLevel(key, down);
}

void applyMouseButton(int button, bool down)
{
    if (button < 0 || button >= InputState::buttonCount) return;
    queueLevel(InputState::firstButton + button, down);
}

// GLFW releases held keys itself when the window loses focus; this makes it
// so on every GLFW (the browser's too), and for the script.
void releaseEverything()
{
    for (int channel = 0; channel < InputState::channelCount; channel++) queueLevel(channel, false);
}

// Touchpads send fractions of a step; they add up until they make whole ones.
void addWheelSteps(double steps) { inputState.wheelSteps += steps; }

// Fractions that make a whole step in decimal (ten 0.1 steps) may fall just
// short of it in binary.
int takeWholeWheelSteps()
{
    const double nudge = inputState.wheelSteps > 0.0 ? 1e-9 : -1e-9;
    const double whole = std::trunc(inputState.wheelSteps + nudge);
    inputState.wheelSteps -= whole;
    return (int)whole;
}

void keyCallback(GLFWwindow *, int key, int, int action, int)
{
    if (script.enabled) return;
    applyKey(key, action != GLFW_RELEASE, action == GLFW_REPEAT);
}

void mouseButtonCallback(GLFWwindow *, int button, int action, int)
{
    if (script.enabled) return;
    applyMouseButton(button, action == GLFW_PRESS);
}

void cursorPosCallback(GLFWwindow *, double x, double y)
{
    if (script.enabled) return;
    inputState.position = Vector2{ (float)x, (float)y };
}

void scrollCallback(GLFWwindow *, double, double yoffset)
{
    if (script.enabled) return;
    addWheelSteps(yoffset);
}

void focusCallback(GLFWwindow *, int focused)
{
    if (script.enabled || focused) return;
    releaseEverything();
}

// One queued change per key and button becomes current.
void applyQueuedChanges()
{
    for (int channel = 0; channel < InputState::channelCount; channel++) {
        if (inputState.queued[channel] == 0) continue;
        inputState.current[channel] = inputState.current[channel] ? 0 : 1;
        inputState.queued[channel]--;
    }
}

} // namespace

InputState &input() { return inputState; }

void resetInput(int width, int height)
{
    const int exitKey = inputState.exitKey;
    inputState = InputState{};
    inputState.exitKey = exitKey;
    inputState.scale = Vector2{ 1.0f, 1.0f };
    inputState.position = Vector2{ width / 2.0f, height / 2.0f };
    script.positionPending = false;
}

void installInputCallbacks(GLFWwindow *window)
{
    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetCursorPosCallback(window, cursorPosCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetWindowFocusCallback(window, focusCallback);
}

void pollInputEvents()
{
    memcpy(inputState.previous, inputState.current, sizeof(inputState.current));
    inputState.previousWheel = inputState.currentWheel;

    // Window events (close button, resize) still come from GLFW when scripted.
    if (window().window != nullptr) glfwPollEvents();
    if (script.enabled && script.positionPending) {
        inputState.position = script.position;
        script.positionPending = false;
    }
    applyQueuedChanges();
    inputState.currentWheel = takeWholeWheelSteps();
}

} // namespace orvane_platform

using namespace orvane_platform;

static bool validKey(int key) { return key >= 0 && key < InputState::keyCount; }

static bool validButton(int button) { return button >= 0 && button < InputState::buttonCount; }

static bool isDown(int channel) { return inputState.current[channel] != 0; }

static bool isPressed(int channel) { return inputState.current[channel] && !inputState.previous[channel]; }

static bool isReleased(int channel) { return !inputState.current[channel] && inputState.previous[channel]; }

bool IsKeyPressed(int key) { return validKey(key) && isPressed(key); }

bool IsKeyDown(int key) { return validKey(key) && isDown(key); }

bool IsKeyReleased(int key) { return validKey(key) && isReleased(key); }

bool IsKeyUp(int key) { return !IsKeyDown(key); }

void SetExitKey(int key) { inputState.exitKey = key; }

bool IsMouseButtonPressed(int button)
{
    return validButton(button) && isPressed(InputState::firstButton + button);
}

bool IsMouseButtonDown(int button) { return validButton(button) && isDown(InputState::firstButton + button); }

bool IsMouseButtonReleased(int button)
{
    return validButton(button) && isReleased(InputState::firstButton + button);
}

bool IsMouseButtonUp(int button) { return !IsMouseButtonDown(button); }

Vector2 GetMousePosition(void)
{
    return Vector2{ (inputState.position.x + inputState.offset.x) * inputState.scale.x,
                    (inputState.position.y + inputState.offset.y) * inputState.scale.y };
}

int GetMouseX(void) { return (int)GetMousePosition().x; }

int GetMouseY(void) { return (int)GetMousePosition().y; }

void SetMousePosition(int x, int y)
{
    inputState.position = Vector2{ (float)x, (float)y };
    if (!script.enabled && window().window != nullptr) glfwSetCursorPos(window().window, x, y);
}

void SetMouseOffset(int offsetX, int offsetY) { inputState.offset = Vector2{ (float)offsetX, (float)offsetY }; }

void SetMouseScale(float scaleX, float scaleY) { inputState.scale = Vector2{ scaleX, scaleY }; }

// The wheel is reported one poll late: the steps the previous poll collected.
int GetMouseWheelMove(void) { return inputState.previousWheel; }

namespace platform_testing {

void setScriptedInput(bool enabled) { script.enabled = enabled; }

void scriptMousePosition(float x, float y)
{
    script.position = Vector2{ x, y };
    script.positionPending = true;
}

void scriptMouseButton(int button, bool down) { applyMouseButton(button, down); }

void scriptMouseWheel(double steps) { addWheelSteps(steps); }

void scriptKey(int key, bool down) { applyKey(key, down, false); }

void scriptFocusLoss() { releaseEverything(); }

void pollInput() { pollInputEvents(); }

} // namespace platform_testing
