/*
 * Checks the letterbox arithmetic on plain numbers, without opening a window: the largest centred
 * square for a window size, then the mapping of window points into 64-unit canvas coordinates.
 * Both tests walk a table and print the window size on failure. The second passes the square from
 * fit on to toCanvas, so a wrong square can fail both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CanvasLetterbox.h"
#include "raylib.h"

using vorel_game::CanvasLetterbox;

namespace {

// The negative height makes raylib flip a render texture upright; expected y values below still
// grow downwards, so the mapping must use its magnitude.
const Rectangle canvasSource{0.0f, 0.0f, 64.0f, -64.0f};

struct FitCase {
    int width;
    int height;
    Rectangle expected;
};

TEST(CanvasLetterbox, FitsTheLargestCentredSquare)
{
    // Spare length is halved without rounding: 65x64 leaves 1, so x is 0.5.
    const std::vector<FitCase> cases = {
        {1024, 768, {128.0f, 0.0f, 768.0f, 768.0f}},
        {500, 900, {0.0f, 200.0f, 500.0f, 500.0f}},
        {64, 64, {0.0f, 0.0f, 64.0f, 64.0f}},
        {65, 64, {0.5f, 0.0f, 64.0f, 64.0f}},
        {0, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const Rectangle r = CanvasLetterbox::fit(c.width, c.height);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.width << "x" << c.height;
    }
}

struct MouseCase {
    int width;
    int height;
    Vector2 window;
    Vector2 expected;
};

TEST(CanvasLetterbox, MapsWindowPointsToCanvasPixels)
{
    // Matches no mapped result below, so only returning it unchanged passes the zero-area rows.
    const Vector2 previous{12.5f, 40.25f};
    // Points in the bars are not clamped: 768 / 64 = 12, so x 100 gives (100 - 128) / 12 = -2.33.
    const std::vector<MouseCase> cases = {
        {1024, 768, {128.0f, 0.0f}, {0.0f, 0.0f}},
        {1024, 768, {895.0f, 767.0f}, {63.916668f, 63.916668f}},
        {1024, 768, {100.0f, 10.0f}, {-2.3333333f, 0.8333333f}},
        {1024, 768, {1023.0f, 767.0f}, {74.583336f, 63.916668f}},
        {500, 900, {250.0f, 100.0f}, {32.0f, -12.8f}},
        // A minimised window has no area: the last position stays.
        {0, 0, {10.0f, 10.0f}, previous},
        {0, 768, {10.0f, 10.0f}, previous},
    };
    for (const auto& c : cases) {
        const Rectangle square = CanvasLetterbox::fit(c.width, c.height);
        const Vector2 m = CanvasLetterbox::toCanvas(c.window, square, canvasSource, previous);
        EXPECT_NEAR(m.x, c.expected.x, 1e-4f) << c.width << "x" << c.height << " at " << c.window.x;
        EXPECT_NEAR(m.y, c.expected.y, 1e-4f) << c.width << "x" << c.height << " at " << c.window.x;
    }
}

} // namespace
