#pragma once

#include <vector>

#include "raylib.h"
#include "ui/UiPointer.h"

namespace vorel_game {

// The button the keys and gamepads are on, across every widget group of the screen. Once an
// arrow, Tab, Q, E, Enter, Space, the d-pad, the left stick, a bumper or A is used, the buttons follow
// a pointer resting on the focused button and pressed while Enter, Space or A is held, so a
// focused button looks, sounds and acts exactly as one under the mouse. Moving the mouse or
// pressing one of its buttons gives the buttons the mouse again.
//
// The buttons offer themselves while they update; the focus moves among what was offered in the
// frame before, so a move shows in the frame of the key press.
class UiFocus {
public:
    UiFocus();
    virtual ~UiFocus();

    // Once a frame, before the screens update; the mouse in canvas coordinates.
    void beginFrame(Vector2 canvasMouse);
    // What the buttons follow this frame.
    UiPointer getPointer() const;
    // A visible button's hit area, for the focus to move to.
    void offer(Rectangle area);
    // For the next frame the arrow keys are the view's (a camera, the map's panning), or the d-pad
    // and the left stick are (steering); Tab and the bumpers still move the focus. Said again
    // every frame it holds.
    void leaveArrowsToView();
    void leavePadDirectionsToView();
    // A new screen: its first button in reading order takes the focus.
    void forget();
    // Escape or the gamepad's B: back, wherever Escape leads back.
    static bool isBackPressed();
    // Whether the keys and gamepads have the buttons (and which one is focused).
    bool isKeysInControl() const;
    bool hasFocus() const;
    Vector2 getFocusCentre() const;

private:
    enum class Move { none, up, right, down, left, next, previous };

    Move readMove();
    bool handsBackToMouse();
    void takeFocus();
    void refocus();
    void moveFocus(Move move);
    bool isTarget(Vector2 centre) const;

    std::vector<Rectangle> offered;
    std::vector<Rectangle> targets;
    bool arrowsToView;
    bool arrowsWereToView;
    bool padDirectionsToView;
    bool padDirectionsWereToView;
    bool keysInControl;
    bool focused;
    bool freshScreen;
    bool pressing;
    bool pressStarted;
    Move pendingMove;
    Vector2 focusCentre;
    Vector2 lastWindowMouse;
    bool mouseSeen;
    bool stickHeld[4];
    Vector2 canvasMouse;
};

} // namespace vorel_game
