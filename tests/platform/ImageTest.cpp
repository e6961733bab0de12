#include <gtest/gtest.h>

#include <memory>

#include <stb/stb_perlin.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform_testing.h"
#include "support/HostileFiles.h"
#include "support/TestSupport.h"

using orvane_test::pixelAt;
using orvane_test::sameColor;

namespace {

::testing::AssertionResult colorIs(Color actual, Color expected)
{
    if (sameColor(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << (int)actual.r << "," << (int)actual.g << "," << (int)actual.b
                                         << "," << (int)actual.a << ") expected (" << (int)expected.r << ","
                                         << (int)expected.g << "," << (int)expected.b << "," << (int)expected.a << ")";
}

// A 3x2 image whose pixels are all distinct: pixel (x, y) = (10x + y, ...).
Image numbered(int format)
{
    Image image = GenImageColor(3, 2, BLACK);
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < 3; x++) {
            const unsigned char v = (unsigned char)(10 * x + y + 1);
            ImageDrawPixel(&image, x, y, Color{v, (unsigned char)(v + 100), (unsigned char)(v + 150), 255});
        }
    }
    ImageFormat(&image, format);
    return image;
}

std::string tempDir()
{
    char pattern[] = "/tmp/orvane_platform_XXXXXX";
    return mkdtemp(pattern);
}

} // namespace

TEST(Images, GenImageColorIsRgba8)
{
    Image image = GenImageColor(4, 3, Color{1, 2, 3, 4});
    EXPECT_EQ(image.format, UNCOMPRESSED_R8G8B8A8);
    EXPECT_EQ(image.mipmaps, 1);
    EXPECT_TRUE(colorIs(pixelAt(image, 3, 2), Color{1, 2, 3, 4}));
    UnloadImage(image);
}

// 10x8: radius 4 around (5, 4); samples at the pixel corners, so pixel
// (5, 4) is exactly the centre.
TEST(Images, GradientRadialFollowsItsFormula)
{
    const Color inner = {200, 100, 0, 255};
    const Color outer = {0, 50, 250, 0};
    struct Case {
        float density;
        int x, y;
        Color expected;
    } cases[] = {
        {0.0f, 5, 4, inner},               // centre
        {0.0f, 0, 0, outer},               // corner, beyond the radius
        {0.0f, 7, 4, {100, 75, 125, 127}}, // halfway: d = 2 of R = 4
        {0.5f, 7, 4, inner},               // still inside the solid core
        {0.5f, 8, 4, {100, 75, 125, 127}}, // halfway through the ramp
        {1.0f, 9, 4, inner},               // exactly on the radius with density 1
        {1.0f, 1, 4, inner},
        {1.0f, 0, 0, outer},
    };
    for (const Case& c : cases) {
        Image image = GenImageGradientRadial(10, 8, c.density, inner, outer);
        EXPECT_EQ(image.format, UNCOMPRESSED_R8G8B8A8);
        EXPECT_TRUE(colorIs(pixelAt(image, c.x, c.y), c.expected))
            << "density " << c.density << " at " << c.x << "," << c.y;
        UnloadImage(image);
    }
}

// Each pixel is the fBm formula; sums beyond [-1, 1] clamp to 0 or 255.
TEST(Images, PerlinNoiseMatchesFbmAndClamps)
{
    // This patch holds some of the rare sums beyond [-1, 1].
    const int w = 64, h = 64, offX = 897, offY = 21;
    const float scale = 3.2f;
    Image image = GenImagePerlinNoise(w, h, offX, offY, scale);
    int clamped = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const float nx = (float)(x + offX) * scale / (float)w;
            const float ny = (float)(y + offY) * scale / (float)h;
            const float n = stb_perlin_fbm_noise3(nx, ny, 1.0f, 2.0f, 0.5f, 6);
            int expected = (int)((n + 1.0f) / 2.0f * 255.0f);
            if (expected < 0 || expected > 255)
                clamped++;
            expected = expected < 0 ? 0 : (expected > 255 ? 255 : expected);
            const Color c = pixelAt(image, x, y);
            ASSERT_EQ(c.r, expected) << x << "," << y;
            ASSERT_EQ(c.g, expected);
            ASSERT_EQ(c.a, 255);
        }
    }
    EXPECT_GT(clamped, 0) << "the sample area should include overshooting noise";
    UnloadImage(image);
}

