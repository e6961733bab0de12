/*
 * Loads glyph bitmaps and paints text from them. The constructor checks and pads each bitmap to 5
 * rows of 3 cells, which lets ink() index it without testing the size; drawText() asks ink() for
 * every cell.
 */
#include "GlyphSet.h"

#include "SourceReader.h"

namespace orvane_tools {

GlyphSet::GlyphSet(const std::string& path)
{
    SourceReader reader(path);
    std::vector<std::string> words;
    while (reader.nextStatement(words)) {
        // glyph <hex codepoint | notdef> [what it is], then 5 rows of 3 cells, then end
        if (words.size() < 2 || words[0] != "glyph") {
            reader.fail("expected: glyph <hex codepoint> ...");
        }
        int codepoint = notdef;
        if (words[1] != "notdef") {
            // The file gives bare hex digits: "41" is read as "0x41", codepoint 65.
            codepoint = SourceReader::toInt(reader, "0x" + words[1]);
        }
        std::vector<std::string> rows = reader.readGrid();
        if (rows.size() != size_t(cellHeight)) {
            reader.fail("a glyph has exactly 5 rows");
        }
        for (std::string& row : rows) {
            if (row.size() > size_t(cellWidth)) {
                reader.fail("a glyph row has at most 3 cells");
            }
            // Trailing empty cells may be left out: "#" becomes "#..".
            row.resize(cellWidth, '.');
            for (char c : row) {
                if (c != '#' && c != '.') {
                    reader.fail("glyph cells are '#' or '.'");
                }
            }
        }
        if (bitmaps.count(codepoint)) {
            reader.fail("glyph defined twice");
        }
        bitmaps[codepoint] = rows;
    }
}

// x must be 0 to 2 and y 0 to 4. A codepoint without a glyph has no ink; notdef is not used in its
// place.
bool GlyphSet::ink(int codepoint, int x, int y) const
{
    auto found = bitmaps.find(codepoint);
    if (found == bitmaps.end()) {
        return false;
    }
    return found->second[y][x] == '#';
}

void GlyphSet::drawText(PixelImage& image, int left, int top, Rgba colour, const std::string& text) const
{
    int penX = left;
    // Unsigned, because a signed byte 0xFF would be -1, the notdef key.
    for (unsigned char c : text) {
        for (int y = 0; y < cellHeight; y++) {
            for (int x = 0; x < cellWidth; x++) {
                if (ink(c, x, y)) {
                    image.blend(penX + x, top + y, colour);
                }
            }
        }
        // Leaves one empty column; the pen also moves on for characters without a glyph.
        penX += cellWidth + 1;
    }
}

} // namespace orvane_tools
