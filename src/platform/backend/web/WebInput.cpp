// The browser's keys and touches, translated into the input queues GLFW's
// callbacks feed on the desktop.
//
// Keys go by their position on the keyboard (the event's `code`), as GLFW's
// key codes do on the desktop: a French layout's W key sends "z" and still
// speeds the carrier. Emscripten's GLFW goes by the letter, so the page's own
// key events are read instead.
//
// Touch on the canvas: a tap is a left click; a finger that moves more than a
// few canvas pixels drags with the middle button from where it went down; a
// finger held still for half a second holds the right button until it lifts;
// two fingers pinch the wheel. Emscripten's GLFW would read touches as left
// button presses, so its own touch listeners are taken off the canvas.
//
// Gamepads come from the page's Gamepad API in its standard layout. They are
// read here, not through Emscripten's helpers, which copy every button and
// axis a pad reports into fixed arrays of 64: a pad claiming more would write
// past them.
#include "backend/web/WebInput.h"
#include "backend/Input.h"
#include "modules/Gamepads.h"
#include "modules/WindowState.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

namespace orvane_platform {
namespace {

const char* const canvasSelector = "#canvas";

// ---- keys ------------------------------------------------------------------
struct NamedKey {
    const char* code;
    int key;
};

// Keys whose `code` is not a letter, a digit or a function key.
const NamedKey namedKeys[] = {
    {"Space", KEY_SPACE},
    {"Quote", KEY_APOSTROPHE},
    {"Comma", KEY_COMMA},
    {"Minus", KEY_MINUS},
    {"Period", KEY_PERIOD},
    {"Slash", KEY_SLASH},
    {"Semicolon", KEY_SEMICOLON},
    {"Equal", KEY_EQUAL},
    {"BracketLeft", KEY_LEFT_BRACKET},
    {"Backslash", KEY_BACKSLASH},
    {"BracketRight", KEY_RIGHT_BRACKET},
    {"Backquote", KEY_GRAVE},
    {"Escape", KEY_ESCAPE},
    {"Enter", KEY_ENTER},
    {"Tab", KEY_TAB},
    {"Backspace", KEY_BACKSPACE},
    {"Insert", KEY_INSERT},
    {"Delete", KEY_DELETE},
    {"ArrowRight", KEY_RIGHT},
    {"ArrowLeft", KEY_LEFT},
    {"ArrowDown", KEY_DOWN},
    {"ArrowUp", KEY_UP},
    {"PageUp", KEY_PAGE_UP},
    {"PageDown", KEY_PAGE_DOWN},
    {"Home", KEY_HOME},
    {"End", KEY_END},
    {"ShiftLeft", KEY_LEFT_SHIFT},
    {"ControlLeft", KEY_LEFT_CONTROL},
    {"AltLeft", KEY_LEFT_ALT},
    {"MetaLeft", KEY_LEFT_SUPER},
    {"ShiftRight", KEY_RIGHT_SHIFT},
    {"ControlRight", KEY_RIGHT_CONTROL},
    {"AltRight", KEY_RIGHT_ALT},
    {"MetaRight", KEY_RIGHT_SUPER},
};

// GLFW's key code for a DOM `code`, or -1.
int keyForCode(const char* code)
{
    if (strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0')
        return code[3];
    if (strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == '\0')
        return code[5];
    if (code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        char* end = nullptr;
        const long n = strtol(code + 1, &end, 10);
        if (*end == '\0' && n >= 1 && n <= 12)
            return KEY_F1 + (int)n - 1;
    }
    for (const NamedKey& named : namedKeys) {
        if (strcmp(code, named.code) == 0)
            return named.key;
    }
    return -1;
}

// The browser's own use of these keys gets in the way of the game's: F11 is the game's
// fullscreen, Alt alone opens a menu bar. Every other key keeps its default: Tab moves the focus
// to the page's buttons beside the game.
bool keepsDefaultAction(int key)
{
    return key != KEY_F11 && key != KEY_LEFT_ALT && key != KEY_RIGHT_ALT;
}

// One of the page's own controls has the focus (not the game's canvas): Enter and Space are its.
// clang-format off
EM_JS(int, pageControlFocused, (), {
    const focused = document.activeElement;
    return focused !== null && focused !== document.body && focused !== Module.canvas ? 1 : 0;
});
// clang-format on

// Tab is the page's, to move between the game and the buttons beside it, so the game never sees
// it here (its buttons have Q and E as well); Enter and Space pressed on a page control are that
// control's. Releases always come through, so nothing stays held.
EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*)
{
    const int key = keyForCode(event->code);
    if (key < 0)
        return EM_FALSE;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const bool pressesAControl = key == KEY_ENTER || key == KEY_KP_ENTER || key == KEY_SPACE;
    if (key == KEY_TAB || (down && pressesAControl && pageControlFocused()))
        return EM_FALSE;
    keyChanged(key, down, event->repeat != 0);
    return keepsDefaultAction(key) ? EM_FALSE : EM_TRUE;
}

// Keys held while the page loses the focus never send their release.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*)
{
    releaseEverything();
    return EM_FALSE;
}

// ---- touch -----------------------------------------------------------------
// How far a finger may wander, in canvas pixels, and still tap or hold.
const float slopCanvasPixels = 3.0f;
// How long a finger stays still before it holds the right button.
const double holdSeconds = 0.5;
// How far two fingers spread apart, in canvas pixels, for one wheel step.
const float canvasPixelsPerWheelStep = 6.0f;
// Where the cursor goes once the fingers lift: outside the canvas square, so no caption
// stays under where a finger was.
const Vector2 awayFromTheCanvas = {-1.0f, -1.0f};

enum class Gesture {
    none,     // no finger down
    pending,  // one finger, not yet a tap, a drag or a hold
    tapped,   // lifted in time: clicks once its position has been shown for a frame
    dragging, // the middle button, down where the finger went down
    holding,  // the right button, down until the finger lifts
    pinching, // two fingers: the wheel
    spent,    // a pinch lost a finger: nothing until every finger is up
};

struct TouchState {
    Gesture gesture;
    int finger;       // the first finger's identifier
    int otherFinger;  // the second's, while pinching
    Vector2 start;    // where the first finger went down
    Vector2 at;       // where it is
    double startTime; // seconds
    bool shown;       // a poll has reported the cursor at `start`
    float spread;     // the pinch's finger distance, window pixels
};

TouchState touch = {};

// One canvas pixel in window pixels: the game's square is the largest that fits.
float canvasPixel()
{
    const WindowState& w = window();
    const int side = w.screenWidth < w.screenHeight ? w.screenWidth : w.screenHeight;
    return side / 64.0f;
}

// A touch point in window coordinates (the canvas's own pixels, as GLFW's cursor).
Vector2 windowPoint(const EmscriptenTouchPoint& point)
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight);
    const WindowState& w = window();
    const double sx = cssWidth > 0.0 ? w.screenWidth / cssWidth : 1.0;
    const double sy = cssHeight > 0.0 ? w.screenHeight / cssHeight : 1.0;
    return Vector2{(float)(point.targetX * sx), (float)(point.targetY * sy)};
}