TEST(Images, RotateClockwiseKeepsFormatAndPixels)
{
    for (int format : {(int)UNCOMPRESSED_GRAYSCALE, (int)UNCOMPRESSED_R8G8B8, (int)UNCOMPRESSED_R8G8B8A8}) {
        Image original = numbered(format);
        Image rotated = ImageCopy(original);
        ImageRotateCW(&rotated);
        ASSERT_EQ(rotated.width, 2);
        ASSERT_EQ(rotated.height, 3);
        EXPECT_EQ(rotated.format, format);
        // Destination (X, Y) = source (Y, H - 1 - X): top-left is the old bottom-left.
        for (int y = 0; y < 3; y++) {
            for (int x = 0; x < 2; x++) {
                EXPECT_TRUE(colorIs(pixelAt(rotated, x, y), pixelAt(original, y, 1 - x))) << format;
            }
        }
        UnloadImage(original);
        UnloadImage(rotated);
    }
}

TEST(Images, DrawPixelCompositesAndConverts)
{
    struct Case {
        Color under;
        Color over;
        Color expected;
    } cases[] = {
        {{10, 20, 30, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}}, // opaque replaces
        {{10, 20, 30, 255}, {200, 100, 50, 0}, {10, 20, 30, 255}},     // transparent keeps
        {{0, 0, 0, 255}, {255, 255, 255, 51}, {51, 51, 51, 255}},      // 20% white over black
        {{0, 0, 0, 0}, {255, 0, 0, 51}, {255, 0, 0, 51}},              // over nothing: colour kept
        {{0, 0, 0, 0}, {9, 9, 9, 0}, {0, 0, 0, 0}},                    // nothing over nothing
    };
    for (const Case& c : cases) {
        Image image = GenImageColor(2, 2, c.under);
        ImageDrawPixel(&image, 1, 0, c.over);
        EXPECT_TRUE(colorIs(pixelAt(image, 1, 0), c.expected));
        EXPECT_TRUE(colorIs(pixelAt(image, 0, 0), c.under));
        UnloadImage(image);
    }

    Image gray = numbered(UNCOMPRESSED_GRAYSCALE);
    const Color before = pixelAt(gray, 0, 0);
    ImageDrawPixel(&gray, 5, 5, RED); // outside: ignored, but still converted
    EXPECT_EQ(gray.format, UNCOMPRESSED_R8G8B8A8);
    EXPECT_TRUE(colorIs(pixelAt(gray, 0, 0), before));
    ImageDrawPixel(&gray, -1, 0, RED);
    EXPECT_TRUE(colorIs(pixelAt(gray, 0, 0), before));
    UnloadImage(gray);
}

TEST(Images, DataNormalizedPerFormat)
{
    Image rgb = numbered(UNCOMPRESSED_R8G8B8);
    Vector4* n = GetImageDataNormalized(rgb);
    EXPECT_FLOAT_EQ(n[0].x, 1 / 255.0f);
    EXPECT_FLOAT_EQ(n[5].y, 122 / 255.0f); // pixel (2, 1): v = 22
    EXPECT_FLOAT_EQ(n[5].w, 1.0f);         // no alpha channel
    free(n);
    UnloadImage(rgb);

    Image ga = GenImageColor(1, 1, Color{51, 51, 51, 102});
    ImageFormat(&ga, UNCOMPRESSED_GRAY_ALPHA);
    n = GetImageDataNormalized(ga);
    EXPECT_FLOAT_EQ(n[0].x, 51 / 255.0f);
    EXPECT_FLOAT_EQ(n[0].w, 102 / 255.0f);
    free(n);
    UnloadImage(ga);
}

TEST(Images, ExportAndLoadRoundTrip)
{
    const std::string dir = tempDir();
    const std::string path = dir + "/round.png";
    Image gray = numbered(UNCOMPRESSED_GRAYSCALE);
    ExportImage(gray, path.c_str());
    Image back = LoadImage(path.c_str());
    // Exported as 4-channel RGBA, so it comes back RGBA8.
    EXPECT_EQ(back.format, UNCOMPRESSED_R8G8B8A8);
    ASSERT_EQ(back.width, 3);
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < 3; x++)
            EXPECT_TRUE(colorIs(pixelAt(back, x, y), pixelAt(gray, x, y)));
    }
    UnloadImage(back);
    UnloadImage(gray);
    unlink(path.c_str());
    rmdir(dir.c_str());
}

