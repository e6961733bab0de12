#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform_testing.h"
#include "support/TestSupport.h"

namespace {

const char *gameFontPath = "fonts/CG-pixel-3x5/CG pixel 3x5.ttf";

class Text : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }
};

// Rows of '#' (lit) and '.' read back from a render texture, for glyph placement.
std::string render(int w, int h, const Font &font, const char *text, Vector2 pos, float size, float spacing)
{
    RenderTexture2D target = LoadRenderTexture(w, h);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawTextEx(font, text, pos, size, spacing, WHITE);
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(target);
    std::string rows;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) rows += orvane_test::pixelAt(image, x, y).r > 127 ? '#' : '.';
        rows += '\n';
    }
    UnloadImage(image);
    UnloadRenderTexture(target);
    return rows;
}

} // namespace

TEST_F(Text, DefaultFontConventions)
{
    const Font font = GetFontDefault();
    EXPECT_EQ(font.baseSize, 10);
    ASSERT_EQ(font.charsCount, 224);
    EXPECT_NE(font.texture.id, 0u);
    EXPECT_EQ(font.texture.width, 128);
    EXPECT_EQ(font.texture.format, UNCOMPRESSED_GRAY_ALPHA);
    for (int i = 0; i < font.charsCount; i++) {
        const Rectangle r = font.recs[i];
        EXPECT_EQ(font.chars[i].value, 32 + i);
        EXPECT_EQ(font.chars[i].advanceX, 0);
        EXPECT_EQ(font.chars[i].offsetY, 0);
        EXPECT_EQ(r.height, 10.0f);
        EXPECT_GE(r.width, 1.0f);
        EXPECT_LE(r.width, 9.0f);
        EXPECT_LE(r.x + r.width, 128.0f);
        EXPECT_LE(r.y + r.height, 128.0f);
    }
}

