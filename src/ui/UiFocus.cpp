#include "ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "core/PadInput.h"

namespace vorel_game {

namespace {

// Where the keys' pointer rests while no button is focused: on none.
const Vector2 nowhere{-1000.0f, -1000.0f};
// Centres closer than this are one button (a rebuilt screen puts its buttons back where they were).
const float sameSpot = 0.01f;
// Beside the direction of a move, a pixel counts this many along it.
const float sidewaysWeight = 3.0f;

Vector2 centreOf(Rectangle area)
{
    return Vector2{area.x + area.width / 2.0f, area.y + area.height / 2.0f};
}

bool readsBefore(Rectangle a, Rectangle b)
{
    const Vector2 ca = centreOf(a);
    const Vector2 cb = centreOf(b);
    return ca.y != cb.y ? ca.y < cb.y : ca.x < cb.x;
}

bool pressKeyDown()
{
    return IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER) || IsKeyDown(KEY_SPACE) ||
           PadInput::down(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
}

bool pressKeyPressed()
{
    return IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER) || IsKeyPressed(KEY_SPACE) ||
           PadInput::pressed(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
}

bool anyMouseButtonPressed()
{
    return IsMouseButtonPressed(MOUSE_LEFT_BUTTON) || IsMouseButtonPressed(MOUSE_RIGHT_BUTTON) ||
           IsMouseButtonPressed(MOUSE_MIDDLE_BUTTON);
}

} // namespace

UiFocus::UiFocus()
    : offered(),
      targets(),
      arrowsToView(false),
      arrowsWereToView(false),
      padDirectionsToView(false),
      padDirectionsWereToView(false),
      keysInControl(false),
      focused(false),
      freshScreen(true),
      pressing(false),
      pressStarted(false),
      pendingMove(Move::none),
      focusCentre(nowhere),
      lastWindowMouse{0.0f, 0.0f},
      mouseSeen(false),
      stickHeld{},
      canvasMouse{0.0f, 0.0f}
{
}

UiFocus::~UiFocus() = default;

void UiFocus::beginFrame(Vector2 canvasMousePosition)
{
    canvasMouse = canvasMousePosition;
    targets.swap(offered);
    offered.clear();
    arrowsWereToView = arrowsToView;
    arrowsToView = false;
    padDirectionsWereToView = padDirectionsToView;
    padDirectionsToView = false;

    if (handsBackToMouse()) {
        keysInControl = false;
        pressing = false;
    }
    const Move move = readMove();
    const bool pressNow = pressKeyPressed();
    pressStarted = false;
    if (!keysInControl && (move != Move::none || pressNow)) {
        // The first key only shows where the focus is.
        keysInControl = true;
        takeFocus();
    } else if (keysInControl) {
        if (!focused || !isTarget(focusCentre)) {
            refocus();
        }
        // A move made before a new screen has offered its buttons waits for them.
        if (!focused) {
            pendingMove = move != Move::none ? move : pendingMove;
        } else {
            moveFocus(move != Move::none ? move : pendingMove);
            pendingMove = Move::none;
        }
        if (pressNow && focused) {
            pressing = true;
            pressStarted = true;
        }
    }
    if (!pressKeyDown()) {
        pressing = false;
    }
}

UiPointer UiFocus::getPointer() const
{
    if (!keysInControl) {
        return UiPointer(canvasMouse);
    }
    return UiPointer(focused ? focusCentre : nowhere, pressing, pressStarted);
}

void UiFocus::offer(Rectangle area)
{
    offered.push_back(area);
}

void UiFocus::leaveArrowsToView()
{
    arrowsToView = true;
}

void UiFocus::leavePadDirectionsToView()
{
    padDirectionsToView = true;
}

void UiFocus::forget()
{
    freshScreen = true;
    focused = false;
    pressing = false;
    pendingMove = Move::none;
    offered.clear();
}

bool UiFocus::isBackPressed()
{
    return IsKeyPressed(KEY_ESCAPE) || PadInput::pressed(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
}

bool UiFocus::isKeysInControl() const
{
    return keysInControl;
}

bool UiFocus::hasFocus() const
{
    return keysInControl && focused;
}

Vector2 UiFocus::getFocusCentre() const
{
    return focusCentre;
}

UiFocus::Move UiFocus::readMove()
{
    // The stick and the d-pad move the focus once per push, like a key.
    bool pushed[4] = {};
    const PadInput::Direction directions[4] = {PadInput::Direction::up, PadInput::Direction::right,
                                               PadInput::Direction::down, PadInput::Direction::left};
    for (int i = 0; i < 4; ++i) {
        const bool held = !padDirectionsWereToView && PadInput::held(directions[i]);
        pushed[i] = held && !stickHeld[i];
        stickHeld[i] = held;
    }
    // Q and E beside W/A/S/D for the left hand, and where Tab is the browser page's own.
    const bool shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
    if (IsKeyPressed(KEY_TAB)) {
        return shift ? Move::previous : Move::next;
    }
    if (IsKeyPressed(KEY_E)) {
        return Move::next;
    }
    if (IsKeyPressed(KEY_Q)) {
        return Move::previous;
    }
    if (PadInput::pressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_1)) {
        return Move::next;
    }
    if (PadInput::pressed(GAMEPAD_BUTTON_LEFT_TRIGGER_1)) {
        return Move::previous;
    }
    const bool arrows = !arrowsWereToView;
    if ((arrows && IsKeyPressed(KEY_UP)) || pushed[0]) {
        return Move::up;
    }
    if ((arrows && IsKeyPressed(KEY_RIGHT)) || pushed[1]) {
        return Move::right;
    }
    if ((arrows && IsKeyPressed(KEY_DOWN)) || pushed[2]) {
        return Move::down;
    }
    if ((arrows && IsKeyPressed(KEY_LEFT)) || pushed[3]) {
        return Move::left;
    }
    return Move::none;
}

bool UiFocus::handsBackToMouse()
{
    const Vector2 windowMouse = GetMousePosition();
    const bool moved = mouseSeen && (windowMouse.x != lastWindowMouse.x || windowMouse.y != lastWindowMouse.y);
    lastWindowMouse = windowMouse;
    mouseSeen = true;
    return moved || anyMouseButtonPressed();
}

// The keys take over: the button under the mouse, else the one focused before, else the first.
void UiFocus::takeFocus()
{
    for (const Rectangle& area : targets) {
        if (CheckCollisionPointRec(canvasMouse, area)) {
            focused = true;
            freshScreen = false;
            focusCentre = centreOf(area);
            return;
        }
    }
    refocus();
}

// On a new screen the first button in reading order; else the one nearest to where the focus
// was (its screen was rebuilt without it, or hid it).
void UiFocus::refocus()
{
    focused = !targets.empty();
    if (!focused) {
        return;
    }
    if (freshScreen) {
        freshScreen = false;
        focusCentre = centreOf(*std::min_element(targets.begin(), targets.end(), readsBefore));
        return;
    }
    const Vector2 near = focusCentre;
    auto distance = [near](Rectangle area) {
        const Vector2 c = centreOf(area);
        return (c.x - near.x) * (c.x - near.x) + (c.y - near.y) * (c.y - near.y);
    };
    focusCentre = centreOf(*std::min_element(
        targets.begin(), targets.end(), [&distance](Rectangle a, Rectangle b) { return distance(a) < distance(b); }));
}

// Arrows: of the buttons whose centres lie that way, the nearest, where a pixel off to the side
// counts as three along the way; none that way keeps the focus. Tab: the next in reading order,
// round to the first.
void UiFocus::moveFocus(Move move)
{
    if (!focused || move == Move::none) {
        return;
    }
    if (move == Move::next || move == Move::previous) {
        std::vector<Rectangle> order = targets;
        std::sort(order.begin(), order.end(), readsBefore);
        const int count = static_cast<int>(order.size());
        int at = 0;
        for (int i = 0; i < count; ++i) {
            const Vector2 c = centreOf(order[static_cast<std::size_t>(i)]);
            if (std::fabs(c.x - focusCentre.x) < sameSpot && std::fabs(c.y - focusCentre.y) < sameSpot) {
                at = i;
            }
        }
        const int step = move == Move::next ? 1 : count - 1;
        focusCentre = centreOf(order[static_cast<std::size_t>((at + step) % count)]);
        return;
    }
    const Vector2 along = move == Move::up      ? Vector2{0.0f, -1.0f}
                          : move == Move::right ? Vector2{1.0f, 0.0f}
                          : move == Move::down  ? Vector2{0.0f, 1.0f}
                                                : Vector2{-1.0f, 0.0f};
    float bestScore = 0.0f;
    bool found = false;
    Vector2 best = focusCentre;
    for (const Rectangle& area : targets) {
        const Vector2 c = centreOf(area);
        const float dx = c.x - focusCentre.x;
        const float dy = c.y - focusCentre.y;
        const float forward = dx * along.x + dy * along.y;
        const float sideways = std::fabs(dx * along.y - dy * along.x);
        if (forward < sameSpot) {
            continue;
        }
        const float score = forward * forward + sidewaysWeight * sidewaysWeight * sideways * sideways;
        if (!found || score < bestScore) {
            found = true;
            bestScore = score;
            best = c;
        }
    }
    focusCentre = best;
}

bool UiFocus::isTarget(Vector2 centre) const
{
    for (const Rectangle& area : targets) {
        const Vector2 c = centreOf(area);
        if (std::fabs(c.x - centre.x) < sameSpot && std::fabs(c.y - centre.y) < sameSpot) {
            return true;
        }
    }
    return false;
}

} // namespace vorel_game
