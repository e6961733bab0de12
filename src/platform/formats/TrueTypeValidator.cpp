// Each check below mirrors a read that stb_truetype makes without bounds checks: the table
// directory and tables in stbtt_InitFont, the cmap subtable in stbtt_FindGlyphIndex, hmtx in
// stbtt_GetGlyphHMetrics, loca and glyf in stbtt_GetGlyphBox and stbtt_GetGlyphShape.
#include "formats/TrueTypeValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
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

// Composite glyph component flags.
const unsigned argsAreWords = 0x0001;
const unsigned argsAreOffsets = 0x0002;
const unsigned haveScale = 0x0008;
const unsigned moreComponents = 0x0020;
const unsigned haveXAndYScale = 0x0040;
const unsigned haveTwoByTwo = 0x0080;

// stb_truetype follows components without a limit and copies every point of every level.
// Real fonts nest two or three deep (an accented letter made of a letter and an accent).
const int deepestComponent = 8;
const int mostComponents = 256;
const size_t mostPoints = 1 << 16;

} // namespace

TrueTypeValidator::TrueTypeValidator(const unsigned char* bytes, size_t length) : data(bytes), size(length)
{
}

bool TrueTypeValidator::refuse(const char* table, const std::string& what)
{
    reason = std::string(table) + ": " + what;
    return false;
}

// The one bounds test: [start, start + length) inside [0, end), without overflow.
bool TrueTypeValidator::fits(size_t start, size_t length, size_t end) const
{
    return end <= size && start <= end && length <= end - start;
}

unsigned TrueTypeValidator::u16(size_t offset) const
{
    return (unsigned)data[offset] << 8 | data[offset + 1];
}

int TrueTypeValidator::s16(size_t offset) const
{
    return (int)(short)u16(offset);
}

unsigned long TrueTypeValidator::u32(size_t offset) const
{
    return (unsigned long)u16(offset) << 16 | u16(offset + 2);
}

bool TrueTypeValidator::initFont(stbtt_fontinfo* info)
{
    if (size < 12 || size > largestFile)
        return refuse("file", size < 12 ? "too short" : "too large");
    // A plain TrueType font only: no collection, no CFF outlines.
    const unsigned long version = u32(0);
    if (version != trueTypeVersion && version != appleTrueTypeVersion) {
        return refuse("file", "not a TrueType font (a collection, CFF outlines or another format)");
    }
    const size_t tables = u16(4);
    directoryEnd = 12 + 16 * tables;
    if (!fits(0, directoryEnd, size))
        return refuse("table directory", "runs past the end of the file");
    for (size_t t = 0; t < tables; t++) {
        const size_t record = 12 + 16 * t;
        if (!fits(u32(record + 8), u32(record + 12), size)) {
            return refuse("table directory", "table " + std::to_string(t) + " lies outside the file");
        }
    }
    if (!findTable("head", 54, &head) || !findTable("hhea", 36, &hhea) || !findTable("maxp", 6, &maxp) ||
        !findTable("hmtx", 0, &hmtx) || !findTable("cmap", 4, &cmap) || !findTable("loca", 0, &loca) ||
        !findTable("glyf", 0, &glyf)) {
        return false;
    }
    glyphCount = u16(maxp.offset + 4);
    const unsigned indexToLocFormat = u16(head.offset + 50);
    if (glyphCount == 0)
        return refuse("maxp", "no glyphs");
    if (indexToLocFormat > 1)
        return refuse("head", "unknown loca format " + std::to_string(indexToLocFormat));
    longOffsets = indexToLocFormat == 1;
    if (!metricsSafe() || !locaSafe() || !cmapSafe())
        return false;
    if (stbtt_InitFont(info, data, 0) == 0)
        return refuse("file", "refused by the font reader");
    return true;
}

