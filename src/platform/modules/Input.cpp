// Keyboard and mouse, updated once per frame in EndDrawing's poll, plus the
// scripted input the tests feed in place of GLFW events.
//
// No press, release or wheel step is lost, unlike plain per-frame sampling:
// every key and button queues its changes, and each poll applies at most one
// change per key or button, so a press and release inside one frame show as a
// press in the next frame and a release in the frame after. A button change
// keeps the cursor position it happened at, and the frame that applies it
// reports that position, so a quick flick clicks where it was pressed.
//
// Departure from raylib 3.0, for trackpads and one-button mice: the left
// button held with Alt or Shift acts as the middle button, and with Ctrl (the
// macOS habit) as the right button, until it is released. Most Linux window
// managers take Alt with a left drag to move the window; none takes Shift.
#include "backend/Input.h"
#include "backend/Window.h"
#include "formats/ReplacingFile.h"
#include "modules/Gamepads.h"
#include "modules/InputState.h"
#include "modules/ScreenRecorder.h"
#include "modules/WindowState.h"
#include "platform_testing.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace orvane_platform {
namespace {

InputState inputState = {};

// On: GLFW's events are ignored; the script's go through the same queues.
bool scripted = false;
// The last poll reported the position of a button change rather than the cursor's.
bool positionPlaced = false;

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
    if (down == queuedLevel(channel))
        return;
    unsigned char& queued = inputState.queued[channel];
    if (queued == InputState::maxQueuedChanges) {
        queued--;
    } else {
        queued++;
    }
}

// Alt, Shift or Ctrl held as the left button goes down decides what it stands for;
// its release lets go of that same button, whatever is held by then.
int actingButton(int button, bool down, int mods)
{
    if (button != MOUSE_LEFT_BUTTON)
        return button;
    if (down) {
        inputState.leftActsAs = (mods & (GLFW_MOD_ALT | GLFW_MOD_SHIFT)) ? MOUSE_MIDDLE_BUTTON
                                : (mods & GLFW_MOD_CONTROL)              ? MOUSE_RIGHT_BUTTON
                                                                         : MOUSE_LEFT_BUTTON;
    }
    return inputState.leftActsAs;
}

// Touchpads send fractions of a step; they add up until they make whole ones.
void addWheelSteps(double steps)
{
    inputState.wheelSteps += steps;
}

// Fractions that make a whole step in decimal (ten 0.1 steps) may fall just
// short of it in binary.
int takeWholeWheelSteps()
{
    const double nudge = inputState.wheelSteps > 0.0 ? 1e-9 : -1e-9;
    const double whole = std::trunc(inputState.wheelSteps + nudge);
    inputState.wheelSteps -= whole;
    return (int)whole;
}

// Shared by the back ends' keys and the script: the exit key, F12 and Ctrl+F12 act on press and
// never reach the key state, as in raylib.
void queueKey(int key, bool down, bool repeat)
{
    if (key < 0 || key >= InputState::keyCount)
        return;
    if (down && !repeat) {
        if (inputState.exitKey != 0 && key == inputState.exitKey) {
            if (window().window != nullptr)
                glfwSetWindowShouldClose(window().window, GLFW_TRUE);
            return;
        }
        if (key == KEY_F12 && (queuedLevel(KEY_LEFT_CONTROL) || queuedLevel(KEY_RIGHT_CONTROL))) {
            toggleScreenRecording();
            return;
        }
        if (key == KEY_F12) {
            // The browser hands a frame over when its callback returns and keeps no copy: the
            // shot is read from the next frame, before it is presented.
            window().screenshotPending = true;
            return;
        }
    }
    queueLevel(key, down);
}

void mouseButtonCallback(GLFWwindow*, int button, int action, int mods)
{
    if (scripted)
        return;
    const bool down = action == GLFW_PRESS;
    queueMouseButton(actingButton(button, down, mods), down, inputState.livePosition);
}

void cursorPosCallback(GLFWwindow*, double x, double y)
{
    if (scripted)
        return;
    moveCursor(Vector2{(float)x, (float)y});
}

void focusCallback(GLFWwindow*, int focused)
{
    // A window manager may draw a focused window's frame over it or not.
    requestPresent();
    if (scripted || focused)
        return;
    releaseEverything();
}

// One queued change per key and button becomes current, among the channels `open` lets change.
// The frame reports where the first button change applied happened, or else the cursor as it is.
template <typename Open>
void applyQueuedChanges(Open open)
{
    if (!positionPlaced)
        inputState.position = inputState.livePosition;
    for (int channel = 0; channel < InputState::channelCount; channel++) {
        unsigned char& queued = inputState.queued[channel];
        if (queued == 0 || !open(channel))
            continue;
        inputState.current[channel] = inputState.current[channel] ? 0 : 1;
        queued--;
        if (channel < InputState::firstButton)
            continue;
        Vector2* at = inputState.queuedAt[channel - InputState::firstButton];
        if (!positionPlaced)
            inputState.position = at[0];
        positionPlaced = true;
        memmove(at, at + 1, queued * sizeof(Vector2));
    }
}

} // namespace

InputState& input()
{
    return inputState;
}

void queueMouseButton(int button, bool down, Vector2 at)
{
    if (button < 0 || button >= InputState::buttonCount)
        return;
    const int channel = InputState::firstButton + button;
    const unsigned char before = inputState.queued[channel];
    queueLevel(channel, down);
    if (inputState.queued[channel] > before)
        inputState.queuedAt[button][before] = at;
}

