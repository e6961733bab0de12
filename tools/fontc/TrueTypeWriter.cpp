/*
 * Collects glyph outlines and serialises them, with the font-wide metrics, into the bytes of a
 * TrueType file. Each table is built on its own as a byte vector; the build step then lays them
 * out behind a directory, with checksums and offsets, and patches one last checksum into the
 * finished bytes. A glyph's position in the list is its id, and the location, metrics and
 * character map tables all rely on that same order. Glyph 0 has no codepoint, so the mapped run is
 * one shorter than the list. Add the glyphs and set the first codepoint before building.
 */
#include "TrueTypeWriter.h"

#include <algorithm>
#include <map>

namespace orvane_tools {

namespace {

// Big-endian byte writers: every TrueType number is big-endian.
struct Bytes {
    std::vector<uint8_t> data;
    void u8(unsigned v) { data.push_back(uint8_t(v)); }
    void u16(unsigned v)
    {
        u8(v >> 8);
        u8(v);
    }
    // The casts give two's complement in 16 bits: -128 is written as 0xFF80.
    void s16(int v) { u16(unsigned(uint16_t(int16_t(v)))); }
    void u32(uint32_t v)
    {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void u64(uint64_t v)
    {
        u32(uint32_t(v >> 32));
        u32(uint32_t(v));
    }
    void tag(const char* t)
    {
        for (int i = 0; i < 4; i++)
            u8(uint8_t(t[i]));
    }
    // Alignment is counted from the start of this buffer, so it holds in the file only if the
    // buffer itself lands on a multiple of four.
    void pad4()
    {
        while (data.size() % 4)
            u8(0);
    }
    void append(const std::vector<uint8_t>& more) { data.insert(data.end(), more.begin(), more.end()); }
};

// Sums the table as big-endian 32-bit words, wrapping on overflow. Bytes missing from the last
// word count as zero, so the result equals that of the padded table: 00 00 00 01 80 gives 1 +
// 0x80000000 = 0x80000001.
uint32_t checksum(const std::vector<uint8_t>& table)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < table.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; k++) {
            word = (word << 8) | (i + k < table.size() ? table[i + k] : 0);
        }
        sum += word;
    }
    return sum;
}

// A fixed date keeps rebuilt fonts byte-identical: 2024-01-01, seconds since 1904-01-01.
constexpr uint64_t fontDate = 3786825600ull;

} // namespace

TrueTypeWriter::TrueTypeWriter(std::string familyName, Metrics fontMetrics)
    : family(std::move(familyName)),
      metrics(fontMetrics)
{
}

void TrueTypeWriter::addGlyph(GlyphOutline outline)
{
    glyphs.push_back(std::move(outline));
}

// Fills offsets with one start per glyph plus a final end, as loca needs: a glyph's length is the
// difference between its entry and the next. A blank glyph therefore shows up as two equal
// offsets.
std::vector<uint8_t> TrueTypeWriter::glyfTable(std::vector<uint32_t>& offsets) const
{
    Bytes out;
    offsets.clear();
    for (const GlyphOutline& glyph : glyphs) {
        offsets.push_back(uint32_t(out.data.size()));
        if (glyph.empty()) {
            continue; // an empty glyph has no data at all
        }
        out.s16(int(glyph.contours().size()));
        out.s16(glyph.xMin());
        out.s16(glyph.yMin());
        out.s16(glyph.xMax());
        out.s16(glyph.yMax());
        // Contours are delimited by the index of their last point, counted through the whole
        // glyph: two contours of 4 points give 3 and 7. Starting at -1 makes the first one come
        // out right.
        int end = -1;
        for (const auto& loop : glyph.contours()) {
            end += int(loop.size());
            out.u16(unsigned(end));
        }
        out.u16(0); // no hinting instructions
        for (int i = 0; i < glyph.pointCount(); i++) {
            // No short-coordinate or same-coordinate bit is set, so the reader expects a full
            // 16-bit delta for every x and y. The two loops below have to match this flag.
            out.u8(0x01); // on-curve, coordinates as 16-bit deltas
        }
        // All x deltas come before all y deltas. The previous value carries over from one contour
        // to the next, because only the glyph's very first point is relative to 0.
        int last = 0;
        for (const auto& loop : glyph.contours()) {
            for (const auto& p : loop) {
                out.s16(p.x - last);
                last = p.x;
            }
        }
        last = 0;
        for (const auto& loop : glyph.contours()) {
            for (const auto& p : loop) {
                out.s16(p.y - last);
                last = p.y;
            }
        }
        // Keeps the next glyph's offset a multiple of four; the padding counts towards this
        // glyph's length in loca.
        out.pad4();
    }
    offsets.push_back(uint32_t(out.data.size()));
    return out.data;
}

