/*
 * Turns actions on the canvas into scripted platform input and steps a Game through them. Setters
 * such as setKey() send a change and record it, but the game sees it only when frame() polls,
 * updates and draws. A press and its release therefore need a frame between them to be noticed.
 * The game exists from start() to stop(), and frame(), click() and pressEscape() must be called
 * within that span.
 */
#include "acceptance/ScriptedPlayer.h"

#include <cstdlib>

#include "platform_testing.h"
#include "support/TestSupport.h"

namespace orvane_acceptance {

namespace {

// releaseAll() lets go of these keys alone, so a test that holds another key has to release it
// itself.
const int scriptedKeys[] = {KEY_ESCAPE, KEY_W, KEY_A, KEY_S, KEY_D};

Rectangle canvasSquare(const vorel_game::Game* game)
{
    if (game != nullptr && game->getCanvasDestination().width > 0.0f) {
        return game->getCanvasDestination();
    }
    return Rectangle{128.0f, 0.0f, 768.0f, 768.0f};
}

} // namespace

Vector2 ScriptedPlayer::toWindow(Vector2 canvasPoint) const
{
    const Rectangle square = canvasSquare(game.get());
    const float scale = square.width / 64.0f;
    // One scale serves both axes because the area is square. With the fallback square it is 768 /
    // 64 = 12, so canvas point (5, 60) lands on window point (188, 720).
    return Vector2{square.x + scale * canvasPoint.x, square.y + scale * canvasPoint.y};
}

float ScriptedPlayer::canvasScale() const
{
    return canvasSquare(game.get()).width / 64.0f;
}

void ScriptedPlayer::openWindow()
{
    // llvmpipe's worker threads only cost time on a 64x64 canvas: rasterise on the calling thread
    // (unless whoever runs the tests chose otherwise).
    setenv("LP_NUM_THREADS", "0", 0);
    orvane_test::ensureWindow();
}

void ScriptedPlayer::resizeWindow(int width, int height)
{
    openWindow();
    SetWindowSize(width, height);
    // A resize takes effect only as window events are polled. The limit of 200 polls keeps a
    // window system that refuses the size from hanging the test.
    for (int poll = 0; poll < 200 && (GetScreenWidth() != width || GetScreenHeight() != height); ++poll) {
        platform_testing::pollInput();
    }
}

void ScriptedPlayer::start()
{
    openWindow();
    // Sent before the two polls, so that they take in these releases rather than the game's first
    // frame.
    releaseAll();
    // Two polls: nothing of an earlier test counts as pressed or released in the first frame.
    platform_testing::pollInput();
    platform_testing::pollInput();
    game = std::make_shared<vorel_game::Game>();
    game->init();
}

void ScriptedPlayer::stop()
{
    // Without a game only the input is released, so stop() may be called twice or before start().
    if (game) {
        game->shutdown();
        game.reset();
    }
    releaseAll();
}

void ScriptedPlayer::frame()
{
    platform_testing::scriptMousePosition(mousePosition.x, mousePosition.y);
    // The poll must come before update(), or the game would act on the previous frame's input.
    platform_testing::pollInput();
    game->update();
    game->draw();
}

// A button change happens where the cursor is when it is sent, so the cursor moves at once.
void ScriptedPlayer::moveTo(Vector2 windowPoint)
{
    mousePosition = windowPoint;
    platform_testing::scriptMousePosition(mousePosition.x, mousePosition.y);
}

void ScriptedPlayer::moveToCanvas(Vector2 canvasPoint)
{
    moveTo(toWindow(canvasPoint));
}

void ScriptedPlayer::setButton(int button, bool down)
{
    // `button` indexes an array of three, so it must be 0 to 2, raylib's left, right and middle.
    buttons[button] = down;
    platform_testing::scriptMouseButton(button, down);
}

void ScriptedPlayer::setKey(int key, bool down)
{
    if (down) {
        heldKeys.insert(key);
    } else {
        heldKeys.erase(key);
    }
    platform_testing::scriptKey(key, down);
}

void ScriptedPlayer::turnWheel(int move)
{
    platform_testing::scriptMouseWheel(move);
}

bool ScriptedPlayer::isButtonDown(int button) const
{
    return buttons[button];
}

bool ScriptedPlayer::isKeyDown(int key) const
{
    return heldKeys.count(key) != 0;
}

void ScriptedPlayer::releaseAll()
{
    for (int button = 0; button < 3; ++button) {
        setButton(button, false);
    }
    for (int key : scriptedKeys) {
        setKey(key, false);
    }
}

void ScriptedPlayer::click(Vector2 canvasPoint)
{
    // The first frame, with the button up, lets the game see the cursor resting there and makes
    // the press a fresh one even if the button was held before.
    moveToCanvas(canvasPoint);
    setButton(MOUSE_LEFT_BUTTON, false);
    frame();
    setButton(MOUSE_LEFT_BUTTON, true);
    frame();
    setButton(MOUSE_LEFT_BUTTON, false);
    frame();
}

void ScriptedPlayer::pressEscape()
{
    setKey(KEY_ESCAPE, true);
    frame();
    // The second frame shows the key as up, so that the next call counts as a new press.
    setKey(KEY_ESCAPE, false);
    frame();
}

} // namespace orvane_acceptance
