// Each check below mirrors a read that stb_truetype makes without bounds checks: the table
// directory and tables in stbtt_InitFont, the cmap subtable in stbtt_FindGlyphIndex, hmtx in
// stbtt_GetGlyphHMetrics, loca and glyf in stbtt_GetGlyphBox and stbtt_GetGlyphShape.
#include "TrueTypeValidator.h"

#include <vector>

namespace orvane_platform {
namespace {

// stb_truetype keeps offsets in int.
const size_t largestFile = 0x3FFFFFFF;
const unsigned long trueTypeVersion = 0x00010000;
const unsigned long appleTrueTypeVersion = 0x74727565; // "true"

// Simple glyph point flags.
const unsigned onCurve = 0x01;
const unsigned xShort = 0x02;
const unsigned yShort = 0x04;
const unsigned repeatFlag = 0x08;
const unsigned xSameOrPositive = 0x10;
const unsigned ySameOrPositive = 0x20;

struct Box {
    int xMin, yMin, xMax, yMax;
};

} // namespace

TrueTypeValidator::TrueTypeValidator(const unsigned char *bytes, size_t length) : data(bytes), size(length) {}

// The one bounds test: [start, start + length) inside [0, end), without overflow.
bool TrueTypeValidator::fits(size_t start, size_t length, size_t end) const
{
    return end <= size && start <= end && length <= end - start;
}

unsigned TrueTypeValidator::u16(size_t offset) const { return (unsigned)data[offset] << 8 | data[offset + 1]; }

int TrueTypeValidator::s16(size_t offset) const { return (int)(short)u16(offset); }

unsigned long TrueTypeValidator::u32(size_t offset) const
{
    return (unsigned long)u16(offset) << 16 | u16(offset + 2);
}

bool TrueTypeValidator::initFont(stbtt_fontinfo *info)
{
    if (size < 12 || size > largestFile) return false;
    // A plain TrueType font only: no collection, no CFF outlines.
    const unsigned long version = u32(0);
    if (version != trueTypeVersion && version != appleTrueTypeVersion) return false;
    const size_t tables = u16(4);
    directoryEnd = 12 + 16 * tables;
    if (!fits(0, directoryEnd, size)) return false;
    for (size_t t = 0; t < tables; t++) {
        const size_t record = 12 + 16 * t;
        if (!fits(u32(record + 8), u32(record + 12), size)) return false;
    }
    if (!findTable("head", 54, &head) || !findTable("hhea", 36, &hhea) || !findTable("maxp", 6, &maxp) ||
        !findTable("hmtx", 0, &hmtx) || !findTable("cmap", 4, &cmap) || !findTable("loca", 0, &loca) ||
        !findTable("glyf", 0, &glyf)) {
        return false;
    }
    glyphCount = u16(maxp.offset + 4);
    const unsigned indexToLocFormat = u16(head.offset + 50);
    if (glyphCount == 0 || indexToLocFormat > 1) return false;
    longOffsets = indexToLocFormat == 1;
    if (!metricsSafe() || !locaSafe() || !cmapSafe()) return false;
    return stbtt_InitFont(info, data, 0) != 0;
}

// The first record with the tag, as stb_truetype looks it up. It treats offset 0 as "absent",
// so a table must start past the directory.
bool TrueTypeValidator::findTable(const char *tag, size_t minimumLength, Table *table) const
{
    for (size_t record = 12; record < directoryEnd; record += 16) {
        if (data[record] != (unsigned char)tag[0] || data[record + 1] != (unsigned char)tag[1] ||
            data[record + 2] != (unsigned char)tag[2] || data[record + 3] != (unsigned char)tag[3]) {
            continue;
        }
        table->offset = u32(record + 8);
        table->length = u32(record + 12);
        return table->offset >= directoryEnd && table->length >= minimumLength;
    }
    return false;
}

// hhea's line height divides the pixel size; hmtx holds a long metric for the first
// numberOfHMetrics glyphs and a bearing for each one after.
bool TrueTypeValidator::metricsSafe() const
{
    const int lineHeight = s16(hhea.offset + 4) - s16(hhea.offset + 6);
    const size_t longMetrics = u16(hhea.offset + 34);
    if (lineHeight <= 0 || longMetrics == 0) return false;
    const size_t bearings = glyphCount > longMetrics ? glyphCount - longMetrics : 0;
    return hmtx.length >= 4 * longMetrics + 2 * bearings;
}

// glyphCount + 1 offsets, never decreasing, none past the end of glyf.
bool TrueTypeValidator::locaSafe() const
{
    const size_t entry = longOffsets ? 4 : 2;
    if (loca.length / entry < (size_t)glyphCount + 1) return false;
    size_t previous = 0;
    for (unsigned g = 0; g <= glyphCount; g++) {
        const size_t offset = glyphOffset(g);
        if (offset < previous || offset > glyf.length) return false;
        previous = offset;
    }
    return true;
}

size_t TrueTypeValidator::glyphOffset(unsigned glyph) const
{
    return longOffsets ? u32(loca.offset + 4 * (size_t)glyph) : 2 * (size_t)u16(loca.offset + 2 * (size_t)glyph);
}

// stb_truetype keeps the last Unicode encoding record it finds; every one it could keep is checked.
bool TrueTypeValidator::cmapSafe() const
{
    const size_t end = cmap.offset + cmap.length;
    const size_t records = u16(cmap.offset + 2);
    if (!fits(cmap.offset + 4, 8 * records, end)) return false;
    bool unicode = false;
    for (size_t r = 0; r < records; r++) {
        const size_t record = cmap.offset + 4 + 8 * r;
        const unsigned platform = u16(record);
        const unsigned encoding = u16(record + 2);
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
        if (!subtableSafe(cmap.offset + u32(record + 4), end)) return false;
        unicode = true;
    }
    return unicode;
}

// The formats stb_truetype reads; it asserts on any other.
bool TrueTypeValidator::subtableSafe(size_t offset, size_t end) const
{
    if (!fits(offset, 2, end)) return false;
    switch (u16(offset)) {
    case 0: // byte encoding: one glyph byte per codepoint below length - 6
        return fits(offset, 6, end) && fits(offset, u16(offset + 2), end);
    case 4:
        return segmentMapSafe(offset, end);
    case 6: // trimmed table: entryCount glyphs after a 10-byte header
        return fits(offset, 10, end) && fits(offset + 10, 2 * (size_t)u16(offset + 8), end);
    case 12:
    case 13: // groups of 12 bytes after a 16-byte header
        return fits(offset, 16, end) && u32(offset + 12) <= (end - offset - 16) / 12;
    default:
        return false;
    }
}

// stb_truetype's binary search steps by the header's searchRange, entrySelector and rangeShift;
// only their canonical values for segCount keep it inside the endCode array. A segment with an
// idRangeOffset reads one glyph per codepoint it covers from that offset on.
bool TrueTypeValidator::segmentMapSafe(size_t offset, size_t end) const
{
    if (!fits(offset, 14, end)) return false;
    const size_t segments = u16(offset + 6) >> 1;
    if (segments == 0) return false;
    size_t range = 1;
    unsigned selector = 0;
    while (range * 2 <= segments) {
        range *= 2;
        selector++;
    }
    if ((u16(offset + 8) >> 1) != range || u16(offset + 10) != selector || (u16(offset + 12) >> 1) != segments - range) {
        return false;
    }
    if (!fits(offset, 16 + 8 * segments, end)) return false;
    for (size_t s = 0; s < segments; s++) {
        const unsigned last = u16(offset + 14 + 2 * s);
        const unsigned first = u16(offset + 16 + 2 * segments + 2 * s);
        const size_t rangeOffsetAt = offset + 16 + 6 * segments + 2 * s;
        const size_t rangeOffset = u16(rangeOffsetAt);
        if (rangeOffset != 0 && first <= last && !fits(rangeOffsetAt + rangeOffset, 2 * (size_t)(last - first + 1), end)) {
            return false;
        }
    }
    return true;
}

int TrueTypeValidator::checkedGlyph(const stbtt_fontinfo &info, int codepoint) const
{
    // Outside Unicode stb_truetype would index the byte encoding with it; no font maps it anyway.
    const int glyph = codepoint >= 0 && codepoint <= 0x10FFFF ? stbtt_FindGlyphIndex(&info, codepoint) : 0;
    if (glyph < 0 || (unsigned)glyph >= glyphCount || !outlineSafe((unsigned)glyph)) return -1;
    return glyph;
}

bool TrueTypeValidator::outlineSafe(unsigned glyph) const
{
    const size_t start = glyphOffset(glyph);
    const size_t next = glyphOffset(glyph + 1);
    if (start == next) return true; // no outline: an empty glyph
    const size_t base = glyf.offset + start;
    const size_t end = glyf.offset + next;
    if (!fits(base, 10, end)) return false;
    const int contours = s16(base);
    // A composite names other glyphs, itself included; stb_truetype follows them without a limit.
    if (contours < 0) return false;
    const Box box = { s16(base + 2), s16(base + 4), s16(base + 6), s16(base + 8) };
    // The bitmap is sized from this box, and every point must fall inside it.
    if (box.xMin > box.xMax || box.yMin > box.yMax) return false;
    if (contours == 0) return true;

    const size_t endPoints = base + 10;
    if (!fits(endPoints, 2 * (size_t)contours + 2, end)) return false;
    int previousEnd = -1;
    for (int c = 0; c < contours; c++) {
        const int last = (int)u16(endPoints + 2 * c);
        if (last <= previousEnd) return false;
        previousEnd = last;
    }
    const int points = previousEnd + 1;
    size_t cursor = endPoints + 2 * (size_t)contours + 2 + u16(endPoints + 2 * (size_t)contours);

    std::vector<unsigned char> flags((size_t)points);
    unsigned flag = 0;
    unsigned repeat = 0;
    for (int i = 0; i < points; i++) {
        if (repeat == 0) {
            if (!fits(cursor, 1, end)) return false;
            flag = data[cursor++];
            if (flag & repeatFlag) {
                if (!fits(cursor, 1, end)) return false;
                repeat = data[cursor++];
            }
        } else {
            repeat--;
        }
        flags[i] = (unsigned char)flag;
    }

    // A contour that starts off the curve takes its start from the next point, which must be its own.
    for (int c = 0, first = 0; c < contours; c++) {
        const int last = (int)u16(endPoints + 2 * c);
        if (first == last && !(flags[first] & onCurve)) return false;
        first = last + 1;
    }

    // x deltas for every point, then y deltas: a byte (sign from the flag), a repeat of the last
    // value, or a signed 16-bit delta.
    struct Axis {
        unsigned shortBit, sameBit;
        int low, high;
    };
    const Axis axes[] = { { xShort, xSameOrPositive, box.xMin, box.xMax }, { yShort, ySameOrPositive, box.yMin, box.yMax } };
    for (const Axis &axis : axes) {
        int value = 0;
        for (int i = 0; i < points; i++) {
            if (flags[i] & axis.shortBit) {
                if (!fits(cursor, 1, end)) return false;
                const int delta = data[cursor++];
                value += (flags[i] & axis.sameBit) ? delta : -delta;
            } else if (!(flags[i] & axis.sameBit)) {
                if (!fits(cursor, 2, end)) return false;
                value += s16(cursor);
                cursor += 2;
            }
            if (value < axis.low || value > axis.high) return false;
        }
    }
    return true;
}

} // namespace orvane_platform
