// A recording ends by itself after a minute of frames, and only render textures drawn onto the
// window make frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_testing.h"
#include "support/GifFrames.h"
#include "support/Recordings.h"
#include "support/TestSupport.h"

namespace {

using orvane_test::recordingsInWorkingDirectory;

// One frame: the small target filled with a colour of the frame's number, drawn onto the window
// (with a plain texture beside it, which is no frame of the clip).
void drawFrame(RenderTexture2D target, Texture2D plain, int frame)
{
    BeginTextureMode(target);
    ClearBackground(Color{(unsigned char)frame, (unsigned char)(frame >> 8), 90, 255});
    EndTextureMode();
    BeginDrawing();
    ClearBackground(BLACK);
    DrawTexturePro(target.texture, Rectangle{0, 0, 4, -4}, Rectangle{0, 0, 64, 64}, Vector2{}, 0.0f, WHITE);
    DrawTexture(plain, 100, 0, WHITE);
    EndDrawing();
}

TEST(ScreenRecorder, StopsByItselfAfterAMinute)
{
    orvane_test::ensureWindow();
    RenderTexture2D target = LoadRenderTexture(4, 4);
    Image white = GenImageColor(8, 8, WHITE);
    Texture2D plain = LoadTextureFromImage(white);
    UnloadImage(white);
    const orvane_test::RecordingFolder folder;

    orvane_test::pressCtrlF12();
    int frame = 0;
    // 60 s at 60 frames a second: 1800 frames of the clip.
    for (; frame < 3600; frame++)
        drawFrame(target, plain, frame);
    const std::vector<std::string> made = recordingsInWorkingDirectory();
    ASSERT_EQ(made.size(), 1u) << "no recording written after a minute";
    // Recording is over: the next Ctrl+F12 starts a new one rather than ending this one.
    for (; frame < 3610; frame++)
        drawFrame(target, plain, frame);
    orvane_test::pressCtrlF12();
    EXPECT_EQ(recordingsInWorkingDirectory().size(), 1u);
    for (; frame < 3620; frame++)
        drawFrame(target, plain, frame);
    orvane_test::pressCtrlF12();
    EXPECT_EQ(recordingsInWorkingDirectory().size(), 2u);

    orvane_test::GifFrames gif;
    ASSERT_TRUE(orvane_test::readGifFrames(made[0], &gif));
    EXPECT_EQ(gif.width, 16);
    EXPECT_EQ(gif.height, 16);
    ASSERT_EQ(gif.rgba.size(), 1800u);
    int total = 0;
    for (int delay : gif.delays)
        total += delay;
    EXPECT_EQ(total, 6000) << "a minute, in hundredths";
    // Frame i is drawn frame 2i.
    for (size_t i : {size_t(0), size_t(1), size_t(1799)}) {
        EXPECT_EQ(gif.rgba[i][0], (unsigned char)(2 * i)) << "frame " << i;
        EXPECT_EQ(gif.rgba[i][1], (unsigned char)((2 * i) >> 8)) << "frame " << i;
    }
    UnloadTexture(plain);
    UnloadRenderTexture(target);
}

} // namespace