std::vector<uint8_t> TrueTypeWriter::headTable() const
{
    // The box starts at the origin and only grows, so it includes (0, 0) and stays all zero when
    // the glyphs are blank.
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (const GlyphOutline& g : glyphs) {
        if (g.empty())
            continue;
        xMin = std::min(xMin, g.xMin());
        yMin = std::min(yMin, g.yMin());
        xMax = std::max(xMax, g.xMax());
        yMax = std::max(yMax, g.yMax());
    }
    Bytes out;
    out.u32(0x00010000); // version
    out.u32(0x00010000); // font revision 1.0
    out.u32(0);          // checkSumAdjustment, filled in by build
    out.u32(0x5F0F3CF5); // magic
    out.u16(0x0009);     // baseline at y 0, integer ppem
    out.u16(unsigned(metrics.unitsPerEm));
    out.u64(fontDate);
    out.u64(fontDate);
    out.s16(xMin);
    out.s16(yMin);
    out.s16(xMax);
    out.s16(yMax);
    out.u16(0); // macStyle: regular
    out.u16(5); // smallest readable size: the one size it is drawn at
    out.s16(2); // font direction hint
    // Has to agree with build, which writes loca as 32-bit offsets.
    out.s16(1); // long loca offsets
    out.s16(0); // glyph data format
    return out.data;
}

std::vector<uint8_t> TrueTypeWriter::hheaTable() const
{
    int xMaxExtent = 0;
    int minRsb = metrics.advance;
    for (const GlyphOutline& g : glyphs) {
        if (g.empty())
            continue;
        // The left side bearing in hmtx equals xMin, so bearing plus outline width comes to xMax.
        xMaxExtent = std::max(xMaxExtent, g.xMax());
        // The space right of the ink: an advance of 384 with xMax 256 leaves 128. Blank glyphs are
        // skipped because they have no ink to measure.
        minRsb = std::min(minRsb, metrics.advance - g.xMax());
    }
    Bytes out;
    out.u32(0x00010000);
    out.s16(metrics.ascender);
    out.s16(metrics.descender);
    out.s16(0); // line gap
    out.u16(unsigned(metrics.advance));
    out.s16(0); // min left side bearing
    out.s16(minRsb);
    out.s16(xMaxExtent);
    out.s16(1); // caret slope rise: upright
    out.s16(0);
    out.s16(0);
    for (int i = 0; i < 4; i++)
        out.s16(0);
    out.s16(0); // metric data format
    // Number of full advance and bearing pairs in hmtx, which writes one for every glyph; the two
    // have to stay equal.
    out.u16(unsigned(glyphs.size()));
    return out.data;
}

// Records the largest point and contour counts of any single glyph, which a rasteriser can use to
// size its buffers, so they must not be lower than what glyfTable writes.
std::vector<uint8_t> TrueTypeWriter::maxpTable() const
{
    int maxPoints = 0;
    int maxContours = 0;
    for (const GlyphOutline& g : glyphs) {
        maxPoints = std::max(maxPoints, g.pointCount());
        maxContours = std::max(maxContours, int(g.contours().size()));
    }
    Bytes out;
    out.u32(0x00010000);
    out.u16(unsigned(glyphs.size()));
    out.u16(unsigned(maxPoints));
    out.u16(unsigned(maxContours));
    out.u16(0); // composite points
    out.u16(0); // composite contours
    out.u16(2); // zones
    for (int i = 0; i < 8; i++)
        out.u16(0); // no hinting: twilight, storage, functions, ...
    return out.data;
}

