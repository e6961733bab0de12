// The built-in 10-pixel font: our own proportional bitmap glyphs for
// codepoints 32..255, packed into a 128x128 GRAY_ALPHA atlas (white ink on
// transparent). Glyph rectangles are the ink width by 10 rows with zero
// offsets and advance, so text advances by rectangle width plus spacing.
#include "formats/DefaultFont.h"

#include <cstdlib>
#include <cstring>

namespace orvane_platform {
namespace {

const int firstCodepoint = 32;
// Codepoints 32 to 255 inclusive: 255 - 32 + 1. Entry i of the font's recs and chars belongs to
// codepoint 32 + i without gaps, so a codepoint with no drawing still needs a glyph.
const int glyphCount = 224;
const int glyphHeight = 10;
// Glyph rows start 11 pixels apart, so 11 of them fit, at y = 1, 12 and so on to 111. The present
// glyphs take 9. buildDefaultFont does not compare y with this size, so added or widened glyphs
// have to stay within those 11 rows.
const int atlasSize = 128;

// Rows 1..9 of each glyph ('#' = ink), separated by spaces; row 0 stays
// empty, rows 1-7 hold capitals and digits, rows 8-9 descenders.
const char* const asciiGlyphs[95] = {
    "... ... ... ... ... ... ... ... ...",                   // space
    "# # # # # . # . .",                                     // !
    "#.# #.# ... ... ... ... ... ... ...",                   // "
    ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#. ..... .....", // #
    "..#.. .#### #.#.. .###. ..#.# ####. ..#.. ..... .....", // $
    "##..# ##..# ...#. ..#.. .#... #..## #..## ..... .....", // %
    ".##.. #..#. #.#.. .#... #.#.# #..#. .##.# ..... .....", // &
    "# # . . . . . . .",                                     // '
    ".# #. #. #. #. #. .# .. ..",                            // (
    "#. .# .# .# .# .# #. .. ..",                            // )
    "..... #.#.# .###. ##### .###. #.#.# ..... ..... .....", // *
    "..... ..#.. ..#.. ##### ..#.. ..#.. ..... ..... .....", // +
    ".. .. .. .. .. .# .# #. ..",                            // ,
    ".... .... .... #### .... .... .... .... ....",          // -
    ". . . . . . # . .",                                     // .
    "....# ...#. ...#. ..#.. .#... .#... #.... ..... .....", // /
    ".###. #...# #..## #.#.# ##..# #...# .###. ..... .....", // 0
    ".#. ##. .#. .#. .#. .#. ### ... ...",                   // 1
    ".###. #...# ....# ...#. ..#.. .#... ##### ..... .....", // 2
    "##### ...#. ..#.. ...#. ....# #...# .###. ..... .....", // 3
    "...#. ..##. .#.#. #..#. ##### ...#. ...#. ..... .....", // 4
    "##### #.... ####. ....# ....# #...# .###. ..... .....", // 5
    "..##. .#... #.... ####. #...# #...# .###. ..... .....", // 6
    "##### ....# ...#. ..#.. .#... .#... .#... ..... .....", // 7
    ".###. #...# #...# .###. #...# #...# .###. ..... .....", // 8
    ".###. #...# #...# .#### ....# ...#. .##.. ..... .....", // 9
    ". . # . . . # . .",                                     // :
    ".. .. .# .. .. .. .# #. ..",                            // ;
    "...# ..#. .#.. #... .#.. ..#. ...# .... ....",          // <
    "..... ..... ##### ..... ##### ..... ..... ..... .....", // =
    "#... .#.. ..#. ...# ..#. .#.. #... .... ....",          // >
    ".###. #...# ....# ...#. ..#.. ..... ..#.. ..... .....", // ?
    ".###. #...# #.### #.#.# #.### #.... .###. ..... .....", // @
    ".###. #...# #...# ##### #...# #...# #...# ..... .....", // A
    "####. #...# #...# ####. #...# #...# ####. ..... .....", // B
    ".###. #...# #.... #.... #.... #...# .###. ..... .....", // C
    "####. #...# #...# #...# #...# #...# ####. ..... .....", // D
    "##### #.... #.... ####. #.... #.... ##### ..... .....", // E
    "##### #.... #.... ####. #.... #.... #.... ..... .....", // F
    ".###. #...# #.... #.### #...# #...# .#### ..... .....", // G
    "#...# #...# #...# ##### #...# #...# #...# ..... .....", // H
    "### .#. .#. .#. .#. .#. ### ... ...",                   // I
    "..### ...#. ...#. ...#. ...#. #..#. .##.. ..... .....", // J
    "#...# #..#. #.#.. ##... #.#.. #..#. #...# ..... .....", // K
    "#.... #.... #.... #.... #.... #.... ##### ..... .....", // L
    "#...# ##.## #.#.# #.#.# #...# #...# #...# ..... .....", // M
    "#...# #...# ##..# #.#.# #..## #...# #...# ..... .....", // N
    ".###. #...# #...# #...# #...# #...# .###. ..... .....", // O
    "####. #...# #...# ####. #.... #.... #.... ..... .....", // P
    ".###. #...# #...# #...# #.#.# #..#. .##.# ..... .....", // Q
    "####. #...# #...# ####. #.#.. #..#. #...# ..... .....", // R
    ".#### #.... #.... .###. ....# ....# ####. ..... .....", // S
    "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..... .....", // T
    "#...# #...# #...# #...# #...# #...# .###. ..... .....", // U
    "#...# #...# #...# #...# #...# .#.#. ..#.. ..... .....", // V
    "#...# #...# #...# #.#.# #.#.# #.#.# .#.#. ..... .....", // W
    "#...# #...# .#.#. ..#.. .#.#. #...# #...# ..... .....", // X
    "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.. ..... .....", // Y
    "##### ....# ...#. ..#.. .#... #.... ##### ..... .....", // Z
    "## #. #. #. #. #. ## .. ..",                            // [
    "#.... .#... .#... ..#.. ...#. ...#. ....# ..... .....", // backslash
    "## .# .# .# .# .# ## .. ..",                            // ]
    "..#.. .#.#. #...# ..... ..... ..... ..... ..... .....", // ^
    "..... ..... ..... ..... ..... ..... ..... ##### .....", // _
    "#. .# .. .. .. .. .. .. ..",                            // `
    ".... .... .##. ...# .### #..# .### .... ....",          // a
    "#... #... ###. #..# #..# #..# ###. .... ....",          // b
    "... ... .## #.. #.. #.. .## ... ...",                   // c
    "...# ...# .### #..# #..# #..# .### .... ....",          // d
    ".... .... .##. #..# #### #... .### .... ....",          // e
    "..# .#. ### .#. .#. .#. .#. ... ...",                   // f
    ".... .... .### #..# #..# #..# .### ...# .##.",          // g
    "#... #... ###. #..# #..# #..# #..# .... ....",          // h
    "# . # # # # # . .",                                     // i
    ".# .. .# .# .# .# .# .# #.",                            // j
    "#... #... #..# #.#. ##.. #.#. #..# .... ....",          // k
    "#. #. #. #. #. #. .# .. ..",                            // l
    "..... ..... ####. #.#.# #.#.# #.#.# #.#.# ..... .....", // m
    ".... .... ###. #..# #..# #..# #..# .... ....",          // n
    ".... .... .##. #..# #..# #..# .##. .... ....",          // o
    ".... .... ###. #..# #..# #..# ###. #... #...",          // p
    ".... .... .### #..# #..# #..# .### ...# ...#",          // q
    "... ... #.# ##. #.. #.. #.. ... ...",                   // r
    ".... .... .### #... .##. ...# ###. .... ....",          // s
    ".#. .#. ### .#. .#. .#. ..# ... ...",                   // t
    ".... .... #..# #..# #..# #..# .### .... ....",          // u
    "..... ..... #...# #...# .#.#. .#.#. ..#.. ..... .....", // v
    "..... ..... #...# #.#.# #.#.# #.#.# .#.#. ..... .....", // w
    ".... .... #..# #..# .##. #..# #..# .... ....",          // x
    ".... .... #..# #..# #..# #..# .### ...# .##.",          // y
    ".... .... #### ...# .##. #... #### .... ....",          // z
    "..# .#. .#. #.. .#. .#. ..# ... ...",                   // {
    "# # # # # # # # .",                                     // |
    "#.. .#. .#. ..# .#. .#. #.. ... ...",                   // }
    "..... ..... .#... #.#.# ...#. ..... ..... ..... .....", // ~
};

// Latin-1 glyphs without a drawing of their own show this hollow box.
const char* const boxGlyph = "### #.# #.# #.# #.# #.# ### ... ...";

// Accented Latin-1 letters: base letter plus a mark above it.
struct AccentedLetter {
    int codepoint;
    // Indexes asciiGlyphs, so it has to be a character drawn there; its case also decides the row
    // of the mark.
    char base;
};

// Searched from the front by codepoint, so the order is free. The codepoints from 192 up that are
// absent here, such as 198 and 215, come out as the hollow box.
const AccentedLetter accented[] = {
    {192, 'A'}, {193, 'A'}, {194, 'A'}, {195, 'A'}, {196, 'A'}, {197, 'A'}, {199, 'C'}, {200, 'E'}, {201, 'E'},
    {202, 'E'}, {203, 'E'}, {204, 'I'}, {205, 'I'}, {206, 'I'}, {207, 'I'}, {209, 'N'}, {210, 'O'}, {211, 'O'},
    {212, 'O'}, {213, 'O'}, {214, 'O'}, {217, 'U'}, {218, 'U'}, {219, 'U'}, {220, 'U'}, {221, 'Y'}, {224, 'a'},
    {225, 'a'}, {226, 'a'}, {227, 'a'}, {228, 'a'}, {229, 'a'}, {231, 'c'}, {232, 'e'}, {233, 'e'}, {234, 'e'},
    {235, 'e'}, {236, 'i'}, {237, 'i'}, {238, 'i'}, {239, 'i'}, {241, 'n'}, {242, 'o'}, {243, 'o'}, {244, 'o'},
    {245, 'o'}, {246, 'o'}, {249, 'u'}, {250, 'u'}, {251, 'u'}, {252, 'u'}, {253, 'y'}, {255, 'y'},
};

// Glyph as a width and a 10-row coverage mask.
struct Glyph {
    // Columns of the widest row, blank ones included, so the space is 3 wide without any ink.
    int width;
    // 0 or 255, copied unchanged into the alpha bytes. Row 0 is blank except under the mark of an
    // accented capital.
    unsigned char rows[glyphHeight][8];
};

// Reads the drawing character by character: a space moves to the next row, anything else fills one
// column. For "# . # # # # # . ." (the i) that gives width 1, with ink in row 1 and rows 3 to 7.
// Starting at row 1 leaves row 0 free, and the row test ends the loop should a drawing have more
// than nine rows.
Glyph parseGlyph(const char* art)
{
    Glyph g = {};
    int row = 1;
    int col = 0;
    for (const char* p = art; *p != '\0' && row < glyphHeight; p++) {
        if (*p == ' ') {
            row++;
            col = 0;
            continue;
        }
        // A row stores 8 columns, while the width goes on counting past them. Drawings therefore
        // have to be at most 8 wide; the widest now is 5.
        if (col < 8)
            g.rows[row][col] = *p == '#' ? 255 : 0;
        col++;
        if (col > g.width)
            g.width = col;
    }
    return g;
}

// Expects a codepoint from 32 up, which the loop in buildDefaultFont guarantees; a lower one would
// give a negative index. What is neither ASCII, the no-break space nor an accented letter falls
// through to the box, and that includes 127 to 159.
Glyph glyphFor(int codepoint)
{
    // The 95 drawings run from the space to '~' (126), which has index 94; 'A' (65) has index 33.
    // 127 has no drawing, hence the strict comparison.
    if (codepoint < 127)
        return parseGlyph(asciiGlyphs[codepoint - firstCodepoint]);
    if (codepoint == 160)
        return parseGlyph(asciiGlyphs[0]); // no-break space
    for (const AccentedLetter& a : accented) {
        if (a.codepoint != codepoint)
            continue;
        Glyph g = parseGlyph(asciiGlyphs[a.base - firstCodepoint]);
        // Capitals start at row 1, so their mark sits on row 0; lower case on row 1.
        const int markRow = (a.base >= 'A' && a.base <= 'Z') ? 0 : 1;
        // Every accent is the same single pixel, so 192 to 197 look alike. It sits in column 2 for
        // letters 5 or 4 wide and in column 1 for those 3 wide. On the one-column i it lands on
        // the dot that is already there.
        g.rows[markRow][g.width / 2] = 255;
        return g;
    }
    return parseGlyph(boxGlyph);
}

} // namespace

// Makes the atlas pixels and the glyph tables in memory only: the font's texture stays zeroed, and
// the atlas is returned beside it. The atlas, recs, chars and each character's image are separate
// RL_CALLOC blocks that pass to the caller; nothing here frees them.
DefaultFontData buildDefaultFont()
{
    DefaultFontData data = {};
    data.atlas.width = atlasSize;
    data.atlas.height = atlasSize;
    data.atlas.mipmaps = 1;
    data.atlas.format = UNCOMPRESSED_GRAY_ALPHA;
    // Two bytes a pixel, gray then alpha. The zeroed block makes the gaps between glyphs
    // transparent without writing them.
    unsigned char* atlas = static_cast<unsigned char*>(RL_CALLOC(atlasSize * atlasSize, 2));
    data.atlas.data = atlas;

    Font& font = data.font;
    font.baseSize = glyphHeight;
    font.charsCount = glyphCount;
    font.recs = static_cast<Rectangle*>(RL_CALLOC(glyphCount, sizeof(Rectangle)));
    // The loop below never sets the offsets and the advance; they are zero because this block is
    // zeroed.
    font.chars = static_cast<CharInfo*>(RL_CALLOC(glyphCount, sizeof(CharInfo)));

    // Rows of glyphs with one empty pixel between neighbours and rows.
    int x = 1;
    int y = 1;
    for (int i = 0; i < glyphCount; i++) {
        const Glyph g = glyphFor(firstCodepoint + i);
        // The extra 1 keeps the atlas's last column empty. The '8' starts at x = 117 and fits,
        // leaving x at 123; for the '9', 123 + 5 + 1 = 129 is too much, so it starts the second
        // row at x = 1, y = 12.
        if (x + g.width + 1 > atlasSize) {
            x = 1;
            y += glyphHeight + 1;
        }
        CharInfo& ch = font.chars[i];
        ch.value = firstCodepoint + i;
        // Each character also gets its own copy of its pixels, packed to the glyph's width, so it
        // stays usable apart from the atlas.
        ch.image.data = RL_CALLOC((size_t)g.width * glyphHeight, 2);
        ch.image.width = g.width;
        ch.image.height = glyphHeight;
        ch.image.mipmaps = 1;
        ch.image.format = UNCOMPRESSED_GRAY_ALPHA;
        unsigned char* own = static_cast<unsigned char*>(ch.image.data);
        for (int row = 0; row < glyphHeight; row++) {
            for (int col = 0; col < g.width; col++) {
                // The atlas advances 128 pixels a row, the character's own image only g.width. For
                // '!' at x = 5, y = 1, the ink of row 1 has its gray byte at (2 * 128 + 5) * 2 =
                // 522 in the atlas and at 2 in its own image.
                unsigned char* a = atlas + ((size_t)(y + row) * atlasSize + x + col) * 2;
                unsigned char* o = own + ((size_t)row * g.width + col) * 2;
                // Gray is white over the whole glyph rectangle, blank pixels too; only alpha
                // carries the shape.
                a[0] = o[0] = 255;
                a[1] = o[1] = g.rows[row][col];
            }
        }
        // Has to be taken before x moves on. The rectangle covers all 10 rows whatever the glyph's
        // ink, so glyphs drawn at one y share a baseline.
        font.recs[i] = Rectangle{(float)x, (float)y, (float)g.width, (float)glyphHeight};
        x += g.width + 1;
    }
    return data;
}

} // namespace orvane_platform