void keyChanged(int key, bool down, bool repeat)
{
    if (scripted)
        return;
    queueKey(key, down, repeat);
}

void moveCursor(Vector2 to)
{
    inputState.livePosition = to;
}

// GLFW releases held keys itself when the window loses focus; this makes it
// so on every GLFW (the browser's too), and for the script.
void releaseEverything()
{
    for (int key = 0; key < InputState::keyCount; key++)
        queueLevel(key, false);
    for (int button = 0; button < InputState::buttonCount; button++) {
        queueMouseButton(button, false, inputState.livePosition);
    }
}

void wheelScrolled(double notches)
{
    if (scripted)
        return;
    addWheelSteps(notches);
}

void resetInput(int width, int height)
{
    const int exitKey = inputState.exitKey;
    inputState = InputState{};
    inputState.exitKey = exitKey;
    inputState.position = Vector2{width / 2.0f, height / 2.0f};
    inputState.livePosition = inputState.position;
    resetGamepads();
}

void installInputCallbacks(GLFWwindow* window)
{
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetCursorPosCallback(window, cursorPosCallback);
    glfwSetWindowFocusCallback(window, focusCallback);
}

void pollInputEvents()
{
    memcpy(inputState.previous, inputState.current, sizeof(inputState.current));
    inputState.previousWheel = inputState.currentWheel;

    // Window events (close button, resize) still come from GLFW when scripted.
    if (window().window != nullptr)
        glfwPollEvents();
    if (!scripted)
        pollBackendInput();
    positionPlaced = false;
    applyQueuedChanges([](int) { return true; });
    pollGamepads();
    inputState.currentWheel = takeWholeWheelSteps();
}

void takeLateArrivals()
{
    applyQueuedChanges([](int channel) { return inputState.current[channel] == inputState.previous[channel]; });
    inputState.currentWheel += takeWholeWheelSteps();
}

void takePendingScreenshot()
{
    WindowState& w = window();
    if (!w.screenshotPending)
        return;
    w.screenshotPending = false;
    // The next free name, even across runs: an earlier run's screenshots stay.
    std::string name;
    std::string reason;
    if (!createNextFree("screenshot%03i.png", &w.screenshotCounter, &name, &reason)) {
        reportExportFailure(ExportKind::screenshot, name.c_str(), reason);
        return;
    }
    if (saveScreenshot(name.c_str())) {
        onFileWritten(name.c_str(), "image/png");
    } else {
        unlink(name.c_str());
    }
}

} // namespace orvane_platform

using namespace orvane_platform;

static bool validKey(int key)
{
    return key >= 0 && key < InputState::keyCount;
}

static bool validButton(int button)
{
    return button >= 0 && button < InputState::buttonCount;
}

static bool isDown(int channel)
{
    return inputState.current[channel] != 0;
}

static bool isPressed(int channel)
{
    return inputState.current[channel] && !inputState.previous[channel];
}

static bool isReleased(int channel)
{
    return !inputState.current[channel] && inputState.previous[channel];
}

bool IsKeyPressed(int key)
{
    return validKey(key) && isPressed(key);
}

bool IsKeyDown(int key)
{
    return validKey(key) && isDown(key);
}

bool IsKeyReleased(int key)
{
    return validKey(key) && isReleased(key);
}

bool IsKeyUp(int key)
{
    return !IsKeyDown(key);
}

void SetExitKey(int key)
{
    inputState.exitKey = key;
}

bool IsMouseButtonPressed(int button)
{
    return validButton(button) && isPressed(InputState::firstButton + button);
}

bool IsMouseButtonDown(int button)
{
    return validButton(button) && isDown(InputState::firstButton + button);
}

bool IsMouseButtonReleased(int button)
{
    return validButton(button) && isReleased(InputState::firstButton + button);
}

bool IsMouseButtonUp(int button)
{
    return !IsMouseButtonDown(button);
}

Vector2 GetMousePosition(void)
{
    return inputState.position;
}

int GetMouseX(void)
{
    return (int)GetMousePosition().x;
}

int GetMouseY(void)
{
    return (int)GetMousePosition().y;
}

// The wheel is reported one poll late: the steps the previous poll collected.
int GetMouseWheelMove(void)
{
    return inputState.previousWheel;
}

namespace platform_testing {

void setScriptedInput(bool enabled)
{
    scripted = enabled;
}

void scriptMousePosition(float x, float y)
{
    moveCursor(Vector2{x, y});
}

void scriptMouseButton(int button, bool down, int modifiers)
{
    const int mods = ((modifiers & modifierAlt) ? GLFW_MOD_ALT : 0) |
                     ((modifiers & modifierControl) ? GLFW_MOD_CONTROL : 0) |
                     ((modifiers & modifierShift) ? GLFW_MOD_SHIFT : 0);
    queueMouseButton(actingButton(button, down, mods), down, inputState.livePosition);
}

void scriptMouseWheel(double steps)
{
    addWheelSteps(steps);
}

void scriptKey(int key, bool down)
{
    queueKey(key, down, false);
}

void scriptFocusLoss()
{
    requestPresent();
    releaseEverything();
}

void scriptExpose()
{
    requestPresent();
}

void pollInput()
{
    pollInputEvents();
}

} // namespace platform_testing
