/*
 * Checks island image generation, the multiplying of two images and PNG export by reading pixels
 * back and comparing them with worked values. The fixture opens a window, seeds the random source
 * and gives each test an empty scratch folder, which is deleted afterwards. Images and textures
 * are plain raylib handles, so each test unloads what it makes or is handed.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform_testing.h"
#include "support/TestSupport.h"
#include "world/GraphicsUtility.h"

using namespace vorel_game;
namespace fs = std::filesystem;

namespace {

class GraphicsUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window comes first because raylib can create textures only once a graphics context
        // exists.
        orvane_test::ensureWindow();
        platform_testing::seedRandom(3);
        // The test's name in the path keeps tests of this fixture out of each other's folders;
        // clearing it first drops files left by a run that never reached TearDown.
        scratch = fs::temp_directory_path() /
                  ("orvane_graphics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }

    void TearDown() override { fs::remove_all(scratch); }

    std::string in(const std::string& name) const { return (scratch / name).string(); }

    std::set<std::string> folderContents() const { return orvane_test::namesIn(scratch); }

    GraphicsUtility graphics;
    fs::path scratch;
};

TEST_F(GraphicsUtilityTest, IslandImagesAreOpaqueGreySquaresSizedByKind)
{
    // Pairs of kind and expected side in pixels. Kinds outside 0 to 2, here 7 and -1, fall back to
    // the smallest size, 64.
    const int cases[][2] = {{0, 64}, {1, 128}, {2, 256}, {7, 64}, {-1, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const Texture2D texture = graphics.generateIslandImage(c[0]);
        EXPECT_NE(texture.id, 0u);
        ASSERT_EQ(texture.width, c[1]);
        ASSERT_EQ(texture.height, c[1]);
        // This copies the pixels into main memory, so the image and the texture are freed
        // separately below.
        Image pixels = GetTextureData(texture);
        int bright = 0;
        for (int y = 0; y < pixels.height; y++) {
            for (int x = 0; x < pixels.width; x++) {
                const Color p = orvane_test::pixelAt(pixels, x, y);
                ASSERT_EQ(p.r, p.g);
                ASSERT_EQ(p.g, p.b);
                ASSERT_EQ(p.a, 255);
                bright += p.r > 0 ? 1 : 0;
            }
        }
        // The falloff blackens the corners; the noise lightens the middle.
        EXPECT_EQ(orvane_test::pixelAt(pixels, 0, 0).r, 0);
        EXPECT_GT(bright, 0);
        UnloadImage(pixels);
        UnloadTexture(texture);
    }
}

TEST_F(GraphicsUtilityTest, CombineMultipliesRedChannelsOfEqualSizesOnly)
{
    Image white = GenImageColor(64, 64, WHITE);
    Image shades = GenImageColor(64, 64, BLACK);
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            // Red runs from 0 to 252 and so fits a byte. The fixed green 9 and blue 200 would show
            // up in the result if combine read any channel but red.
            ImageDrawPixel(&shades, x, y, Color{static_cast<unsigned char>(x * 4), 9, 200, 255});
        }
    }
    Image same = graphics.combine(white, shades);
    ASSERT_EQ(same.width, 64);
    ASSERT_EQ(same.height, 64);
    for (int x = 0; x < 64; x++) {
        const Color p = orvane_test::pixelAt(same, x, 5);
        // White's red of 255 counts as a factor of one, so column 10 keeps its 40, copied to all
        // three colour channels.
        EXPECT_EQ(p.r, x * 4);
        EXPECT_EQ(p.g, x * 4);
        EXPECT_EQ(p.b, x * 4);
        EXPECT_EQ(p.a, 255);
    }
    // (128/255)^2 * 255 = 64.25, truncated.
    Image half = GenImageColor(8, 8, Color{128, 0, 0, 255});
    Image quarter = graphics.combine(half, half);
    EXPECT_EQ(orvane_test::pixelAt(quarter, 3, 3).r, 64);

    Image wide = GenImageColor(128, 64, WHITE);
    // Both inputs are white, so black throughout shows that nothing was multiplied.
    Image unequal = graphics.combine(white, wide);
    ASSERT_EQ(unequal.width, 128);
    ASSERT_EQ(unequal.height, 64);
    for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 128; x += 5) {
            ASSERT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(unequal, x, y), BLACK));
        }
    }
    // The inputs are unloaded here too, so combine must not free what it is given.
    for (Image* image : {&white, &shades, &same, &half, &quarter, &wide, &unequal}) {
        UnloadImage(*image);
    }
}

TEST_F(GraphicsUtilityTest, ExportWritesAPngThatReadsBackAndLeavesNoTemporary)
{
    const Texture2D texture = graphics.generateIslandImage(1);
    graphics.exportTexture(in("island_3.png"), texture);
    Image written = LoadImage(in("island_3.png").c_str());
    EXPECT_EQ(written.width, 128);
    EXPECT_EQ(written.height, 128);
    Image expected = GetTextureData(texture);
    EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(written, 64, 64), orvane_test::pixelAt(expected, 64, 64)));
    // Comparing the whole set catches a stray extra file as well as a wrong name.
    EXPECT_EQ(folderContents(), std::set<std::string>{"island_3.png"}) << "no temporary file is left";
    UnloadImage(written);
    UnloadImage(expected);
    UnloadTexture(texture);
}

} // namespace
