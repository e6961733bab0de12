// Keyboard and mouse, sampled once per frame in EndDrawing's poll as raylib
// does, plus the scripted input the tests feed in place of GLFW events.
#include "PlatformInternal.h"
#include "platform_testing.h"

#include <cstdio>
#include <cstring>

namespace orvane_platform {
namespace {

InputState inputState = {};

// What the script says; copied into the current state at each poll.
struct ScriptState {
    bool enabled;
    char key[InputState::keyCount];
    char appliedKey[InputState::keyCount];
    char button[InputState::buttonCount];
    Vector2 position;
    bool positionPending;
    int wheel;
    bool wheelPending;
};

ScriptState script = {};

void takeScreenshot()
{
    WindowState &w = window();
    char name[32];
    snprintf(name, sizeof(name), "screenshot%03i.png", w.screenshotCounter++);
    TakeScreenshot(name);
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
            takeScreenshot();
            return;
        }
    }
    inputState.currentKey[key] = down ? 1 : 0;
}

void keyCallback(GLFWwindow *, int key, int, int action, int)
{
    if (script.enabled) return;
    applyKey(key, action != GLFW_RELEASE, action == GLFW_REPEAT);
}

void mouseButtonCallback(GLFWwindow *, int button, int action, int)
{
    if (script.enabled || button < 0 || button >= InputState::buttonCount) return;
    inputState.currentButton[button] = action == GLFW_PRESS ? 1 : 0;
}

void cursorPosCallback(GLFWwindow *, double x, double y)
{
    if (script.enabled) return;
    inputState.position = Vector2{ (float)x, (float)y };
}

void scrollCallback(GLFWwindow *, double, double yoffset)
{
    if (script.enabled) return;
    inputState.currentWheel = (int)yoffset;
}

void applyScript()
{
    for (int k = 0; k < InputState::keyCount; k++) {
        // Only transitions count as events, so a held key is one press.
        if (script.key[k] != script.appliedKey[k]) applyKey(k, script.key[k] != 0, false);
        script.appliedKey[k] = script.key[k];
    }
    memcpy(inputState.currentButton, script.button, sizeof(script.button));
    if (script.positionPending) {
        inputState.position = script.position;
        script.positionPending = false;
    }
    if (script.wheelPending) {
        inputState.currentWheel = script.wheel;
        script.wheelPending = false;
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
    memset(script.key, 0, sizeof(script.key));
    memset(script.appliedKey, 0, sizeof(script.appliedKey));
    memset(script.button, 0, sizeof(script.button));
    script.positionPending = false;
    script.wheelPending = false;
}

void installInputCallbacks(GLFWwindow *window)
{
    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetCursorPosCallback(window, cursorPosCallback);
    glfwSetScrollCallback(window, scrollCallback);
}

void pollInputEvents()
{
    memcpy(inputState.previousKey, inputState.currentKey, sizeof(inputState.currentKey));
    memcpy(inputState.previousButton, inputState.currentButton, sizeof(inputState.currentButton));
    inputState.previousWheel = inputState.currentWheel;
    inputState.currentWheel = 0;

    // Window events (close button, resize) still come from GLFW when scripted.
    if (window().window != nullptr) glfwPollEvents();
    if (script.enabled) applyScript();
}

} // namespace orvane_platform

using namespace orvane_platform;

static bool validKey(int key) { return key >= 0 && key < InputState::keyCount; }

static bool validButton(int button) { return button >= 0 && button < InputState::buttonCount; }

bool IsKeyPressed(int key)
{
    return validKey(key) && inputState.currentKey[key] && !inputState.previousKey[key];
}

bool IsKeyDown(int key) { return validKey(key) && inputState.currentKey[key]; }

bool IsKeyReleased(int key)
{
    return validKey(key) && !inputState.currentKey[key] && inputState.previousKey[key];
}

bool IsKeyUp(int key) { return !IsKeyDown(key); }

void SetExitKey(int key) { inputState.exitKey = key; }

bool IsMouseButtonPressed(int button)
{
    return validButton(button) && inputState.currentButton[button] && !inputState.previousButton[button];
}

bool IsMouseButtonDown(int button) { return validButton(button) && inputState.currentButton[button]; }

bool IsMouseButtonReleased(int button)
{
    return validButton(button) && !inputState.currentButton[button] && inputState.previousButton[button];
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

// The wheel is reported one poll late: the value delivered by the previous poll.
int GetMouseWheelMove(void) { return inputState.previousWheel; }

namespace platform_testing {

void setScriptedInput(bool enabled) { script.enabled = enabled; }

void scriptMousePosition(float x, float y)
{
    script.position = Vector2{ x, y };
    script.positionPending = true;
}

void scriptMouseButton(int button, bool down)
{
    if (validButton(button)) script.button[button] = down ? 1 : 0;
}

void scriptMouseWheel(int move)
{
    script.wheel = move;
    script.wheelPending = true;
}

void scriptKey(int key, bool down)
{
    if (validKey(key)) script.key[key] = down ? 1 : 0;
}

void pollInput() { pollInputEvents(); }

} // namespace platform_testing