std::vector<uint8_t> TrueTypeWriter::os2Table() const
{
    Bytes out;
    // A fifth of the em, which is one pixel when the em is five pixels high: 640 / 5 = 128.
    int unit = metrics.unitsPerEm / 5;
    out.u16(4);               // version
    out.s16(metrics.advance); // average width: monospaced
    out.u16(400);             // regular weight
    out.u16(5);               // normal width
    out.u16(0);               // installable embedding
    out.s16(metrics.advance);
    out.s16(metrics.unitsPerEm / 2);
    out.s16(0);
    out.s16(0); // subscript
    out.s16(metrics.advance);
    out.s16(metrics.unitsPerEm / 2);
    out.s16(0);
    out.s16(2 * unit);                                         // superscript
    out.s16(unit);                                             // strikeout size
    out.s16(2 * unit);                                         // strikeout position
    out.s16(0);                                                // family class
    const uint8_t panose[10] = {2, 0, 5, 9, 0, 0, 0, 0, 0, 0}; // text, monospaced
    for (uint8_t p : panose)
        out.u8(p);
    out.u32(1);
    out.u32(0);
    out.u32(0);
    out.u32(0); // Unicode range: Basic Latin
    out.tag("ORVN");
    out.u16(0x00C0); // regular, use typographic metrics
    out.u16(unsigned(firstCodepoint));
    // Minus 2 because .notdef takes one place and the range is inclusive: 96 glyphs from codepoint
    // 32 end at 32 + 96 - 2 = 126.
    out.u16(unsigned(firstCodepoint + int(glyphs.size()) - 2));
    out.s16(metrics.ascender);             // typo ascender
    out.s16(metrics.descender);            // typo descender
    out.s16(0);                            // typo line gap
    out.u16(unsigned(metrics.ascender));   // win ascent
    // This field is a distance below the baseline, so the zero or negative descender changes sign.
    out.u16(unsigned(-metrics.descender)); // win descent
    out.u32(1);
    out.u32(0);                // code pages: Latin 1
    out.s16(metrics.ascender); // x height: the capitals' shapes are used
    out.s16(metrics.ascender); // cap height
    out.u16(0);                // default char: .notdef
    out.u16(32);               // break char
    out.u16(1);                // no contextual lookups
    return out.data;
}

// Stores every string twice, as single bytes for the Macintosh platform and as UTF-16 for Windows.
// The fixed-size records come first and point into a shared string area after them.
std::vector<uint8_t> TrueTypeWriter::nameTable() const
{
    // PostScript names may not contain spaces.
    std::string postscript;
    for (char c : family) {
        if (c != ' ')
            postscript += c;
    }
    const std::map<int, std::string> names = {
        {0, "Made for ORVANE64 by its team."},
        {1, family},
        {2, "Regular"},
        {3, family + " Regular 1.000"},
        {4, family + " Regular"},
        {5, "Version 1.000"},
        {6, postscript + "-Regular"},
    };
    struct Record {
        int platform, encoding, language, id;
        std::vector<uint8_t> text;
    };
    // Records have to be sorted by platform, encoding, language and name id. Adding all Macintosh
    // ones first, with the map yielding ids in ascending order, gives that without a sort.
    std::vector<Record> records;
    for (const auto& [id, text] : names) {
        std::vector<uint8_t> mac(text.begin(), text.end());
        records.push_back({1, 0, 0, id, mac});
    }
    for (const auto& [id, text] : names) {
        std::vector<uint8_t> utf16;
        // Widens each byte to one big-endian UTF-16 unit, which is correct for ASCII text; a
        // multi-byte UTF-8 character would be split into several units.
        for (unsigned char c : text) {
            utf16.push_back(0);
            utf16.push_back(c);
        }
        records.push_back({3, 1, 0x409, id, utf16});
    }
    Bytes out;
    out.u16(0);
    out.u16(unsigned(records.size()));
    // Start of the string area, after the 6-byte header and 12 bytes per record: 14 records give
    // 174. The offsets inside the records count from there.
    out.u16(unsigned(6 + 12 * records.size()));
    Bytes strings;
    for (const Record& r : records) {
        out.u16(unsigned(r.platform));
        out.u16(unsigned(r.encoding));
        out.u16(unsigned(r.language));
        out.u16(unsigned(r.id));
        out.u16(unsigned(r.text.size()));
        out.u16(unsigned(strings.data.size()));
        strings.append(r.text);
    }
    out.append(strings.data);
    return out.data;
}

