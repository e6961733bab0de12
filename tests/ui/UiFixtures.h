// Small solid-colour images written once per test process, and a 64x64 canvas to draw widgets into.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform_testing.h"
#include "raylib.h"
#include "support/TestSupport.h"

namespace orvane_test {

inline std::filesystem::path fixtureDirectory()
{
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orvane_ui_" + std::to_string(getpid()));
    return dir;
}

// The path of a w x h PNG of one colour, written on first use.
inline std::string solidImage(const std::string& name, int w, int h, Color color)
{
    std::filesystem::create_directories(fixtureDirectory());
    const std::string path = (fixtureDirectory() / (name + ".png")).string();
    if (!std::filesystem::exists(path)) {
        Image image = GenImageColor(w, h, color);
        ExportImage(image, path.c_str());
        UnloadImage(image);
    }
    return path;
}

// Removes the fixture images when the test program ends.
class FixtureCleanup : public ::testing::Environment {
public:
    void TearDown() override { std::filesystem::remove_all(fixtureDirectory()); }
};

inline ::testing::Environment* const fixtureCleanup = ::testing::AddGlobalTestEnvironment(new FixtureCleanup);

// Sets the left mouse button for the next widget updates, as a frame's input poll would.
inline void leftButton(bool down)
{
    platform_testing::scriptMouseButton(MOUSE_LEFT_BUTTON, down);
    platform_testing::pollInput();
}

// Where the buttons tests make sit (centred at (10, 10), 6x6), and a point well off them.
const Vector2 on{10.0f, 10.0f};
const Vector2 off{40.0f, 40.0f};
// Their four looks, one colour each: normal, hovered, active, hovered active.
const Color looks[4] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}};

// A push or toggle button (both are made of the four looks and a centre) of 6x6 looks in the
// colours above, its image files named after the prefix.
template <typename Button>
Button fourLookButton(const std::string& prefix, Vector2 centre)
{
    return Button(
        solidImage(prefix + "_normal", 6, 6, looks[0]), solidImage(prefix + "_hovered_normal", 6, 6, looks[1]),
        solidImage(prefix + "_active", 6, 6, looks[2]), solidImage(prefix + "_hovered_active", 6, 6, looks[3]), centre);
}

// The button tests' starting point: a window, and the left button up.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWindow();
        leftButton(false);
    }
};

// A 64x64 render target cleared to black before every drawing.
class TestCanvas {
public:
    TestCanvas() : target(LoadRenderTexture(64, 64)) {}
    ~TestCanvas()
    {
        if (picture.data != nullptr) {
            UnloadImage(picture);
        }
        UnloadRenderTexture(target);
    }
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    template <typename Draw>
    void draw(Draw drawing)
    {
        BeginTextureMode(target);
        ClearBackground(BLACK);
        drawing();
        EndTextureMode();
        if (picture.data != nullptr) {
            UnloadImage(picture);
        }
        picture = platform_testing::readRenderTexture(target);
    }

    Color at(int x, int y) const { return pixelAt(picture, x, y); }

    bool isBlack(int x, int y) const { return sameColor(at(x, y), BLACK); }

    // Whether any pixel of the rectangle (inclusive corners) differs from black.
    bool anyLit(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (!isBlack(x, y)) {
                    return true;
                }
            }
        }
        return false;
    }

    RenderTexture2D target;
    Image picture{};
};

} // namespace orvane_test
