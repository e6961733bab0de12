#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform_testing.h"
#include "support/TestSupport.h"

namespace {

const char* gameFontPath = "fonts/CG-pixel-3x5/CG pixel 3x5.ttf";

class Text : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }
};

// Rows of '#' (lit) and '.' read back from a render texture, for glyph placement.
std::string render(int w, int h, const Font& font, const char* text, Vector2 pos, float size, float spacing)
{
    RenderTexture2D target = LoadRenderTexture(w, h);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawTextEx(font, text, pos, size, spacing, WHITE);
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(target);
    std::string rows;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++)
            rows += orvane_test::pixelAt(image, x, y).r > 127 ? '#' : '.';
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
        const char* text;
        int codepoint;
        int bytes;
    } cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},       // e acute
        {"\xE2\x82\xAC", 0x20AC, 3}, // euro sign
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC3(", '?', 1}, // broken continuation
        {"\xFF", '?', 1},
        {"\xC0\xAF", '?', 1}, // overlong
        {"\x80", '?', 1},     // stray continuation
    };
    for (const Case& c : cases) {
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
        const char* text;
        float size, spacing;
        Vector2 expected;
    } cases[] = {
        {"", 10, 1, {-1, 10}}, // empty: minus one spacing
        {"A", 10, 1, {a, 10}},
        {"Ab", 20, 3, {(a + b) * 2 + 3, 20}},
        {"AAb\nA", 10, 1, {2 * a + b + 2, 25}}, // 1.5 lines per newline
        {"A\nbbbbbb", 10, 0, {6 * b, 25}},
        {"AAAAAAA\n\xC3\xA9", 10, 2, {7 * a + 12, 25}}, // spacing from the longest line
    };
    for (const Case& c : cases) {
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
    FILE* in = fopen(gameFontPath, "rb");
    ASSERT_NE(in, nullptr);
    for (int c; (c = fgetc(in)) != EOF;)
        bytes.push_back((unsigned char)c);
    fclose(in);
    const std::string cut = "/tmp/orvane_cut_font.ttf";
    const std::string bad = "/tmp/orvane_bad_font.ttf";
    FILE* out = fopen(cut.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size() / 3, out);
    fclose(out);
    bytes[12 + 8] = 0x7F; // first table's offset far beyond the file
    out = fopen(bad.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);

    for (const std::string& path :
         {std::string("fonts/none.ttf"), std::string("images/none.png"), std::string(), cut, bad}) {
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

    for (const char* text : {"A", "NEW GAME", "42%"}) {
        const Vector2 m = MeasureTextEx(font, text, 5, 1);
        EXPECT_FLOAT_EQ(m.x, 4.0f * (float)strlen(text) - 1) << text;
        EXPECT_FLOAT_EQ(m.y, 5.0f);
    }

    // "HI" at (1, 1): each glyph's own image lands at pen + offset, pens 4 apart.
    const char* text = "HI";
    const std::string picture = render(10, 7, font, text, Vector2{1, 1}, 5, 1);
    std::string expected(11 * 7, '.');
    for (int y = 0; y < 7; y++)
        expected[11 * y + 10] = '\n';
    for (int k = 0; k < 2; k++) {
        const int g = GetGlyphIndex(font, text[k]);
        const CharInfo& ch = font.chars[g];
        for (int y = 0; y < ch.image.height; y++) {
            for (int x = 0; x < ch.image.width; x++) {
                const Color c = orvane_test::pixelAt(ch.image, x, y);
                if (c.a > 127)
                    expected[11 * (1 + ch.offsetY + y) + 1 + 4 * k + ch.offsetX + x] = '#';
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
        const char* text;
        float width, height;
        bool wordWrap;
        int litRows; // rows with ink, as a bit mask of text lines (line step 7)
    } cases[] = {
        {"AB CD", 40, 40, true, 0x1},  // fits on one line
        {"AB CD", 17, 40, true, 0x3},  // "AB " then "CD"
        {"ABCDE", 17, 40, false, 0x3}, // character wrap: 3 glyphs fit
        {"AB CD", 17, 6, true, 0x1},   // second line would pass the bottom
        {"AB\nCD", 40, 40, false, 0x3},
    };
    for (const Case& c : cases) {
        RenderTexture2D target = LoadRenderTexture(40, 30);
        BeginTextureMode(target);
        ClearBackground(BLACK);
        DrawTextRec(font, c.text, Rectangle{0, 0, c.width, c.height}, 5, 1, c.wordWrap, WHITE);
        EndTextureMode();
        Image image = platform_testing::readRenderTexture(target);
        int lit = 0;
        for (int line = 0; line < 4; line++) {
            for (int y = line * 7; y < line * 7 + 5; y++) {
                for (int x = 0; x < 40; x++) {
                    if (orvane_test::pixelAt(image, x, y).r > 127)
                        lit |= 1 << line;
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
// changed in each, in ../damaged-fonts) and requests the atlas cannot hold. The one warning names
// the file and says why.
struct RefusedFont {
    const char* name;
    const char* path;
    int fontSize;
    int glyphCount;
    const char* reason;
};

class RefusedFontTest : public Text, public ::testing::WithParamInterface<RefusedFont> {};

TEST_P(RefusedFontTest, FallsBackToTheDefaultFontWithOneWarningSayingWhy)
{
    const RefusedFont& c = GetParam();
    const int before = platform_testing::warningCount();
    ::testing::internal::CaptureStdout();
    Font font = LoadFontEx(c.path, c.fontSize, nullptr, c.glyphCount);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform_testing::warningCount() - before, 1);
    EXPECT_NE(output.find(std::string("[") + c.path + "]"), std::string::npos) << output;
    EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    EXPECT_EQ(font.texture.id, GetFontDefault().texture.id);
    EXPECT_EQ(font.recs, GetFontDefault().recs);
    EXPECT_EQ(font.baseSize, 10);
    UnloadFont(font);
    EXPECT_GT(MeasureText("ok", 10), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFontTest,
    ::testing::Values(
        RefusedFont{"DirectoryPastTheFile", "../damaged-fonts/directory_past_file.ttf", 5, 250,
                    "table directory: runs past the end of the file"},
        RefusedFont{"LocaOffsetPastTheFile", "../damaged-fonts/loca_past_file.ttf", 5, 250, "loca: glyph"},
        RefusedFont{"UnsupportedCmapFormat", "../damaged-fonts/cmap_format_unsupported.ttf", 5, 250,
                    "cmap: subtable format 2 is not read"},
        RefusedFont{"WrongCmapSearchRange", "../damaged-fonts/cmap_search_range_wrong.ttf", 5, 250,
                    "cmap: format 4 search fields"},
        RefusedFont{"NegativeLineHeight", "../damaged-fonts/line_height_negative.ttf", 5, 250,
                    "hhea: ascent not above descent"},
        RefusedFont{"NoLongMetrics", "../damaged-fonts/no_long_metrics.ttf", 5, 250, "hhea: no horizontal metrics"},
        RefusedFont{"NoGlyphs", "../damaged-fonts/no_glyphs.ttf", 5, 250, "maxp: no glyphs"},
        RefusedFont{"DirectoryInPlaceOfTheFile", "../damaged-fonts/directory.ttf", 5, 250, "a directory, not a file"},
        RefusedFont{"Missing", "fonts/none.ttf", 5, 250, "No such file or directory"},
        RefusedFont{"NotTrueType", "images/none.png", 5, 250, "not a .ttf or .otf file"},
        // The intact font at sizes whose atlas would pass 4096 x 4096.
        RefusedFont{"AtlasTooLargeForTheSize", gameFontPath, 3000, 250, "do not fit a 4096 pixel atlas"},
        RefusedFont{"AtlasTooLargeForTheGlyphCount", gameFontPath, 5, 2000000, "do not fit one atlas"}),
    [](const ::testing::TestParamInfo<RefusedFont>& info) { return std::string(info.param.name); });

// One damaged glyph costs only itself: it is drawn as the font's missing-glyph box (the glyph of a
// character the font does not have), with one warning saying why, and the rest of the font loads.
struct DamagedGlyph {
    const char* name;
    const char* path;
    int damaged; // the character whose glyph is damaged
    int intact;  // one that is not
    const char* reason;
};

class DamagedGlyphTest : public Text, public ::testing::WithParamInterface<DamagedGlyph> {};

TEST_P(DamagedGlyphTest, IsDrawnAsTheMissingGlyphBox)
{
    const DamagedGlyph& c = GetParam();
    // A private-use character no font we load has.
    int characters[] = {c.damaged, c.intact, 0xE000};
    const int before = platform_testing::warningCount();
    ::testing::internal::CaptureStdout();
    Font font = LoadFontEx(c.path, 16, characters, 3);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform_testing::warningCount() - before, 1) << output;
    EXPECT_NE(output.find("1 characters drawn as the missing-glyph box"), std::string::npos) << output;
    EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    ASSERT_EQ(font.baseSize, 16);
    ASSERT_EQ(font.charsCount, 3);
    const CharInfo& damaged = font.chars[0];
    const CharInfo& missing = font.chars[2];
    EXPECT_EQ(damaged.value, c.damaged);
    EXPECT_EQ(damaged.advanceX, missing.advanceX);
    if (c.damaged != ' ') {
        EXPECT_EQ(damaged.offsetX, missing.offsetX);
        EXPECT_EQ(damaged.offsetY, missing.offsetY);
        ASSERT_EQ(damaged.image.width, missing.image.width);
        ASSERT_EQ(damaged.image.height, missing.image.height);
        const size_t bytes = (size_t)damaged.image.width * damaged.image.height * 2;
        EXPECT_EQ(memcmp(damaged.image.data, missing.image.data, bytes), 0);
    }
    EXPECT_GT(font.chars[1].image.width * font.chars[1].image.height, 0) << "the intact glyph has ink";
    UnloadFont(font);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedGlyphTest,
    ::testing::Values(
        DamagedGlyph{"NegativeGlyphWidth", "../damaged-fonts/glyph_width_negative.ttf", 'A', 'B', "inside-out box"},
        DamagedGlyph{"HugeGlyphHeight", "../damaged-fonts/glyph_height_huge.ttf", 'A', 'B',
                     "far larger than the font size"},
        DamagedGlyph{"HugeSpaceAdvance", "../damaged-fonts/space_advance_huge.ttf", ' ', 'B',
                     "far larger than the font size"},
        DamagedGlyph{"NegativeAdvance", "../damaged-fonts/advance_negative.ttf", 'A', 'B',
                     "far larger than the font size"},
        DamagedGlyph{"PointsPastTheGlyph", "../damaged-fonts/point_count_huge.ttf", 'A', 'B', "runs past its end"},
        DamagedGlyph{"PointOutsideTheGlyphBox", "../damaged-fonts/point_outside_box.ttf", 'A', 'B',
                     "has a point outside its box"},
        // DejaVu Sans's C with caron, made of a C and a caron, damaged in one component.
        DamagedGlyph{"ComponentPastTheGlyphs", "../damaged-fonts/component_past_glyphs.ttf", 0x10C, 'C',
                     "a component names glyph 65535 of"},
        DamagedGlyph{"ComponentOfItself", "../damaged-fonts/component_of_itself.ttf", 0x10C, 'C',
                     "components nested deeper than 8"},
        DamagedGlyph{"ComponentOutsideTheBox", "../damaged-fonts/component_outside_box.ttf", 0x10C, 'C',
                     "a component lies outside the glyph's box"},
        DamagedGlyph{"ComponentPlacedByPoints", "../damaged-fonts/component_by_points.ttf", 0x10C, 'C',
                     "placed by matching points"}),
    [](const ::testing::TestParamInfo<DamagedGlyph>& info) { return std::string(info.param.name); });

namespace {

// FNV-1a over an atlas's pixels and every glyph's metrics and rectangle.
uint64_t fontHash(const Font& font)
{
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    Image atlas = GetTextureData(font.texture);
    const unsigned char* p = static_cast<const unsigned char*>(atlas.data);
    for (int i = 0; i < atlas.width * atlas.height * 2; i++)
        mix(p[i]);
    UnloadImage(atlas);
    for (int i = 0; i < font.charsCount; i++) {
        const CharInfo& ch = font.chars[i];
        for (int v : {ch.value, ch.offsetX, ch.offsetY, ch.advanceX})
            mix((uint64_t)(int64_t)v);
        const Rectangle& r = font.recs[i];
        for (float v : {r.x, r.y, r.width, r.height})
            mix((uint64_t)v);
    }
    return hash;
}

// Whole lines of the log a call printed.
std::string capturedOutput(const std::function<void()>& call)
{
    ::testing::internal::CaptureStdout();
    call();
    return ::testing::internal::GetCapturedStdout();
}

// The game's 250 characters, from the space on.
const int gameCharacters = 250;

} // namespace

// The loader learned composite glyphs and the missing-glyph box; the game's own font, which has
// neither, must come out pixel for pixel as before (the hash of the earlier loader's atlas).
TEST_F(Text, GameFontPixelsAreUnchanged)
{
    Font font = LoadFontEx(gameFontPath, 5, nullptr, gameCharacters);
    ASSERT_EQ(font.baseSize, 5);
    EXPECT_EQ(font.texture.width, 256);
    EXPECT_EQ(fontHash(font), 0x1fc08e5a8605fd4cull);
    UnloadFont(font);
}

// Real fonts make accented letters of a letter and an accent (composite glyphs); the game's
// characters all load, without a warning, and the composite holds its parts.
TEST_F(Text, RealFontsLoadTheirCompositeGlyphs)
{
    const struct {
        const char* path;
        bool required; // installed by the test set-up
    } fonts[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true},
        {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", false},
        {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", false},
    };
    for (const auto& f : fonts) {
        if (access(f.path, R_OK) != 0) {
            EXPECT_FALSE(f.required) << f.path << " missing: scripts/setup.sh installs it";
            continue;
        }
        const int before = platform_testing::warningCount();
        Font font = {};
        const std::string output = capturedOutput([&] { font = LoadFontEx(f.path, 24, nullptr, gameCharacters); });
        EXPECT_EQ(platform_testing::warningCount(), before) << output;
        ASSERT_EQ(font.baseSize, 24) << output;
        // A ring (U+00C5) and a caron (U+010C) over their letters: taller than the letter, as wide.
        for (const int accented : {0xC5, 0x10C}) {
            const CharInfo& plain = font.chars[GetGlyphIndex(font, accented == 0xC5 ? 'A' : 'C')];
            const CharInfo& composite = font.chars[GetGlyphIndex(font, accented)];
            EXPECT_GT(composite.image.height, plain.image.height + 2) << f.path << " " << accented;
            EXPECT_LT(composite.offsetY, plain.offsetY) << f.path << " " << accented;
            EXPECT_NEAR(composite.image.width, plain.image.width, 1) << f.path << " " << accented;
        }
        UnloadFont(font);
    }
}

// Memory that runs out while a font is made costs the font, with one warning: the default font.
TEST_F(Text, AllocationFailureGivesTheDefaultFont)
{
    platform_testing::limitAllocations(4096);
    const int before = platform_testing::warningCount();
    Font font = {};
    const std::string output = capturedOutput([&] { font = LoadFontEx(gameFontPath, 5, nullptr, gameCharacters); });
    platform_testing::limitAllocations(0);
    EXPECT_EQ(platform_testing::warningCount() - before, 1) << output;
    EXPECT_NE(output.find("no memory for"), std::string::npos) << output;
    EXPECT_EQ(font.recs, GetFontDefault().recs);
    UnloadFont(font);
}

// A FIFO in place of the font is refused at once; opening it to read would wait for a writer.
TEST_F(Text, FifoFontIsRefusedWithoutWaiting)
{
    const std::string fifo = "/tmp/orvane_font_fifo_" + std::to_string(getpid()) + ".ttf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Font font = {};
    const std::string output = capturedOutput([&] { font = LoadFontEx(fifo.c_str(), 5, nullptr, gameCharacters); });
    unlink(fifo.c_str());
    EXPECT_NE(output.find("not a regular file"), std::string::npos) << output;
    EXPECT_EQ(font.recs, GetFontDefault().recs);
}