// Every failure is one warning line and an empty result, never a crash.
TEST(Images, FailuresWarnOnceAndReturnEmpty)
{
    const std::string dir = tempDir();
    const std::string junk = dir + "/junk.png";
    FILE* file = fopen(junk.c_str(), "wb");
    fputs("this is not a png", file);
    fclose(file);

    for (const std::string& path : {std::string("images/does_not_exist.png"), junk, dir + "/x.jpg"}) {
        const int before = platform_testing::warningCount();
        Image image = LoadImage(path.c_str());
        EXPECT_EQ(image.data, nullptr) << path;
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(platform_testing::warningCount() - before, 1) << path;
    }

    Image image = GenImageColor(2, 2, RED);
    for (const std::string& path : {dir + "/missing/sub/out.png", dir + "/out.unknown"}) {
        const int before = platform_testing::warningCount();
        ExportImage(image, path.c_str());
        EXPECT_EQ(platform_testing::warningCount() - before, 1) << path;
    }
    UnloadImage(image);
    unlink(junk.c_str());
    rmdir(dir.c_str());
}

// A folder that cannot be written fails every export alike: each reason, in errno's words, is
// one warning for the whole game, and a failed export leaves nothing partly written. A link planted
// at the path (here to /dev/full) is replaced by the image, never written through.
TEST(Images, FailedExportsSayWhyOncePerReason)
{
    const std::string dir = tempDir();
    const std::string plain = dir + "/plain";
    std::ofstream(plain) << "not a folder";
    const std::string linked = dir + "/linked.png";
    ASSERT_EQ(symlink("/dev/full", linked.c_str()), 0);
    const std::string full = dir + "/full.png";
    // Noise: its PNG is far larger than 4 KB.
    Image image = GenImagePerlinNoise(256, 256, 0, 0, 40.0f);
    const struct {
        std::string path;
        const char* reason; // nullptr: reported already, or written
        size_t sizeLimit;   // bytes a file may hold, as on a full disk (0: no limit); the warning
                            // must still fit in the file capturing it
    } exports[] = {
        {dir + "/missing/a.png", "No such file or directory", 0},
        {dir + "/missing/b.png", nullptr, 0},
        {plain + "/a.png", "Not a directory", 0},
        {plain + "/b.bmp", nullptr, 0},
        {linked, nullptr, 0},
        {full, "File too large", 4096},
    };
    for (const auto& e : exports) {
        const int before = platform_testing::warningCount();
        ::testing::internal::CaptureStdout();
        {
            std::unique_ptr<orvane_test::FileSizeLimit> limit;
            if (e.sizeLimit != 0)
                limit = std::make_unique<orvane_test::FileSizeLimit>(e.sizeLimit);
            ExportImage(image, e.path.c_str());
        }
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(platform_testing::warningCount() - before, e.reason != nullptr ? 1 : 0) << e.path << output;
        if (e.reason != nullptr) {
            EXPECT_NE(output.find(e.path), std::string::npos) << output;
            EXPECT_NE(output.find(e.reason), std::string::npos) << output;
        }
    }
    struct stat st;
    EXPECT_NE(lstat(full.c_str(), &st), 0) << "the failed export's file is removed";
    ASSERT_EQ(lstat(linked.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is replaced by the image";
    UnloadImage(image);
    unlink(linked.c_str());
    unlink(plain.c_str());
    rmdir(dir.c_str());
}

// Memory that runs out is one warning and the caller's usual fallback, never a crash.
TEST(Images, AllocationFailuresGiveEmptyImages)
{
    platform_testing::limitAllocations(1024);
    const int before = platform_testing::warningCount();
    ::testing::internal::CaptureStdout();
    Image big = GenImageColor(64, 64, RED);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(big.data, nullptr);
    EXPECT_EQ(big.width, 0);
    EXPECT_EQ(platform_testing::warningCount() - before, 1);
    EXPECT_NE(output.find("no memory for 16384 bytes"), std::string::npos) << output;
    Image small = GenImageColor(8, 8, RED);
    EXPECT_NE(small.data, nullptr);
    ImageRotateCW(&small);
    EXPECT_EQ(small.width, 8);
    // A size that does not fit the address space is refused, not wrapped around.
    EXPECT_EQ(GenImageColor(1 << 30, 1 << 30, RED).data, nullptr);
    platform_testing::limitAllocations(0);
    UnloadImage(small);
}

namespace {

// A hostile file under a name, and what the one warning about it must say.
struct RefusedFile {
    const char* name;
    const char* fileName;
    std::function<std::string()> bytes; // nullptr: a directory stands at the path
    const char* reason;
};

void PrintTo(const RefusedFile& refused, std::ostream* out)
{
    *out << refused.name;
}

class RefusedImages : public ::testing::TestWithParam<RefusedFile> {};

// Each is refused from what its first bytes say, before anything is decoded: a decode would
// allocate the image (up to a gigabyte) or fail for another reason than the one expected.
TEST_P(RefusedImages, OneWarningNamingTheFileAndNoImage)
{
    const RefusedFile& refused = GetParam();
    const std::string dir = tempDir();
    const std::string path = dir + "/" + refused.fileName;
    if (refused.bytes) {
        std::ofstream(path, std::ios::binary) << refused.bytes();
    } else {
        mkdir(path.c_str(), 0755);
    }
    const int before = platform_testing::warningCount();
    ::testing::internal::CaptureStdout();
    Image image = LoadImage(path.c_str());
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(platform_testing::warningCount() - before, 1) << output;
    EXPECT_NE(output.find(path), std::string::npos) << output;
    EXPECT_NE(output.find(refused.reason), std::string::npos) << output;
    UnloadImage(image);
    remove(path.c_str());
    rmdir(dir.c_str());
}

std::string ownPng()
{
    return orvane_test::readFile("images/bg_island1.png");
}

std::string tgaBomb()
{
    return orvane_test::runLengthTga(19536, 17748);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, RefusedImages,
    ::testing::Values(
        RefusedFile{"TgaNamedPng", "bomb.png", tgaBomb, "not a PNG file"},
        RefusedFile{"TgaOverTheSizeLimit", "bomb.tga", tgaBomb, "19536x17748 pixels is over the 4096x4096 limit"},
        // Within the limit, but 176 bytes cannot describe that many pixels: stb_image would make
        // up the missing ones.
        RefusedFile{"TgaWithMorePixelsThanItsBytesHold", "cut.tga",
                    [] { return orvane_test::runLengthTga(4000, 4000); },
                    "4000x4000 pixels cannot come from 176 bytes"},
        RefusedFile{"GifNamedPng", "bomb.png", orvane_test::gifBomb, "not a PNG file"},
        RefusedFile{"GifOverTheSizeLimit", "bomb.gif", orvane_test::gifBomb,
                    "10240x10240 pixels is over the 4096x4096 limit"},
        RefusedFile{"PngOverTheSizeLimit", "huge.png", [] { return orvane_test::pngHeader(16384, 16384); },
                    "16384x16384 pixels is over the 4096x4096 limit"},
        RefusedFile{"PngOneColumnTooWide", "wide.png", [] { return orvane_test::pngHeader(4097, 1); },
                    "4097x1 pixels is over the 4096x4096 limit"},
        RefusedFile{"PngChunkLongerThanTheFile", "long.png",
                    [] { return orvane_test::pngWithChunkLength(ownPng(), 0x2a000033); }, "damaged PNG chunks"},
        RefusedFile{"PngEmptyFirstImageData", "empty.png", [] { return orvane_test::pngWithChunkLength(ownPng(), 0); },
                    "damaged PNG chunks"},
        RefusedFile{"PngNamedGif", "picture.gif", ownPng, "not a GIF file"},
        RefusedFile{"PngNamedTga", "picture.tga", ownPng, "not a TGA file"},
        RefusedFile{"EmptyFile", "empty.png", [] { return std::string(); }, "not a PNG file"},
        RefusedFile{"DirectoryInPlaceOfAFile", "folder.png", nullptr, "a directory, not a file"}),
    [](const ::testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

// The largest image the limit lets through still loads whole.
TEST(Images, ImageAtTheSizeLimitLoads)
{
    const std::string dir = tempDir();
    const std::string path = dir + "/edge.png";
    Image wide = GenImageColor(4096, 2, RED);
    ExportImage(wide, path.c_str());
    Image loaded = LoadImage(path.c_str());
    EXPECT_EQ(loaded.width, 4096);
    EXPECT_EQ(loaded.height, 2);
    UnloadImage(loaded);
    UnloadImage(wide);
    remove(path.c_str());
    rmdir(dir.c_str());
}

} // namespace
