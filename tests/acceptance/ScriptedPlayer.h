// Runs the real Game frame by frame as main() does, with every input scripted: the mouse anywhere
// in (or outside) the test window, the three buttons, the wheel and any key.
#ifndef ORVANE_SCRIPTED_PLAYER_H
#define ORVANE_SCRIPTED_PLAYER_H

#include <memory>
#include <set>

#include "core/Game.h"
#include "raylib.h"

namespace orvane_acceptance {

class ScriptedPlayer {
public:
    // Window point of a canvas point, through the letterbox square of the game's last update
    // (before any: the 1024x768 test window's square (128, 0, 768, 768)).
    Vector2 toWindow(Vector2 canvasPoint) const;
    // Window pixels per canvas pixel in that square.
    float canvasScale() const;
    // Resizes the test window and waits until the window system has done it.
    static void resizeWindow(int width, int height);

    // The process's one test window, opened on first use.
    static void openWindow();

    // A new Game, created shared and initialised, with nothing held down.
    void start();
    // Shuts the Game down and lets go of it.
    void stop();

    // One pass of the main loop: the input becomes current at the poll, then update and draw.
    void frame();

    void moveTo(Vector2 windowPoint);
    void moveToCanvas(Vector2 canvasPoint);
    void setButton(int button, bool down);
    void setKey(int key, bool down);
    void turnWheel(int move);
    bool isButtonDown(int button) const;
    bool isKeyDown(int key) const;
    Vector2 mouse() const { return mousePosition; }
    // Lets go of every button and key.
    void releaseAll();

    // Rest on the canvas point, press, release: three frames.
    void click(Vector2 canvasPoint);
    // Escape down for one frame and up for the next.
    void pressEscape();

    std::shared_ptr<vorel_game::Game> game;

private:
    Vector2 mousePosition{512.0f, 384.0f};
    bool buttons[3] = {false, false, false};
    std::set<int> heldKeys;
};

} // namespace orvane_acceptance

#endif
