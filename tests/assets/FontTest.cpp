// The pixel font loaded the way the game loads it (size 5, 250 codepoints from 32) gives
// crisp 3x5 glyphs on a 4-pixel pitch.
#include "platform_testing.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the loaded font at three levels: its glyph table, the widths it measures, and the pixels
// it leaves on an off-screen target. The fixture opens the window before loading, since the glyph
// atlas becomes a texture and needs a graphics context, and each test gets its own freshly loaded
// font.
const char* const fontPath = "fonts/CG-pixel-3x5/CG pixel 3x5.ttf";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        font = LoadFontEx(fontPath, 5, nullptr, 250);
        // A failed load yields the built-in font rather than an error, so the size tells the two
        // apart.
        ASSERT_EQ(font.baseSize, 5) << "the pixel font did not load";
        ASSERT_EQ(font.charsCount, 250);
    }
    // Runs even when an assertion in SetUp fails, though the test body is then skipped.
    void TearDown() override { UnloadFont(font); }

    Font font{};
};

TEST_F(FontTest, EveryPrintableGlyphIsCrispAndFitsThreeByFive)
{
    for (int codepoint = 32; codepoint <= 126; codepoint++) {
        SCOPED_TRACE(std::string("codepoint ") + std::to_string(codepoint) + " '" + char(codepoint) + "'");
        // The table starts at codepoint 32, so 'A' (65) sits at index 33; the value check below
        // confirms that order.
        const CharInfo& glyph = font.chars[codepoint - 32];
        ASSERT_EQ(glyph.value, codepoint);
        EXPECT_EQ(glyph.advanceX, 3) << "3 px advance + 1 px spacing = one clear column";
        // The loader gives space a blank image below the ascent line; it is never drawn.
        if (codepoint != ' ') {
            EXPECT_GE(glyph.offsetX, 0);
            EXPECT_GE(glyph.offsetY, 0) << "ink starts at the top of the line";
            EXPECT_LE(glyph.offsetX + glyph.image.width, 3);
            EXPECT_LE(glyph.offsetY + glyph.image.height, 5);
        }
        int ink = 0;
        for (int y = 0; y < glyph.image.height; y++) {
            for (int x = 0; x < glyph.image.width; x++) {
                unsigned char coverage = orvane_test::pixelAt(glyph.image, x, y).a;
                EXPECT_TRUE(coverage == 0 || coverage == 255) << "grey edge at " << x << "," << y;
                ink += coverage == 255;
            }
        }
        if (codepoint == ' ') {
            EXPECT_EQ(ink, 0);
        } else {
            EXPECT_GT(ink, 0) << "a printable glyph shows something";
        }
    }
}

TEST_F(FontTest, MeasuresOnAFourPixelPitch)
{
    struct Case {
        const char* text;
        float spacing;
        float width;
    };
    const Case cases[] = {
        {"Hastel", 1.0f, 23.0f},          // 6 glyphs x 3 px + 5 gaps of 1 px
        {"Hastel", 0.0f, 18.0f},          // the map centres island names measured without spacing
        {"Not Implemented", 1.0f, 59.0f}, // from x 4 it ends at x 62, inside the canvas
        {"W", 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        // Drawing at the base size keeps the scale at 1. Spacing goes between glyphs only: 15
        // glyphs give 15 x 3 + 14 = 59.
        Vector2 size = MeasureTextEx(font, c.text, 5.0f, c.spacing);
        EXPECT_FLOAT_EQ(size.x, c.width) << c.text << " spacing " << c.spacing;
        EXPECT_FLOAT_EQ(size.y, 5.0f) << c.text;
    }
}

TEST_F(FontTest, DrawnTextHasOnlyFullPixelsInTheFiveRows)
{
    RenderTexture2D target = LoadRenderTexture(64, 16);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawTextEx(font, "Hastel 05/16", Vector2{2, 4}, 5.0f, 1.0f, WHITE);
    // Flushes the batched text into the target, so it must come before the read back.
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(target);
    int ink = 0;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            Color c = orvane_test::pixelAt(image, x, y);
            bool white = c.r == 255 && c.g == 255 && c.b == 255;
            bool black = c.r == 0 && c.g == 0 && c.b == 0;
            EXPECT_TRUE(white || black) << x << "," << y;
            if (white) {
                ink++;
                EXPECT_GE(y, 4);
                // Five rows from y 4 are 4 to 8. A vertically flipped image would put them at 7 to
                // 11 and fail here.
                EXPECT_LE(y, 8);
                EXPECT_GE(x, 2);
                // The twelfth glyph starts at 2 + 11 x 4 = 46 and is 3 wide, so its last column is
                // 48.
                EXPECT_LE(x, 2 + 12 * 4 - 2);
            }
        }
    }
    // Without this a blank target would pass, as the bounds are tested on white pixels only.
    EXPECT_GT(ink, 30);
    UnloadImage(image);
    UnloadRenderTexture(target);
}

} // namespace