// The first record with the tag, as stb_truetype looks it up. It treats offset 0 as "absent",
// so a table must start past the directory.
bool TrueTypeValidator::findTable(const char* tag, size_t minimumLength, Table* table)
{
    for (size_t record = 12; record < directoryEnd; record += 16) {
        if (data[record] != (unsigned char)tag[0] || data[record + 1] != (unsigned char)tag[1] ||
            data[record + 2] != (unsigned char)tag[2] || data[record + 3] != (unsigned char)tag[3]) {
            continue;
        }
        table->offset = u32(record + 8);
        table->length = u32(record + 12);
        if (table->offset < directoryEnd)
            return refuse(tag, "starts inside the table directory");
        if (table->length < minimumLength)
            return refuse(tag, "too short");
        return true;
    }
    return refuse(tag, "missing");
}

// hhea's line height divides the pixel size; hmtx holds a long metric for the first
// numberOfHMetrics glyphs and a bearing for each one after.
bool TrueTypeValidator::metricsSafe()
{
    const int lineHeight = s16(hhea.offset + 4) - s16(hhea.offset + 6);
    const size_t longMetrics = u16(hhea.offset + 34);
    if (lineHeight <= 0)
        return refuse("hhea", "ascent not above descent");
    if (longMetrics == 0)
        return refuse("hhea", "no horizontal metrics");
    const size_t bearings = glyphCount > longMetrics ? glyphCount - longMetrics : 0;
    if (hmtx.length < 4 * longMetrics + 2 * bearings)
        return refuse("hmtx", "shorter than its glyph count needs");
    return true;
}

// glyphCount + 1 offsets, never decreasing, none past the end of glyf.
bool TrueTypeValidator::locaSafe()
{
    const size_t entry = longOffsets ? 4 : 2;
    if (loca.length / entry < (size_t)glyphCount + 1)
        return refuse("loca", "shorter than its glyph count needs");
    size_t previous = 0;
    for (unsigned g = 0; g <= glyphCount; g++) {
        const size_t offset = glyphOffset(g);
        if (offset < previous)
            return refuse("loca", "offsets go backwards at glyph " + std::to_string(g));
        if (offset > glyf.length)
            return refuse("loca", "glyph " + std::to_string(g) + " starts past glyf's end");
        previous = offset;
    }
    return true;
}

size_t TrueTypeValidator::glyphOffset(unsigned glyph) const
{
    return longOffsets ? u32(loca.offset + 4 * (size_t)glyph) : 2 * (size_t)u16(loca.offset + 2 * (size_t)glyph);
}

// stb_truetype keeps the last Unicode encoding record it finds; every one it could keep is checked.
bool TrueTypeValidator::cmapSafe()
{
    const size_t end = cmap.offset + cmap.length;
    const size_t records = u16(cmap.offset + 2);
    if (!fits(cmap.offset + 4, 8 * records, end))
        return refuse("cmap", "encoding records run past its end");
    bool unicode = false;
    for (size_t r = 0; r < records; r++) {
        const size_t record = cmap.offset + 4 + 8 * r;
        const unsigned platform = u16(record);
        const unsigned encoding = u16(record + 2);
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10)))
            continue;
        if (!subtableSafe(cmap.offset + u32(record + 4), end))
            return false;
        unicode = true;
    }
    return unicode || refuse("cmap", "no Unicode encoding");
}

// The formats stb_truetype reads; it asserts on any other.
bool TrueTypeValidator::subtableSafe(size_t offset, size_t end)
{
    if (!fits(offset, 2, end))
        return refuse("cmap", "a subtable lies outside it");
    const unsigned format = u16(offset);
    bool inside = false;
    switch (format) {
    case 0: // byte encoding: one glyph byte per codepoint below length - 6
        inside = fits(offset, 6, end) && fits(offset, u16(offset + 2), end);
        break;
    case 4: return segmentMapSafe(offset, end);
    case 6: // trimmed table: entryCount glyphs after a 10-byte header
        inside = fits(offset, 10, end) && fits(offset + 10, 2 * (size_t)u16(offset + 8), end);
        break;
    case 12:
    case 13: // groups of 12 bytes after a 16-byte header
        inside = fits(offset, 16, end) && u32(offset + 12) <= (end - offset - 16) / 12;
        break;
    default: return refuse("cmap", "subtable format " + std::to_string(format) + " is not read");
    }
    return inside || refuse("cmap", "format " + std::to_string(format) + " subtable runs past its end");
}

