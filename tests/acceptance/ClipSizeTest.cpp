// A minute's clip under way: the carrier at full speed, turning now and then, recorded with
// Ctrl+F12 until the clip ends by itself. Each frame after the first stores only what changed, so
// the clip is about a third of what whole frames would take (each canvas written as the first frame
// is: the clips of before), and every frame still decodes to the canvas of its frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "acceptance/ScratchFolder.h"
#include "acceptance/ScriptedPlayer.h"
#include "core/GameState.h"
#include "formats/GifWriter.h"
#include "platform_testing.h"
#include "support/GifFrames.h"
#include "support/Recordings.h"

namespace {

const int canvasBytes = 64 * 64 * 4;
const int gameFramesPerMinute = 3600;

// What the canvas takes written whole, as every frame of a clip was: a one-frame clip of it,
// less the file's header and trailer.
long wholeFrameBytes(const unsigned char* rgba)
{
    const std::string path = "whole-frame.gif";
    orvane_platform::GifWriter gif;
    std::string reason;
    if (!gif.begin(path, 64, 64, 4, &reason))
        return -1;
    gif.addFrame(rgba, 3);
    if (!gif.finish(&reason))
        return -1;
    const long bytes = static_cast<long>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    // "GIF89a", the screen descriptor, the loop block; the trailer.
    return bytes - (6 + 7 + 19) - 1;
}

} // namespace

TEST(ClipSize, AMinuteUnderWayIsAboutAThirdOfWholeFramesAndDecodesToTheCanvas)
{
    orvane_acceptance::ScratchFolder scratch("clip_size", true);
    orvane_acceptance::ScriptedPlayer player;
    player.start();
    player.game->setWorldSeed(35);
    player.game->setWorldSize(1);
    player.click(Vector2{16.0f, 50.0f}); // New
    player.click(Vector2{60.0f, 60.0f}); // Start
    for (int i = 0; i < 600 && player.game->getCurrentState() != vorel_game::GameStateIngame; i++)
        player.frame();
    ASSERT_EQ(player.game->getCurrentState(), vorel_game::GameStateIngame);
    player.moveTo(Vector2{40.0f, 384.0f});
    player.setKey(KEY_W, true);
    for (int i = 0; i < 120; i++)
        player.frame();

    std::vector<unsigned char> canvases;
    const std::string clip = (std::filesystem::current_path() / "clip.gif").string();
    {
        const orvane_test::RecordingFolder folder;
        orvane_test::pressCtrlF12();
        for (int i = 0; i < gameFramesPerMinute + 10; i++) {
            // A turn to port and one to starboard every ten seconds.
            const int second = i / 60 % 10;
            player.setKey(KEY_A, second == 3);
            player.setKey(KEY_D, second == 7);
            player.frame();
            if (i % 2 == 0 && i < gameFramesPerMinute) {
                Image canvas = platform_testing::readRenderTexture(player.game->getCanvas());
                const unsigned char* pixels = static_cast<const unsigned char*>(canvas.data);
                canvases.insert(canvases.end(), pixels, pixels + canvasBytes);
                UnloadImage(canvas);
            }
        }
        const std::vector<std::string> made = orvane_test::recordingsInWorkingDirectory();
        ASSERT_EQ(made.size(), 1u) << "the clip did not end by itself after a minute";
        std::filesystem::copy_file(made[0], clip);
    }
    player.releaseAll();
    player.stop();

    const size_t frames = canvases.size() / canvasBytes;
    ASSERT_EQ(frames, 1800u);
    long whole = 6 + 7 + 19 + 1;
    for (size_t i = 0; i < frames; i++)
        whole += wholeFrameBytes(&canvases[i * canvasBytes]);
    const long bytes = static_cast<long>(std::filesystem::file_size(clip));
    std::printf("a minute under way: %ld bytes, %ld bytes in whole frames (%.2f of it)\n", bytes, whole,
                double(bytes) / double(whole));
    // 0.336 measured (0.37 with every unchanged pixel transparent); a third was the aim.
    EXPECT_LE(bytes * 100, whole * 35);

    // The first ten seconds' frames (a turn to port among them) as a reader shows them, one pixel of
    // each 4x4 block (the 4x scaling itself is checked on a shorter clip), against the canvas of
    // their frame. ImageMagick's pixel cache holds no more than that at 256x256.
    const size_t checked = 300;
    const std::string shown = orvane_test::sampledGifFrames(clip, checked, 64, 64);
    ASSERT_EQ(shown.size(), checked * canvasBytes);
    for (size_t i = 0; i < checked; i++) {
        for (int p = 0; p < 64 * 64; p++) {
            const size_t at = i * canvasBytes + size_t(p) * 4;
            const bool same = shown.compare(at, 3, reinterpret_cast<const char*>(&canvases[at]), 3) == 0;
            ASSERT_TRUE(same) << "frame " << i << ", pixel " << p % 64 << "," << p / 64;
        }
    }
}
