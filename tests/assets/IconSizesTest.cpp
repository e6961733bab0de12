// The application icon baked at every size desktops and the web manifest ask for: each is the
// painted 64x64 icon scaled nearest-neighbour, so no size gains a colour the art does not have.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(IconSizesTest, EverySizeIsTheIconScaledWithoutSmoothing)
{
    orvane_test::ensureWindow();
    Image icon = LoadImage("icon/orvane64.png");
    ASSERT_NE(icon.data, nullptr);
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    Color* source = GetImageData(icon);
    for (int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string file = "icon/orvane64-" + std::to_string(size) + ".png";
        SCOPED_TRACE(file);
        Image scaled = LoadImage(file.c_str());
        ASSERT_NE(scaled.data, nullptr) << "missing or unreadable";
        EXPECT_EQ(scaled.width, size);
        EXPECT_EQ(scaled.height, size);
        if (scaled.width == size && scaled.height == size) {
            Color* pixels = GetImageData(scaled);
            int wrong = 0;
            for (int y = 0; y < size; y++) {
                for (int x = 0; x < size; x++) {
                    // The source pixel under the centre of this one.
                    const Color want = source[((2 * y + 1) * 64 / (2 * size)) * 64 + (2 * x + 1) * 64 / (2 * size)];
                    const Color got = pixels[y * size + x];
                    wrong += got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a;
                }
            }
            EXPECT_EQ(wrong, 0) << "pixels that are not the nearest source pixel";
            free(pixels);
        }
        UnloadImage(scaled);
    }
    free(source);
    UnloadImage(icon);
}

} // namespace