// stb_truetype's binary search steps by the header's searchRange, entrySelector and rangeShift;
// only their canonical values for segCount keep it inside the endCode array. A segment with an
// idRangeOffset reads one glyph per codepoint it covers from that offset on.
bool TrueTypeValidator::segmentMapSafe(size_t offset, size_t end)
{
    if (!fits(offset, 14, end))
        return refuse("cmap", "format 4 subtable runs past its end");
    const size_t segments = u16(offset + 6) >> 1;
    if (segments == 0)
        return refuse("cmap", "format 4 subtable without segments");
    size_t range = 1;
    unsigned selector = 0;
    while (range * 2 <= segments) {
        range *= 2;
        selector++;
    }
    if ((u16(offset + 8) >> 1) != range || u16(offset + 10) != selector ||
        (u16(offset + 12) >> 1) != segments - range) {
        return refuse("cmap", "format 4 search fields do not match its segment count");
    }
    if (!fits(offset, 16 + 8 * segments, end))
        return refuse("cmap", "format 4 segments run past its end");
    for (size_t s = 0; s < segments; s++) {
        const unsigned last = u16(offset + 14 + 2 * s);
        const unsigned first = u16(offset + 16 + 2 * segments + 2 * s);
        const size_t rangeOffsetAt = offset + 16 + 6 * segments + 2 * s;
        const size_t rangeOffset = u16(rangeOffsetAt);
        if (rangeOffset != 0 && first <= last &&
            !fits(rangeOffsetAt + rangeOffset, 2 * (size_t)(last - first + 1), end)) {
            return refuse("cmap", "format 4 glyph indices run past its end");
        }
    }
    return true;
}

int TrueTypeValidator::checkedGlyph(const stbtt_fontinfo& info, int codepoint)
{
    // Outside Unicode stb_truetype would index the byte encoding with it; no font maps it anyway.
    const int glyph = codepoint >= 0 && codepoint <= 0x10FFFF ? stbtt_FindGlyphIndex(&info, codepoint) : 0;
    if (glyph < 0 || (unsigned)glyph >= glyphCount) {
        char character[16];
        snprintf(character, sizeof(character), "U+%04X", (unsigned)codepoint);
        refuse("cmap", std::string("maps ") + character + " to glyph " + std::to_string(glyph) + " of " +
                           std::to_string(glyphCount));
        return -1;
    }
    return glyphSafe((unsigned)glyph) ? glyph : -1;
}

bool TrueTypeValidator::glyphSafe(unsigned glyph)
{
    Budget budget = {mostComponents, mostPoints};
    Box reach = {};
    return outlineSafe(glyph, 0, &budget, &reach);
}

bool TrueTypeValidator::outlineSafe(unsigned glyph, int depth, Budget* budget, Box* reach)
{
    *reach = Box{0, 0, 0, 0};
    const size_t start = glyphOffset(glyph);
    const size_t next = glyphOffset(glyph + 1);
    if (start == next)
        return true; // no outline: an empty glyph
    const size_t base = glyf.offset + start;
    const size_t end = glyf.offset + next;
    const std::string name = "glyph " + std::to_string(glyph);
    if (!fits(base, 10, end))
        return refuse("glyf", name + " is shorter than its header");
    const int contours = s16(base);
    const Box box = {s16(base + 2), s16(base + 4), s16(base + 6), s16(base + 8)};
    // The bitmap is sized from this box, and every point must fall inside it.
    if (box.xMin > box.xMax || box.yMin > box.yMax)
        return refuse("glyf", name + " has an inside-out box");
    // stb_truetype also transforms the (0, 0) it keeps as a straight line's control point.
    *reach = Box{std::min(box.xMin, 0), std::min(box.yMin, 0), std::max(box.xMax, 0), std::max(box.yMax, 0)};
    if (contours < 0)
        return compositeSafe(glyph, base, end, box, depth, budget, reach);
    return simpleOutlineSafe(glyph, base, end, contours, box, budget);
}

