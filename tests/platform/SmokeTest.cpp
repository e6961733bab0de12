/*
 * Draws a rectangle into a small render texture, reads the pixels back and prints them as a
 * character grid.
 */
#include <gtest/gtest.h>

#include "platform_testing.h"
#include "support/TestSupport.h"

TEST(Smoke, RectangleInRenderTexture)
{
    orvane_test::ensureWindow();
    RenderTexture2D rt = LoadRenderTexture(8, 8);
    BeginTextureMode(rt);
    ClearBackground(BLACK);
    // Covers x 1 to 3 and y 2 to 3, so six pixels print as '#'.
    DrawRectangle(1, 2, 3, 2, RED);
    EndTextureMode();
    Image im = platform_testing::readRenderTexture(rt);
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) printf("%c", orvane_test::pixelAt(im, x, y).r ? '#' : '.');
        printf("\n");
    }
    UnloadImage(im);
    UnloadRenderTexture(rt);
}