float distance(Vector2 a, Vector2 b)
{
    return hypotf(a.x - b.x, a.y - b.y);
}

const EmscriptenTouchPoint* findFinger(const EmscriptenTouchEvent* event, int id, bool changedOnly)
{
    for (int i = 0; i < event->numTouches; i++) {
        const EmscriptenTouchPoint& p = event->touches[i];
        if (p.identifier == id && (!changedOnly || p.isChanged))
            return &p;
    }
    return nullptr;
}

// Lets go of what a one-finger gesture holds and leaves the cursor off the canvas.
void endOneFinger(Gesture next)
{
    switch (touch.gesture) {
    case Gesture::dragging: queueMouseButton(MOUSE_MIDDLE_BUTTON, false, touch.at); break;
    case Gesture::holding: queueMouseButton(MOUSE_RIGHT_BUTTON, false, touch.at); break;
    default: break;
    }
    if (next != Gesture::tapped)
        moveCursor(awayFromTheCanvas);
    touch.gesture = next;
}

EM_BOOL onTouchStart(int, const EmscriptenTouchEvent* event, void*)
{
    for (int i = 0; i < event->numTouches; i++) {
        const EmscriptenTouchPoint& p = event->touches[i];
        if (!p.isChanged)
            continue;
        switch (touch.gesture) {
        case Gesture::none:
        case Gesture::tapped: // a new finger before the last tap was shown: that tap is dropped
            touch.gesture = Gesture::pending;
            touch.finger = p.identifier;
            touch.start = touch.at = windowPoint(p);
            touch.startTime = emscripten_get_now() / 1000.0;
            touch.shown = false;
            moveCursor(touch.start);
            break;
        case Gesture::pending:
        case Gesture::dragging:
        case Gesture::holding:
            endOneFinger(Gesture::pinching);
            touch.otherFinger = p.identifier;
            touch.spread = distance(touch.at, windowPoint(p));
            break;
        case Gesture::pinching:
        case Gesture::spent: break;
        }
    }
    return EM_TRUE;
}