// Each component: flags, glyph index, an offset (two bytes or two words) and an optional scale,
// x and y scales or 2x2 matrix, in the order stb_truetype tests the flags. stb_truetype scales
// and moves every point of the component, then stores it in 16 bits: each component's points
// must land inside the composite's box, and everything it computes must fit in 16 bits.
bool TrueTypeValidator::compositeSafe(unsigned glyph, size_t base, size_t end, const Box& box, int depth,
                                      Budget* budget, Box* reach)
{
    const std::string name = "glyph " + std::to_string(glyph);
    size_t cursor = base + 10;
    unsigned flags = moreComponents;
    while (flags & moreComponents) {
        if (!fits(cursor, 4, end))
            return refuse("glyf", name + ": a component runs past the glyph's end");
        flags = u16(cursor);
        const unsigned component = u16(cursor + 2);
        cursor += 4;
        // stb_truetype cannot place a component by matching points.
        if (!(flags & argsAreOffsets))
            return refuse("glyf", name + ": a component is placed by matching points");
        const size_t offsetBytes = (flags & argsAreWords) ? 4 : 2;
        const size_t scaleBytes = (flags & haveScale)        ? 2
                                  : (flags & haveXAndYScale) ? 4
                                  : (flags & haveTwoByTwo)   ? 8
                                                             : 0;
        if (!fits(cursor, offsetBytes + scaleBytes, end)) {
            return refuse("glyf", name + ": a component runs past the glyph's end");
        }
        float m[6] = {1, 0, 0, 1, 0, 0};
        if (flags & argsAreWords) {
            m[4] = (float)s16(cursor);
            m[5] = (float)s16(cursor + 2);
        } else {
            m[4] = (float)(signed char)data[cursor];
            m[5] = (float)(signed char)data[cursor + 1];
        }
        cursor += offsetBytes;
        if (flags & haveScale) {
            m[0] = m[3] = (float)s16(cursor) / 16384.0f;
        } else if (flags & haveXAndYScale) {
            m[0] = (float)s16(cursor) / 16384.0f;
            m[3] = (float)s16(cursor + 2) / 16384.0f;
        } else if (flags & haveTwoByTwo) {
            for (int k = 0; k < 4; k++)
                m[k] = (float)s16(cursor + 2 * (size_t)k) / 16384.0f;
        }
        cursor += scaleBytes;

        if (component >= glyphCount) {
            return refuse("glyf", name + ": a component names glyph " + std::to_string(component) + " of " +
                                      std::to_string(glyphCount));
        }
        if (depth + 1 > deepestComponent) {
            return refuse("glyf", name + ": components nested deeper than " + std::to_string(deepestComponent));
        }
        if (--budget->components < 0) {
            return refuse("glyf", name + ": more than " + std::to_string(mostComponents) + " components");
        }
        Box inner = {};
        if (!outlineSafe(component, depth + 1, budget, &inner))
            return false;
        if (glyphOffset(component) == glyphOffset(component + 1))
            continue; // nothing to place

        // stb_truetype's transform, applied to the corners of what the component reaches and of
        // its box: x' = |(a, b)| (a x + c y + e), y' = |(c, d)| (b x + d y + f).
        const float xScale = std::sqrt(m[0] * m[0] + m[1] * m[1]);
        const float yScale = std::sqrt(m[2] * m[2] + m[3] * m[3]);
        const size_t componentBase = glyf.offset + glyphOffset(component);
        const Box componentBox = {s16(componentBase + 2), s16(componentBase + 4), s16(componentBase + 6),
                                  s16(componentBase + 8)};
        const Box* const boxes[] = {&inner, &componentBox};
        for (const Box* corners : boxes) {
            const bool outline = corners == &componentBox;
            for (int corner = 0; corner < 4; corner++) {
                const float x = (float)((corner & 1) ? corners->xMax : corners->xMin);
                const float y = (float)((corner & 2) ? corners->yMax : corners->yMin);
                const float tx = xScale * (m[0] * x + m[2] * y + m[4]);
                const float ty = yScale * (m[1] * x + m[3] * y + m[5]);
                if (!(tx >= -32768.0f && tx < 32768.0f && ty >= -32768.0f && ty < 32768.0f)) {
                    return refuse("glyf", name + ": a component is moved past 16-bit coordinates");
                }
                const int ix = (int)tx;
                const int iy = (int)ty;
                if (outline && (ix < box.xMin || ix > box.xMax || iy < box.yMin || iy > box.yMax)) {
                    return refuse("glyf", name + ": a component lies outside the glyph's box");
                }
                reach->xMin = std::min(reach->xMin, ix);
                reach->yMin = std::min(reach->yMin, iy);
                reach->xMax = std::max(reach->xMax, ix);
                reach->yMax = std::max(reach->yMax, iy);
            }
        }
    }
    return true;
}

