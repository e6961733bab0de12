// The GIF writer, read back by ImageMagick: exact colours, whole-factor scaling without
// smoothing, looping, the delays given, and the LZW dictionary filling up and starting over.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/GifWriter.h"
#include "support/GifFrames.h"

namespace {

using orvane_platform::GifWriter;

struct Picture {
    int width, height;
    std::vector<unsigned char> rgba;
};

// Pixel i takes colour (i * step) % colours of a spread-out ramp; alpha varies and is ignored.
Picture pattern(int width, int height, int colours, int step)
{
    Picture p{width, height, std::vector<unsigned char>(size_t(width) * height * 4)};
    for (int i = 0; i < width * height; i++) {
        const int c = (i * step) % colours;
        p.rgba[i * 4 + 0] = (unsigned char)(c * 37);
        p.rgba[i * 4 + 1] = (unsigned char)(c * 11 + c / 7);
        p.rgba[i * 4 + 2] = (unsigned char)(255 - c);
        p.rgba[i * 4 + 3] = (unsigned char)(i % 3 == 0 ? 255 : 40);
    }
    return p;
}

// Pixels of the read frame whose colour is not the source pixel under them.
int wrongPixels(const Picture& p, int scale, const std::vector<unsigned char>& frame)
{
    int wrong = 0;
    for (int y = 0; y < p.height * scale; y++) {
        for (int x = 0; x < p.width * scale; x++) {
            const unsigned char* want = &p.rgba[(size_t(y / scale) * p.width + x / scale) * 4];
            const unsigned char* got = &frame[(size_t(y) * p.width * scale + x) * 4];
            wrong += got[0] != want[0] || got[1] != want[1] || got[2] != want[2] || got[3] != 255;
        }
    }
    return wrong;
}

// Each test its own file: the tests of one folder run at the same time in one directory.
std::string testGif()
{
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".gif";
}

TEST(GifWriter, FramesReadBackInTheirExactColours)
{
    struct Case {
        const char* what;
        int width, height, scale, colours, step;
    } cases[] = {
        {"one colour, the smallest code size", 3, 2, 1, 1, 1},
        {"two colours", 5, 3, 2, 2, 1},
        {"a canvas of 32 colours at 4x", 64, 64, 4, 32, 7},
        {"exactly 256 colours", 16, 16, 4, 256, 1},
        {"noise that fills the dictionary many times", 64, 64, 4, 200, 7919},
    };
    const std::string gifPath = testGif();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture first = pattern(c.width, c.height, c.colours, c.step);
        const Picture second = pattern(c.width, c.height, c.colours, c.step + 2);
        GifWriter gif;
        std::string reason;
        ASSERT_TRUE(gif.begin(gifPath, c.width, c.height, c.scale, &reason)) << reason;
        gif.addFrame(first.rgba.data(), 3);
        gif.addFrame(second.rgba.data(), 4);
        ASSERT_TRUE(gif.finish(&reason)) << reason;

        orvane_test::GifFrames frames;
        ASSERT_TRUE(orvane_test::readGifFrames(gifPath, &frames));
        EXPECT_EQ(frames.width, c.width * c.scale);
        EXPECT_EQ(frames.height, c.height * c.scale);
        EXPECT_EQ(frames.delays, (std::vector<int>{3, 4}));
        EXPECT_TRUE(frames.loopsForever);
        ASSERT_EQ(frames.rgba.size(), 2u);
        EXPECT_EQ(wrongPixels(first, c.scale, frames.rgba[0]), 0);
        EXPECT_EQ(wrongPixels(second, c.scale, frames.rgba[1]), 0);
    }
    remove(gifPath.c_str());
}

// Past 256 colours the 256 commonest stay exact; the rest take their nearest.
TEST(GifWriter, AFrameOfMoreThan256ColoursKeepsItsCommonestExactly)
{
    const std::string gifPath = testGif();
    Picture p = pattern(32, 32, 256, 1); // every colour four times
    const unsigned char rare[4] = {0, 12, 255, 255};
    for (int i = 0; i < 3; i++)
        std::copy(rare, rare + 4, &p.rgba[(100 + i * 256) * 4]);
    GifWriter gif;
    std::string reason;
    ASSERT_TRUE(gif.begin(gifPath, p.width, p.height, 1, &reason)) << reason;
    gif.addFrame(p.rgba.data(), 3);
    ASSERT_TRUE(gif.finish(&reason)) << reason;
    orvane_test::GifFrames frames;
    ASSERT_TRUE(orvane_test::readGifFrames(gifPath, &frames));
    ASSERT_EQ(frames.rgba.size(), 1u);
    // Three of the four pixels of ramp colour 100 gave way to the rare colour: 257 colours, of
    // which colour 100 is the least used, so its one pixel alone is shown in its nearest colour.
    int changed = 0;
    for (int i = 0; i < p.width * p.height; i++) {
        changed += frames.rgba[0][i * 4] != p.rgba[i * 4] || frames.rgba[0][i * 4 + 1] != p.rgba[i * 4 + 1] ||
                   frames.rgba[0][i * 4 + 2] != p.rgba[i * 4 + 2];
    }
    EXPECT_EQ(changed, 1);
    remove(gifPath.c_str());
}

