// Runs the real Game frame by frame in the shared hidden test window, with scripted input.
#pragma once

#include <memory>

#include "core/Game.h"
#include "platform_testing.h"
#include "raylib.h"
#include "support/TestSupport.h"

namespace orvane_test {

// What the player does during one frame: the mouse on a canvas point, the left button and Escape.
struct FrameInput {
    float x;
    float y;
    bool left;
    bool escape;
};

class GameDriver {
public:
    // The test window is 1024x768, so the canvas is the square (128, 0, 768, 768): 12 window pixels per canvas pixel.
    static Vector2 toWindow(float canvasX, float canvasY) { return Vector2{128.0f + 12.0f * canvasX, 12.0f * canvasY}; }

    void start()
    {
        ensureWindow();
        release(MOUSE_LEFT_BUTTON);
        game = std::make_shared<vorel_game::Game>();
        game->init();
    }

    void stop()
    {
        if (game) {
            game->shutdown();
            game.reset();
        }
        release(MOUSE_LEFT_BUTTON);
    }

    // The input becomes current at the poll before the update, as the loop's EndDrawing would make it.
    void frame(const FrameInput& input)
    {
        const Vector2 at = toWindow(input.x, input.y);
        platform_testing::scriptMousePosition(at.x, at.y);
        platform_testing::scriptMouseButton(MOUSE_LEFT_BUTTON, input.left);
        platform_testing::scriptKey(KEY_ESCAPE, input.escape);
        platform_testing::pollInput();
        game->update();
        game->draw();
    }

    // A click on a canvas point: rest on it, press, release.
    void click(float x, float y)
    {
        frame({x, y, false, false});
        frame({x, y, true, false});
        frame({x, y, false, false});
    }

    // Canvas pixel (x, y) after the last draw.
    Color canvasPixel(int x, int y) const
    {
        Image image = platform_testing::readRenderTexture(game->getCanvas());
        const Color c = pixelAt(image, x, y);
        UnloadImage(image);
        return c;
    }

    std::shared_ptr<vorel_game::Game> game;

private:
    static void release(int button)
    {
        platform_testing::scriptMouseButton(button, false);
        platform_testing::scriptKey(KEY_ESCAPE, false);
        platform_testing::pollInput();
        platform_testing::pollInput();
    }
};

} // namespace orvane_test