bool TrueTypeValidator::simpleOutlineSafe(unsigned glyph, size_t base, size_t end, int contours, const Box& box,
                                          Budget* budget)
{
    if (contours == 0)
        return true;
    const std::string name = "glyph " + std::to_string(glyph);
    const size_t endPoints = base + 10;
    const std::string pastEnd = name + "'s outline runs past its end";
    if (!fits(endPoints, 2 * (size_t)contours + 2, end))
        return refuse("glyf", pastEnd);
    int previousEnd = -1;
    for (int c = 0; c < contours; c++) {
        const int last = (int)u16(endPoints + 2 * c);
        if (last <= previousEnd)
            return refuse("glyf", name + "'s contours end out of order");
        previousEnd = last;
    }
    const int points = previousEnd + 1;
    if ((size_t)points > budget->points) {
        return refuse("glyf", name + ": more than " + std::to_string(mostPoints) + " points with its components");
    }
    budget->points -= (size_t)points;
    size_t cursor = endPoints + 2 * (size_t)contours + 2 + u16(endPoints + 2 * (size_t)contours);

    std::vector<unsigned char> flags((size_t)points);
    unsigned flag = 0;
    unsigned repeat = 0;
    for (int i = 0; i < points; i++) {
        if (repeat == 0) {
            if (!fits(cursor, 1, end))
                return refuse("glyf", pastEnd);
            flag = data[cursor++];
            if (flag & repeatFlag) {
                if (!fits(cursor, 1, end))
                    return refuse("glyf", pastEnd);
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
        if (first == last && !(flags[first] & onCurve)) {
            return refuse("glyf", name + " has a one-point contour off the curve");
        }
        first = last + 1;
    }

    // x deltas for every point, then y deltas: a byte (sign from the flag), a repeat of the last
    // value, or a signed 16-bit delta.
    struct Axis {
        unsigned shortBit, sameBit;
        int low, high;
    };
    const Axis axes[] = {{xShort, xSameOrPositive, box.xMin, box.xMax}, {yShort, ySameOrPositive, box.yMin, box.yMax}};
    for (const Axis& axis : axes) {
        int value = 0;
        for (int i = 0; i < points; i++) {
            if (flags[i] & axis.shortBit) {
                if (!fits(cursor, 1, end))
                    return refuse("glyf", pastEnd);
                const int delta = data[cursor++];
                value += (flags[i] & axis.sameBit) ? delta : -delta;
            } else if (!(flags[i] & axis.sameBit)) {
                if (!fits(cursor, 2, end))
                    return refuse("glyf", pastEnd);
                value += s16(cursor);
                cursor += 2;
            }
            if (value < axis.low || value > axis.high)
                return refuse("glyf", name + " has a point outside its box");
        }
    }
    return true;
}

} // namespace orvane_platform
