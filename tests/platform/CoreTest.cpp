#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform_testing.h"
#include "support/TestSupport.h"

namespace {

class Core : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }
};

} // namespace

// Values lie within the bounds, given in either order, and a seed repeats its sequence.
TEST_F(Core, RandomValueStaysWithinItsBoundsAndRepeatsForASeed)
{
    struct Case {
        int min, max;
    } cases[] = {{0, 9}, {-5, 5}, {10, 3}, {7, 7}};
    for (const Case& c : cases) {
        const int lo = c.min < c.max ? c.min : c.max;
        const int hi = c.min < c.max ? c.max : c.min;
        std::vector<int> runs[2];
        for (std::vector<int>& got : runs) {
            platform_testing::seedRandom(1234);
            for (int i = 0; i < 20; i++)
                got.push_back(GetRandomValue(c.min, c.max));
        }
        EXPECT_EQ(runs[0], runs[1]) << c.min << ".." << c.max;
        for (int value : runs[0]) {
            EXPECT_GE(value, lo);
            EXPECT_LE(value, hi);
        }
    }
}

// Tests re-run InitWindow on the kept window; it must come back as new.
TEST_F(Core, InitWindowOnTheKeptWindowStartsAfresh)
{
    SetWindowSize(640, 480);
    // The new size may arrive some time after the call, so input is polled for up to 200 rounds of
    // 5 ms, about a second.
    for (int i = 0; i < 200 && GetScreenWidth() != 640; i++) {
        platform_testing::pollInput();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(GetScreenWidth(), 640);
    EXPECT_EQ(GetScreenHeight(), 480);

    CloseWindow();
    EXPECT_FALSE(IsWindowReady());
    EXPECT_TRUE(WindowShouldClose());
    orvane_test::ensureWindow();
    EXPECT_TRUE(IsWindowReady());
    EXPECT_FALSE(WindowShouldClose());
    // The window was 640 by 480 when closed, so this size shows that the old one was not carried
    // over.
    EXPECT_EQ(GetScreenWidth(), 1024);
    EXPECT_EQ(GetScreenHeight(), 768);
    EXPECT_NE(GetFontDefault().texture.id, 0u);
    // The fresh window is cleared to RAYWHITE.
    Image screen = platform_testing::readScreen();
    EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(screen, 10, 10), RAYWHITE));
    UnloadImage(screen);
}

// With pacing off a frame never waits for the 60 fps target.
TEST_F(Core, UnpacedFramesDoNotSleep)
{
    SetTargetFPS(5);
    const double start = GetTime();
    for (int i = 0; i < 3; i++) {
        BeginDrawing();
        EndDrawing();
    }
    // At 5 fps three paced frames would take 0.6 s, so finishing sooner shows that the target was
    // not waited for.
    EXPECT_LT(GetTime() - start, 0.2 * 3);
    EXPECT_GE(GetFrameTime(), 0.0f);
    SetTargetFPS(60);
}

TEST_F(Core, ScreenReadBackIsUpright)
{
    BeginDrawing();
    ClearBackground(BLACK);
    // Covers x 0 to 2 and y 0 to 1: (2, 1) is its last red pixel, and (3, 0) and (0, 2) lie just
    // outside.
    DrawRectangle(0, 0, 3, 2, RED);
    Image screen = platform_testing::readScreen();
    EXPECT_EQ(screen.width, GetScreenWidth());
    EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(screen, 2, 1), RED));
    EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(screen, 3, 0), BLACK));
    EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(screen, 0, 2), BLACK));
    UnloadImage(screen);
    EndDrawing();
}

TEST(Colors, FadeAndConversions)
{
    EXPECT_EQ(Fade(RED, 0.5f).a, 127);
    EXPECT_EQ(Fade(RED, 2.0f).a, 255);
    EXPECT_EQ(Fade(RED, -1.0f).a, 0);
    EXPECT_EQ(ColorToInt(Color{1, 2, 3, 4}), 0x01020304);
    EXPECT_TRUE(orvane_test::sameColor(GetColor(0x01020304), Color{1, 2, 3, 4}));
}

// An error inside the library is logged and returned to the caller, which decides: the platform
// never ends the process itself.
TEST(Logging, ErrorsAreLoggedAndTheCallerGoesOn)
{
    ::testing::internal::CaptureStdout();
    TraceLog(LOG_ERROR, "GL: %s", "a test error");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ERROR: GL: a test error\n");
}