TEST(GifWriter, RefusesWhatCannotBeWritten)
{
    const std::string gifPath = testGif();
    struct Case {
        const char* what;
        std::string path;
        int width, height, scale;
    } cases[] = {
        {"wider than a GIF at that scale", gifPath, 20000, 64, 4},
        {"no pixels", gifPath, 0, 64, 4},
        {"a folder that does not exist", "no-such-folder/x.gif", 64, 64, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GifWriter gif;
        std::string reason;
        EXPECT_FALSE(gif.begin(c.path, c.width, c.height, c.scale, &reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_FALSE(gif.isOpen());
    }
    remove(gifPath.c_str());
}

// Each frame after the first stores only the rectangle around what changed (at the clip's scale),
// unchanged pixels in it transparent, drawn over the frame before; decoded, every frame is still
// its picture. A frame that changes nothing stores one transparent pixel.
TEST(GifWriter, LaterFramesStoreOnlyTheChangedRectangle)
{
    const std::string gifPath = testGif();
    const int scale = 4;
    const Picture base = pattern(16, 12, 40, 3);
    auto changed = [&](const Picture& from, int x0, int y0, int w, int h, int colours) {
        Picture p = from;
        for (int y = y0; y < y0 + h; y++) {
            for (int x = x0; x < x0 + w; x++) {
                const int c = (y * 16 + x) % colours;
                unsigned char* px = &p.rgba[size_t(y * 16 + x) * 4];
                px[0] = (unsigned char)(c % 7 * 36);
                px[1] = (unsigned char)(c / 7 % 7 * 36);
                px[2] = (unsigned char)(c / 49 * 60 + 7);
            }
        }
        return p;
    };
    // (picture, the rectangle the frame stores: x, y, width, height in source pixels)
    struct Step {
        const char* what;
        Picture picture;
        int x, y, width, height;
    };
    const Picture block = changed(base, 5, 7, 3, 2, 6);
    const Picture corner = changed(block, 15, 0, 1, 1, 1);
    Picture back = corner;
    std::copy(base.rgba.begin() + (7 * 16 + 5) * 4, base.rgba.begin() + (7 * 16 + 6) * 4,
              back.rgba.begin() + (7 * 16 + 5) * 4);
    const Step steps[] = {
        {"the first frame, whole", base, 0, 0, 16, 12},
        {"nothing changed", base, 0, 0, 1, 1},
        {"a block of three by two", block, 5, 7, 3, 2},
        {"one corner pixel", corner, 15, 0, 1, 1},
        {"one pixel back to what it was first", back, 5, 7, 1, 1},
        {"the whole picture in new colours", changed(back, 0, 0, 16, 12, 180), 0, 0, 16, 12},
    };
    GifWriter gif;
    std::string reason;
    ASSERT_TRUE(gif.begin(gifPath, 16, 12, scale, &reason)) << reason;
    for (const Step& step : steps)
        gif.addFrame(step.picture.rgba.data(), 3);
    ASSERT_TRUE(gif.finish(&reason)) << reason;

    orvane_test::GifFrames frames;
    ASSERT_TRUE(orvane_test::readGifFrames(gifPath, &frames));
    ASSERT_EQ(frames.rgba.size(), std::size(steps));
    FILE* pipe = popen(("identify -format '%w %h %X %Y %D\\n' '" + gifPath + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    for (size_t i = 0; i < std::size(steps); i++) {
        SCOPED_TRACE(steps[i].what);
        EXPECT_EQ(wrongPixels(steps[i].picture, scale, frames.rgba[i]), 0);
        int w = 0, h = 0, x = 0, y = 0;
        char dispose[32] = {};
        ASSERT_EQ(fscanf(pipe, "%d %d %d %d %31s", &w, &h, &x, &y, dispose), 5);
        EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({steps[i].x * scale, steps[i].y * scale,
                                                                    steps[i].width * scale, steps[i].height * scale}));
        EXPECT_STREQ(dispose, "None");
    }
    pclose(pipe);
    remove(gifPath.c_str());
}

} // namespace
