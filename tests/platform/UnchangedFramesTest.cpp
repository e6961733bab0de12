#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform_testing.h"
#include "support/Recordings.h"
#include "support/TestSupport.h"

using orvane_test::pixelAt;
using orvane_test::sameColor;

namespace {

// A game's frame: a 4x4 canvas drawn with `mark` in its corner, then scaled into the window.
class UnchangedFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        canvas = LoadRenderTexture(4, 4);
        // Whatever the window showed before, it shows this frame from here on.
        platform_testing::scriptExpose();
        frame();
    }

    void TearDown() override { UnloadRenderTexture(canvas); }

    void frame(Color mark = RED)
    {
        BeginTextureMode(canvas);
        ClearBackground(DARKBLUE);
        DrawRectangle(0, 0, 2, 2, mark);
        EndTextureMode();
        BeginDrawing();
        ClearBackground(BLACK);
        DrawTexturePro(canvas.texture, Rectangle{0, 0, 4, -4}, Rectangle{0, 0, 64, 64}, Vector2{}, 0.0f, WHITE);
        EndDrawing();
    }

    // Frames presented while `run` runs.
    static long presentedDuring(const std::function<void()>& run)
    {
        const long before = platform_testing::presentedFrameCount();
        run();
        return platform_testing::presentedFrameCount() - before;
    }

    RenderTexture2D canvas = {};
};

TEST_F(UnchangedFrames, IdenticalFramesAreNotPresented)
{
    EXPECT_EQ(presentedDuring([&] {
                  for (int i = 0; i < 5; i++)
                      frame();
              }),
              0);
    EXPECT_EQ(presentedDuring([&] { frame(GREEN); }), 1) << "what the canvas samples changed";
    EXPECT_EQ(presentedDuring([&] { frame(GREEN); }), 0);

    Image screen = platform_testing::readScreen();
    EXPECT_TRUE(sameColor(pixelAt(screen, 8, 8), GREEN)) << "the window still shows the last frame";
    EXPECT_TRUE(sameColor(pixelAt(screen, 100, 100), BLACK));
    UnloadImage(screen);
}

TEST_F(UnchangedFrames, EveryChangeInTheWindowsPassIsPresented)
{
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"the clear", [] { ClearBackground(GRAY); }},
        {"a rectangle moved", [] { DrawRectangle(1, 0, 5, 5, RED); }},
        {"its colour", [] { DrawRectangle(0, 0, 5, 5, ORANGE); }},
    };
    const auto pass = [](const std::function<void()>& draw) {
        BeginDrawing();
        ClearBackground(BLACK);
        DrawRectangle(0, 0, 5, 5, RED);
        draw();
        EndDrawing();
    };
    pass([] {});
    for (const Case& c : cases) {
        EXPECT_EQ(presentedDuring([&] { pass(c.draw); }), 1) << c.name;
        EXPECT_EQ(presentedDuring([&] { pass([] {}); }), 1) << "back from " << c.name;
        EXPECT_EQ(presentedDuring([&] { pass([] {}); }), 0) << "after " << c.name;
    }
}

// A canvas drawn each frame without a clear: an opaque image over all of it forgets what was
// there (a screen's background), so identical frames skip; drawn over without one, what it shows
// depends on every earlier frame, and each is presented.
TEST_F(UnchangedFrames, ACanvasCoveredByAnOpaqueImageNeedsNoClear)
{
    Image pixels = GenImageColor(4, 4, DARKGREEN);
    const Texture2D background = LoadTextureFromImage(pixels);
    UnloadImage(pixels);
    const auto canvasFrame = [&](bool covered) {
        BeginTextureMode(canvas);
        if (covered)
            DrawTexture(background, 0, 0, WHITE);
        DrawRectangle(0, 0, 2, 2, Fade(RED, 0.5f));
        EndTextureMode();
        BeginDrawing();
        ClearBackground(BLACK);
        DrawTexturePro(canvas.texture, Rectangle{0, 0, 4, -4}, Rectangle{0, 0, 64, 64}, Vector2{}, 0.0f, WHITE);
        EndDrawing();
    };
    canvasFrame(true);
    EXPECT_EQ(presentedDuring([&] {
                  for (int i = 0; i < 3; i++)
                      canvasFrame(true);
              }),
              0);
    EXPECT_EQ(presentedDuring([&] {
                  for (int i = 0; i < 3; i++)
                      canvasFrame(false);
              }),
              3);
    UnloadTexture(background);
}