EM_BOOL onTouchMove(int, const EmscriptenTouchEvent* event, void*)
{
    const EmscriptenTouchPoint* first = findFinger(event, touch.finger, true);
    if (first != nullptr)
        touch.at = windowPoint(*first);
    switch (touch.gesture) {
    case Gesture::pending:
        if (distance(touch.at, touch.start) > slopCanvasPixels * canvasPixel()) {
            queueMouseButton(MOUSE_MIDDLE_BUTTON, true, touch.start);
            touch.gesture = Gesture::dragging;
            moveCursor(touch.at);
        }
        break;
    case Gesture::dragging:
    case Gesture::holding: moveCursor(touch.at); break;
    case Gesture::pinching: {
        const EmscriptenTouchPoint* firstNow = findFinger(event, touch.finger, false);
        const EmscriptenTouchPoint* other = findFinger(event, touch.otherFinger, false);
        if (firstNow == nullptr || other == nullptr)
            break;
        const float spread = distance(windowPoint(*firstNow), windowPoint(*other));
        // Spreading the fingers zooms in, as the wheel turned away from the player does.
        wheelScrolled((spread - touch.spread) / (canvasPixelsPerWheelStep * canvasPixel()));
        touch.spread = spread;
        break;
    }
    default: break;
    }
    return EM_TRUE;
}

EM_BOOL onTouchEnd(int eventType, const EmscriptenTouchEvent* event, void*)
{
    // Only the fingers on the canvas: one holding a pad beside it is no part of the gesture.
    int stillDown = 0;
    for (int i = 0; i < event->numTouches; i++) {
        const EmscriptenTouchPoint& p = event->touches[i];
        stillDown += p.onTarget && !p.isChanged ? 1 : 0;
    }
    const bool firstLifted = findFinger(event, touch.finger, true) != nullptr;
    switch (touch.gesture) {
    case Gesture::pending:
        if (firstLifted)
            endOneFinger(eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL ? Gesture::none : Gesture::tapped);
        break;
    case Gesture::dragging:
    case Gesture::holding:
        if (firstLifted)
            endOneFinger(Gesture::none);
        break;
    case Gesture::pinching: touch.gesture = Gesture::spent; break;
    default: break;
    }
    if (stillDown == 0 && touch.gesture == Gesture::spent)
        endOneFinger(Gesture::none);
    return EM_TRUE;
}

} // namespace

void installWebInput()
{
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onBlur);
    // Emscripten's GLFW follows the keys for the modifiers it gives the mouse buttons, and cancels
    // Tab and Backspace as it does: its listener is replaced by one that only follows them.
    // clang-format off
    EM_ASM({
        window.removeEventListener('keydown', GLFW.onKeydown, true);
        GLFW.onKeydown = function(event) { GLFW.onKeyChanged(event.keyCode, 1); };
        window.addEventListener('keydown', GLFW.onKeydown, true);
        const canvas = Module.canvas;
        canvas.removeEventListener('touchstart', GLFW.onMouseButtonDown, true);
        canvas.removeEventListener('touchmove', GLFW.onMousemove, true);
        canvas.removeEventListener('touchend', GLFW.onMouseButtonUp, true);
        canvas.removeEventListener('touchcancel', GLFW.onMouseButtonUp, true);
    });
    // clang-format on
    emscripten_set_touchstart_callback(canvasSelector, nullptr, EM_TRUE, onTouchStart);
    emscripten_set_touchmove_callback(canvasSelector, nullptr, EM_TRUE, onTouchMove);
    emscripten_set_touchend_callback(canvasSelector, nullptr, EM_TRUE, onTouchEnd);
    emscripten_set_touchcancel_callback(canvasSelector, nullptr, EM_TRUE, onTouchEnd);
    touch = TouchState{};
}

void removeWebInput()
{
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(canvasSelector, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvasSelector, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvasSelector, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvasSelector, nullptr, EM_TRUE, nullptr);
}

