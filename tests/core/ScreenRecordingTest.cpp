// Ctrl+F12 on the running game records its canvas as a GIF: three seconds give 90 frames, every
// second canvas the game drew, each exactly that canvas at 4x, with delays keeping real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameDriver.h"
#include "support/GifFrames.h"
#include "support/Recordings.h"

namespace {

using orvane_test::GameDriver;

// Pixels of a 4x frame that are not the canvas pixel under them.
int wrongPixels(const Image& canvas, const std::vector<unsigned char>& frame)
{
    int wrong = 0;
    for (int y = 0; y < 256; y++) {
        for (int x = 0; x < 256; x++) {
            const Color want = orvane_test::pixelAt(canvas, x / 4, y / 4);
            const unsigned char* got = &frame[(size_t(y) * 256 + x) * 4];
            wrong += got[0] != want.r || got[1] != want.g || got[2] != want.b;
        }
    }
    return wrong;
}

TEST(ScreenRecording, CtrlF12RecordsThreeSecondsOfTheCanvas)
{
    GameDriver driver;
    driver.start();
    // The title screen, whose background sways from frame to frame.
    const orvane_test::FrameInput still{-10.0f, 40.0f, false, false};
    for (int i = 0; i < 5; i++)
        driver.frame(still);

    const orvane_test::RecordingFolder folder;
    orvane_test::pressCtrlF12();
    std::vector<Image> canvases;
    for (int i = 0; i < 180; i++) {
        driver.frame(still);
        canvases.push_back(platform_testing::readRenderTexture(driver.game->getCanvas()));
    }
    orvane_test::pressCtrlF12();
    const std::vector<std::string> made = orvane_test::recordingsInWorkingDirectory();
    driver.stop();
    ASSERT_EQ(made.size(), 1u);

    orvane_test::GifFrames gif;
    ASSERT_TRUE(orvane_test::readGifFrames(made[0], &gif));
    EXPECT_EQ(gif.width, 256);
    EXPECT_EQ(gif.height, 256);
    EXPECT_TRUE(gif.loopsForever);
    ASSERT_EQ(gif.rgba.size(), 90u);
    int total = 0;
    for (size_t i = 0; i < gif.rgba.size(); i++) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_TRUE(gif.delays[i] == 3 || gif.delays[i] == 4) << gif.delays[i];
        total += gif.delays[i];
        EXPECT_EQ(wrongPixels(canvases[2 * i], gif.rgba[i]), 0);
    }
    EXPECT_EQ(total, 300) << "three seconds, in hundredths";
    bool sways = false;
    for (size_t i = 1; i < gif.rgba.size(); i++)
        sways = sways || gif.rgba[i] != gif.rgba[0];
    EXPECT_TRUE(sways) << "every frame the same: the clip would not show a recording of frames";

    for (Image& canvas : canvases)
        UnloadImage(canvas);
}

// Quitting while a clip records keeps the clip: closing the window ends and writes it.
TEST(ScreenRecording, QuittingWhileRecordingWritesTheClip)
{
    GameDriver driver;
    driver.start();
    const orvane_test::FrameInput still{-10.0f, 40.0f, false, false};
    const orvane_test::RecordingFolder folder;
    orvane_test::pressCtrlF12();
    for (int i = 0; i < 20; i++)
        driver.frame(still);
    driver.stop();
    const std::vector<std::string> made = orvane_test::recordingsInWorkingDirectory();
    ASSERT_EQ(made.size(), 1u);
    orvane_test::GifFrames gif;
    ASSERT_TRUE(orvane_test::readGifFrames(made[0], &gif));
    EXPECT_EQ(gif.rgba.size(), 10u);
}

} // namespace
