// SetWindowIcon takes RGBA8 pixels only, as in raylib; anything else is one warning and no icon.
// That the window really carries the icon is checked on the installed game (e2e.debian_package).
#include <gtest/gtest.h>

#include "platform_testing.h"
#include "support/TestSupport.h"

TEST(WindowIcon, OnlyRgba8PixelsAreTaken)
{
    orvane_test::ensureWindow();
    Image rgba = GenImageColor(16, 16, RED);
    Image rgb = ImageCopy(rgba);
    ImageFormat(&rgb, UNCOMPRESSED_R8G8B8);
    Image empty = {};
    // Past what X11 takes in one request (4,194,295 pixels): scaled down, with one warning, where
    // the server's BadLength would end the process.
    Image large = GenImageColor(2048, 2048, RED);
    Image fits = GenImageColor(2047, 2047, RED);
    struct Case {
        const char* what;
        Image image;
        int warnings;
    } cases[] = {
        {"RGBA8", rgba, 0}, {"RGB8", rgb, 1}, {"no pixels", empty, 1}, {"2048x2048", large, 1}, {"2047x2047", fits, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = platform_testing::warningCount();
        SetWindowIcon(c.image);
        EXPECT_EQ(platform_testing::warningCount() - before, c.warnings);
    }
    UnloadImage(fits);
    UnloadImage(large);
    UnloadImage(rgb);
    UnloadImage(rgba);
}