TEST_F(Text, CodepointDecoding)
{
    struct Case {
        const char *text;
        int codepoint;
        int bytes;
    } cases[] = {
        { "A", 'A', 1 },
        { "\xC3\xA9", 0xE9, 2 },          // e acute
        { "\xE2\x82\xAC", 0x20AC, 3 },    // euro sign
        { "\xF0\x9F\x98\x80", 0x1F600, 4 },
        { "\xC3(", '?', 1 },              // broken continuation
        { "\xFF", '?', 1 },
        { "\xC0\xAF", '?', 1 },           // overlong
        { "\x80", '?', 1 },               // stray continuation
    };
    for (const Case &c : cases) {
        int bytes = 0;
        EXPECT_EQ(GetNextCodepoint(c.text, &bytes), c.codepoint) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
    // Missing glyphs use index 63 (an index: '_' in a 32-based font).
    const Font font = GetFontDefault();
    EXPECT_EQ(GetGlyphIndex(font, 'A'), 'A' - 32);
    EXPECT_EQ(GetGlyphIndex(font, '\t'), 63);
    EXPECT_EQ(GetGlyphIndex(font, 0x20AC), 63);
}

TEST_F(Text, MeasureDefaultFont)
{
    const Font font = GetFontDefault();
    const float a = font.recs['A' - 32].width;
    const float b = font.recs['b' - 32].width;
    struct Case {
        const char *text;
        float size, spacing;
        Vector2 expected;
    } cases[] = {
        { "", 10, 1, { -1, 10 } },                          // empty: minus one spacing
        { "A", 10, 1, { a, 10 } },
        { "Ab", 20, 3, { (a + b) * 2 + 3, 20 } },
        { "AAb\nA", 10, 1, { 2 * a + b + 2, 25 } },         // 1.5 lines per newline
        { "A\nbbbbbb", 10, 0, { 6 * b, 25 } },
        { "AAAAAAA\n\xC3\xA9", 10, 2, { 7 * a + 12, 25 } }, // spacing from the longest line
    };
    for (const Case &c : cases) {
        const Vector2 m = MeasureTextEx(font, c.text, c.size, c.spacing);
        EXPECT_FLOAT_EQ(m.x, c.expected.x) << c.text;
        EXPECT_FLOAT_EQ(m.y, c.expected.y) << c.text;
    }
    // DrawText/MeasureText: size at least 10, spacing size / 10.
    EXPECT_EQ(MeasureText("Ab", 5), (int)(a + b + 1));
    EXPECT_EQ(MeasureText("Ab", 25), (int)((a + b) * 2.5f + 2));
}

TEST_F(Text, MissingOrBrokenFontFallsBackToDefaultWithOneWarning)
{
    // Damaged copies of the game font: cut short, and a table pointing past the end.
    std::vector<unsigned char> bytes;
    FILE *in = fopen(gameFontPath, "rb");
    ASSERT_NE(in, nullptr);
    for (int c; (c = fgetc(in)) != EOF;) bytes.push_back((unsigned char)c);
    fclose(in);
    const std::string cut = "/tmp/orvane_cut_font.ttf";
    const std::string bad = "/tmp/orvane_bad_font.ttf";
    FILE *out = fopen(cut.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size() / 3, out);
    fclose(out);
    bytes[12 + 8] = 0x7F; // first table's offset far beyond the file
    out = fopen(bad.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);

    for (const std::string &path : { std::string("fonts/none.ttf"), std::string("images/none.png"), std::string(),
                                     cut, bad }) {
        const int before = platform_testing::warningCount();
        Font font = LoadFontEx(path.c_str(), 5, nullptr, 250);
        EXPECT_EQ(platform_testing::warningCount() - before, 1) << path;
        EXPECT_EQ(font.texture.id, GetFontDefault().texture.id);
        EXPECT_EQ(font.baseSize, 10);
        UnloadFont(font); // must leave the default font alone
    }
    EXPECT_NE(GetFontDefault().texture.id, 0u);
    EXPECT_GT(MeasureText("ok", 10), 0);
    unlink(cut.c_str());
    unlink(bad.c_str());
}

// The game's 3x5 font: 1 px = 128 units, so glyphs are exact 3x5 cells with
// a 3 px advance; n characters at spacing 1 cover 4n - 1 pixels.
TEST_F(Text, GameFontMetricsAndPlacement)
{
    Font font = LoadFontEx(gameFontPath, 5, nullptr, 250);
    ASSERT_EQ(font.baseSize, 5) << "game font missing from the run directory";
    ASSERT_EQ(font.charsCount, 250);
    EXPECT_EQ(font.chars[0].value, 32);
    EXPECT_EQ(font.chars[249].value, 281);
    EXPECT_EQ(font.texture.format, UNCOMPRESSED_GRAY_ALPHA);
    const int a = GetGlyphIndex(font, 'A');
    EXPECT_EQ(font.chars[a].advanceX, 3);
    EXPECT_EQ(font.chars[a].offsetY, 0);
    EXPECT_EQ(font.recs[a].width, 3.0f);
    EXPECT_EQ(font.recs[a].height, 5.0f);
    EXPECT_EQ(font.chars[0].offsetY, 5); // space: trunc(ascent * scale)

    for (const char *text : { "A", "NEW GAME", "42%" }) {
        const Vector2 m = MeasureTextEx(font, text, 5, 1);
        EXPECT_FLOAT_EQ(m.x, 4.0f * (float)strlen(text) - 1) << text;
        EXPECT_FLOAT_EQ(m.y, 5.0f);
    }

    // "HI" at (1, 1): each glyph's own image lands at pen + offset, pens 4 apart.
    const char *text = "HI";
    const std::string picture = render(10, 7, font, text, Vector2{ 1, 1 }, 5, 1);
    std::string expected(11 * 7, '.');
    for (int y = 0; y < 7; y++) expected[11 * y + 10] = '\n';
    for (int k = 0; k < 2; k++) {
        const int g = GetGlyphIndex(font, text[k]);
        const CharInfo &ch = font.chars[g];
        for (int y = 0; y < ch.image.height; y++) {
            for (int x = 0; x < ch.image.width; x++) {
                const Color c = orvane_test::pixelAt(ch.image, x, y);
                if (c.a > 127) expected[11 * (1 + ch.offsetY + y) + 1 + 4 * k + ch.offsetX + x] = '#';
            }
        }
    }
    EXPECT_NE(expected.find('#'), std::string::npos);
    EXPECT_EQ(picture, expected) << picture;
    UnloadFont(font);
}

// Word wrap ends a line after its last space; a glyph that does not fit
// (pen + width + 1 >= rec width) moves on; lines past the bottom stop drawing.
TEST_F(Text, DrawTextRecWrapping)
{
    Font font = LoadFontEx(gameFontPath, 5, nullptr, 250);
    ASSERT_EQ(font.baseSize, 5);
    struct Case {
        const char *text;
        float width, height;
        bool wordWrap;
        int litRows; // rows with ink, as a bit mask of text lines (line step 7)
    } cases[] = {
        { "AB CD", 40, 40, true, 0x1 },  // fits on one line
        { "AB CD", 17, 40, true, 0x3 },  // "AB " then "CD"
        { "ABCDE", 17, 40, false, 0x3 }, // character wrap: 3 glyphs fit
        { "AB CD", 17, 6, true, 0x1 },   // second line would pass the bottom
        { "AB\nCD", 40, 40, false, 0x3 },
    };
    for (const Case &c : cases) {
        RenderTexture2D target = LoadRenderTexture(40, 30);
        BeginTextureMode(target);
        ClearBackground(BLACK);
        DrawTextRec(font, c.text, Rectangle{ 0, 0, c.width, c.height }, 5, 1, c.wordWrap, WHITE);
        EndTextureMode();
        Image image = platform_testing::readRenderTexture(target);
        int lit = 0;
        for (int line = 0; line < 4; line++) {
            for (int y = line * 7; y < line * 7 + 5; y++) {
                for (int x = 0; x < 40; x++) {
                    if (orvane_test::pixelAt(image, x, y).r > 127) lit |= 1 << line;
                }
            }
        }
        EXPECT_EQ(lit, c.litRows) << c.text << " width " << c.width;
        UnloadImage(image);
        UnloadRenderTexture(target);
    }
    UnloadFont(font);
}

// Fonts the loader must refuse: damaged copies of the game font (made at build time, one field
// changed in each, in ../damaged-fonts) and requests the atlas cannot hold.
struct RefusedFont {
    const char *name;
    const char *path;
    int fontSize;
    int glyphCount;
};

class RefusedFontTest : public Text, public ::testing::WithParamInterface<RefusedFont> {};

TEST_P(RefusedFontTest, FallsBackToTheDefaultFontWithOneWarning)
{
    const RefusedFont &c = GetParam();
    const int before = platform_testing::warningCount();
    Font font = LoadFontEx(c.path, c.fontSize, nullptr, c.glyphCount);
    EXPECT_EQ(platform_testing::warningCount() - before, 1);
    EXPECT_EQ(font.texture.id, GetFontDefault().texture.id);
    EXPECT_EQ(font.recs, GetFontDefault().recs);
    EXPECT_EQ(font.baseSize, 10);
    UnloadFont(font);
    EXPECT_GT(MeasureText("ok", 10), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFontTest,
    ::testing::Values(
        RefusedFont{ "DirectoryPastTheFile", "../damaged-fonts/directory_past_file.ttf", 5, 250 },
        RefusedFont{ "LocaOffsetPastTheFile", "../damaged-fonts/loca_past_file.ttf", 5, 250 },
        RefusedFont{ "NegativeGlyphWidth", "../damaged-fonts/glyph_width_negative.ttf", 5, 250 },
        RefusedFont{ "HugeGlyphHeight", "../damaged-fonts/glyph_height_huge.ttf", 5, 250 },
        RefusedFont{ "HugeSpaceAdvance", "../damaged-fonts/space_advance_huge.ttf", 5, 250 },
        RefusedFont{ "NegativeAdvance", "../damaged-fonts/advance_negative.ttf", 5, 250 },
        RefusedFont{ "CompositeGlyph", "../damaged-fonts/composite_glyph.ttf", 5, 250 },
        RefusedFont{ "PointsPastTheGlyph", "../damaged-fonts/point_count_huge.ttf", 5, 250 },
        RefusedFont{ "PointOutsideTheGlyphBox", "../damaged-fonts/point_outside_box.ttf", 5, 250 },
        RefusedFont{ "UnsupportedCmapFormat", "../damaged-fonts/cmap_format_unsupported.ttf", 5, 250 },
        RefusedFont{ "WrongCmapSearchRange", "../damaged-fonts/cmap_search_range_wrong.ttf", 5, 250 },
        RefusedFont{ "NegativeLineHeight", "../damaged-fonts/line_height_negative.ttf", 5, 250 },
        RefusedFont{ "NoLongMetrics", "../damaged-fonts/no_long_metrics.ttf", 5, 250 },
        RefusedFont{ "NoGlyphs", "../damaged-fonts/no_glyphs.ttf", 5, 250 },
        RefusedFont{ "DirectoryInPlaceOfTheFile", "../damaged-fonts/directory.ttf", 5, 250 },
        // The intact font at sizes whose atlas would pass 4096 x 4096.
        RefusedFont{ "AtlasTooLargeForTheSize", gameFontPath, 3000, 250 },
        RefusedFont{ "AtlasTooLargeForTheGlyphCount", gameFontPath, 5, 2000000 }),
    [](const ::testing::TestParamInfo<RefusedFont> &info) { return std::string(info.param.name); });