// Each thing that changes the window outside the game presents the next frame though it is the
// same as the last; the frame after is skipped again.
TEST_F(UnchangedFrames, EachWindowEventPresentsTheNextFrame)
{
    const orvane_test::RecordingFolder folder;
    struct Case {
        const char* name;
        std::function<void()> event;
        int presentedFrames;
    };
    const Case cases[] = {
        {"expose", [] { platform_testing::scriptExpose(); }, 1},
        {"focus change", [] { platform_testing::scriptFocusLoss(); }, 1},
        {"screenshot", [] { platform_testing::scriptKey(KEY_F12, true); }, 1},
        // A clip presents every frame it records: the two here.
        {"clip",
         [&] {
             orvane_test::pressCtrlF12();
             frame();
             frame();
             orvane_test::pressCtrlF12();
         },
         2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presentedDuring([&] {
                      c.event();
                      frame();
                  }),
                  c.presentedFrames)
            << c.name;
        platform_testing::scriptKey(KEY_F12, false);
        EXPECT_EQ(presentedDuring([&] { frame(); }), 0) << "after " << c.name;
    }
    EXPECT_TRUE(FileExists("screenshot000.png"));
    EXPECT_EQ(orvane_test::recordingsInWorkingDirectory().size(), 1u);
}

TEST_F(UnchangedFrames, AResizePresentsTheNextFrame)
{
    const int width = GetScreenWidth();
    const int height = GetScreenHeight();
    frame();
    SetWindowSize(width - 100, height);
    const auto waitForWidth = [](int wanted) {
        const double start = GetTime();
        while (GetScreenWidth() != wanted && GetTime() - start < 10.0)
            platform_testing::pollInput();
        return GetScreenWidth() == wanted;
    };
    ASSERT_TRUE(waitForWidth(width - 100)) << "the window system never resized the window";
    EXPECT_EQ(presentedDuring([&] { frame(); }), 1);
    EXPECT_EQ(presentedDuring([&] { frame(); }), 0);
    SetWindowSize(width, height);
    EXPECT_TRUE(waitForWidth(width));
}

// An expose after skipped frames draws the whole frame again, not only what changed.
TEST_F(UnchangedFrames, AnExposeAfterASkippedFrameRepaints)
{
    EXPECT_EQ(presentedDuring([&] { frame(); }), 0);
    platform_testing::scriptExpose();
    EXPECT_EQ(presentedDuring([&] { frame(); }), 1);
    Image screen = platform_testing::readScreen();
    EXPECT_TRUE(sameColor(pixelAt(screen, 8, 8), RED));
    EXPECT_TRUE(sameColor(pixelAt(screen, 40, 40), DARKBLUE));
    EXPECT_TRUE(sameColor(pixelAt(screen, 100, 100), BLACK));
    UnloadImage(screen);
}

// A read of the window mid-frame sees what was drawn so far, and that frame is presented.
TEST_F(UnchangedFrames, ReadingTheWindowDrawsWhatWasHeld)
{
    BeginDrawing();
    ClearBackground(BLACK);
    DrawTexturePro(canvas.texture, Rectangle{0, 0, 4, -4}, Rectangle{0, 0, 64, 64}, Vector2{}, 0.0f, WHITE);
    Image screen = platform_testing::readScreen();
    EXPECT_TRUE(sameColor(pixelAt(screen, 8, 8), RED));
    UnloadImage(screen);
    EXPECT_EQ(presentedDuring([] { EndDrawing(); }), 1);
}

} // namespace