// A finger still for long enough holds the right button; a tap clicks once the frame before
// has shown the cursor where the finger was, as a mouse resting there first would have.
void pollBackendInput()
{
    switch (touch.gesture) {
    case Gesture::pending:
        if (emscripten_get_now() / 1000.0 - touch.startTime >= holdSeconds) {
            queueMouseButton(MOUSE_RIGHT_BUTTON, true, touch.start);
            touch.gesture = Gesture::holding;
        }
        break;
    case Gesture::tapped:
        if (touch.shown) {
            queueMouseButton(MOUSE_LEFT_BUTTON, true, touch.start);
            queueMouseButton(MOUSE_LEFT_BUTTON, false, touch.start);
            endOneFinger(Gesture::none);
        }
        break;
    default: break;
    }
    touch.shown = true;
}

namespace {

// The standard layout's buttons (A, B, X, Y, bumpers, triggers, Back, Start, stick clicks, d-pad
// up, down, left, right, then the centre button) by raylib's names.
const int raylibButtonOfStandard[] = {
    GAMEPAD_BUTTON_RIGHT_FACE_DOWN, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, GAMEPAD_BUTTON_RIGHT_FACE_LEFT,
    GAMEPAD_BUTTON_RIGHT_FACE_UP,   GAMEPAD_BUTTON_LEFT_TRIGGER_1,   GAMEPAD_BUTTON_RIGHT_TRIGGER_1,
    GAMEPAD_BUTTON_LEFT_TRIGGER_2,  GAMEPAD_BUTTON_RIGHT_TRIGGER_2,  GAMEPAD_BUTTON_MIDDLE_LEFT,
    GAMEPAD_BUTTON_MIDDLE_RIGHT,    GAMEPAD_BUTTON_LEFT_THUMB,       GAMEPAD_BUTTON_RIGHT_THUMB,
    GAMEPAD_BUTTON_LEFT_FACE_UP,    GAMEPAD_BUTTON_LEFT_FACE_DOWN,   GAMEPAD_BUTTON_LEFT_FACE_LEFT,
    GAMEPAD_BUTTON_LEFT_FACE_RIGHT, GAMEPAD_BUTTON_MIDDLE,
};
const int standardButtonCount = sizeof(raylibButtonOfStandard) / sizeof(raylibButtonOfStandard[0]);
// The standard layout's axes: left stick x and y, right stick x and y (its triggers are buttons).
const int standardAxisCount = 4;

// Copies at most `buttonCount` pressed flags and `axisCount` axes of the page's pad `index`, and
// its id; the number of axes it reports, or -1 when no pad is connected there.
// clang-format off
EM_JS(int, readPageGamepad, (int index, int *buttons, int buttonCount, float *axes, int axisCount, char *name,
                             int nameBytes), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : null;
    const pad = pads && index < pads.length ? pads[index] : null;
    if (!pad || !pad.connected) return -1;
    const padButtons = pad.buttons || [];
    for (let i = 0; i < buttonCount && i < padButtons.length; i++) {
        const button = padButtons[i];
        HEAP32[(buttons >> 2) + i] = (button && typeof button == 'object') ? (button.pressed ? 1 : 0) : (button == 1 ? 1 : 0);
    }
    const padAxes = pad.axes || [];
    for (let i = 0; i < axisCount && i < padAxes.length; i++) HEAPF32[(axes >> 2) + i] = Number(padAxes[i]);
    stringToUTF8(String(pad.id), name, nameBytes);
    return Math.min(padAxes.length | 0, 1 << 16);
});
// clang-format on

} // namespace

// raylib 3.0's browser build put every axis on RIGHT_X (its switch lacked breaks), so no stick
// could be read there; here axes 0..3 are the two sticks, as on the desktop.
void readBackendGamepad(int index, GamepadReading* reading)
{
    int buttons[standardButtonCount] = {};
    float axes[standardAxisCount] = {};
    const int axesReported = readPageGamepad(index, buttons, standardButtonCount, axes, standardAxisCount,
                                             reading->name, sizeof(reading->name));
    if (axesReported < 0)
        return;
    reading->present = true;
    for (int button = 0; button < standardButtonCount; button++) {
        reading->buttons[raylibButtonOfStandard[button]] = buttons[button] != 0;
    }
    for (int axis = 0; axis < standardAxisCount; axis++)
        reading->axes[GAMEPAD_AXIS_LEFT_X + axis] = axes[axis];
    reading->axesReported = axesReported;
}

} // namespace orvane_platform
