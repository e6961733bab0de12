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
    struct Case {
        const char *what;
        Image image;
        int warnings;
    } cases[] = { { "RGBA8", rgba, 0 }, { "RGB8", rgb, 1 }, { "no pixels", empty, 1 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = platform_testing::warningCount();
        SetWindowIcon(c.image);
        EXPECT_EQ(platform_testing::warningCount() - before, c.warnings);
    }
    UnloadImage(rgb);
    UnloadImage(rgba);
}