std::vector<uint8_t> TrueTypeWriter::cmapTable() const
{
    // One format 4 subtable: a single segment maps the codepoint run onto glyphs 1, 2, ...
    int first = firstCodepoint;
    int last = firstCodepoint + int(glyphs.size()) - 2;
    Bytes sub;
    const int segCount = 2;
    sub.u16(4);
    // Subtable length in bytes: 16 fixed and 8 per segment, so 32 for two segments.
    sub.u16(16 + 8 * segCount);
    sub.u16(0); // language
    sub.u16(segCount * 2);
    sub.u16(4);              // search range: 2 * 2^floor(log2(segCount))
    sub.u16(1);              // entry selector
    sub.u16(0);              // range shift
    sub.u16(unsigned(last)); // end codes
    // Format 4 has to end with a segment for 0xFFFF. Its delta of 1 wraps that code to glyph 0.
    sub.u16(0xFFFF);
    sub.u16(0);               // reserved pad
    sub.u16(unsigned(first)); // start codes
    sub.u16(0xFFFF);
    // Added to the codepoint modulo 65536 to give the glyph id: with first 32 the delta is -31, so
    // 'A' (65) maps to glyph 34.
    sub.s16(1 - first); // id deltas
    sub.s16(1);
    sub.u16(0); // id range offsets
    sub.u16(0);
    Bytes out;
    out.u16(0);
    out.u16(2);
    out.u16(0);
    out.u16(3);
    // Offset from the start of cmap: a 4-byte header plus two 8-byte records.
    out.u32(20); // Unicode BMP
    out.u16(3);
    out.u16(1);
    out.u32(20); // Windows Unicode BMP, same subtable
    out.append(sub.data);
    return out.data;
}

std::vector<uint8_t> TrueTypeWriter::postTable() const
{
    Bytes out;
    out.u32(0x00030000);               // no glyph names
    out.u32(0);                        // italic angle
    out.s16(-metrics.unitsPerEm / 10); // underline position
    out.s16(metrics.unitsPerEm / 10);  // underline thickness
    out.u32(1);                        // fixed pitch
    for (int i = 0; i < 4; i++)
        out.u32(0);
    return out.data;
}

std::vector<uint8_t> TrueTypeWriter::hmtxTable() const
{
    Bytes out;
    for (const GlyphOutline& g : glyphs) {
        out.u16(unsigned(metrics.advance));
        // A bearing equal to xMin leaves the outline where its coordinates put it, without a
        // sideways shift.
        out.s16(g.empty() ? 0 : g.xMin());
    }
    return out.data;
}

// Builds glyf first, since that call also produces the offsets for loca. The other tables are
// independent of each other, and the checksum adjustment comes last because it covers all the
// bytes.
std::vector<uint8_t> TrueTypeWriter::build() const
{
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> glyf = glyfTable(offsets);
    Bytes loca;
    for (uint32_t offset : offsets)
        loca.u32(offset);

    // Table records must be sorted by tag.
    std::map<std::string, std::vector<uint8_t>> tables = {
        {"OS/2", os2Table()},  {"cmap", cmapTable()}, {"glyf", glyf},      {"head", headTable()},
        {"hhea", hheaTable()}, {"hmtx", hmtxTable()}, {"loca", loca.data}, {"maxp", maxpTable()},
        {"name", nameTable()}, {"post", postTable()},
    };
    uint16_t numTables = uint16_t(tables.size());
    uint16_t searchRange = 1;
    uint16_t entrySelector = 0;
    // Finds the largest power of two not above the table count: 10 tables give 8 and selector 3,
    // then a search range of 128 and a range shift of 160 - 128 = 32.
    while (searchRange * 2 <= numTables) {
        searchRange *= 2;
        entrySelector++;
    }
    searchRange *= 16;

    Bytes font;
    font.u32(0x00010000);
    font.u16(numTables);
    font.u16(searchRange);
    font.u16(entrySelector);
    font.u16(numTables * 16 - searchRange);
    uint32_t offset = 12 + 16 * numTables;
    size_t headOffset = 0;
    for (const auto& [tag, table] : tables) {
        font.tag(tag.c_str());
        font.u32(checksum(table));
        font.u32(offset);
        // The directory holds the true length while the offset advances by the padded one: head's
        // 54 bytes move it by 56. This rounding has to match pad4 in the loop that appends the
        // data.
        font.u32(uint32_t(table.size()));
        if (tag == "head")
            headOffset = offset;
        offset += uint32_t((table.size() + 3) / 4 * 4);
    }
    for (const auto& entry : tables) {
        font.append(entry.second);
        font.pad4();
    }
    // Taken over the whole file while the field in head is still zero, so that the finished file
    // sums to the magic constant. The field sits 8 bytes into head. The directory's checksum for
    // head also assumes zero there and is left alone.
    uint32_t adjustment = 0xB1B0AFBAu - checksum(font.data);
    for (int i = 0; i < 4; i++) {
        font.data[headOffset + 8 + i] = uint8_t(adjustment >> (24 - 8 * i));
    }
    return font.data;
}

} // namespace orvane_tools
