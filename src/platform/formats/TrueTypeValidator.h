// Checks a TrueType file against everything stb_truetype reads from it for the glyphs we
// rasterise. stb_truetype trusts every offset and count in the file, so a damaged font is
// refused here before stb_truetype ever follows one of them.
#ifndef ORVANE_TRUETYPE_VALIDATOR_H
#define ORVANE_TRUETYPE_VALIDATOR_H

#include <stb/stb_truetype.h>

#include <cstddef>
#include <string>

namespace orvane_platform {

class TrueTypeValidator {
public:
    // The bytes must outlive the validator and the stbtt_fontinfo it initialises.
    TrueTypeValidator(const unsigned char* data, size_t size);

    // Checks the table directory and the tables stb_truetype reads (head, hhea, hmtx, maxp, cmap,
    // loca, glyf), then lets stbtt_InitFont fill info.
    bool initFont(stbtt_fontinfo* info);

    // The glyph stb_truetype uses for codepoint (0 when the font has none), once its metrics and
    // outline, and those of every glyph it is composed of, are known to be inside the file; -1
    // when they are damaged.
    int checkedGlyph(const stbtt_fontinfo& info, int codepoint);
    // Whether glyph's outline is safe to rasterise.
    bool glyphSafe(unsigned glyph);

    // Why the last check failed: the table and what is wrong with it.
    const std::string& failure() const { return reason; }

private:
    struct Table {
        size_t offset = 0;
        size_t length = 0;
    };

    struct Box {
        int xMin, yMin, xMax, yMax;
    };
    // What following a composite's components may still cost.
    struct Budget {
        int components;
        size_t points;
    };

    bool refuse(const char* table, const std::string& what);
    bool fits(size_t start, size_t length, size_t end) const;
    unsigned u16(size_t offset) const;
    int s16(size_t offset) const;
    unsigned long u32(size_t offset) const;

    bool findTable(const char* tag, size_t minimumLength, Table* table);
    bool metricsSafe();
    bool locaSafe();
    size_t glyphOffset(unsigned glyph) const;
    bool cmapSafe();
    bool subtableSafe(size_t offset, size_t end);
    bool segmentMapSafe(size_t offset, size_t end);
    // *reach: every coordinate stb_truetype computes for the glyph, control points included.
    bool outlineSafe(unsigned glyph, int depth, Budget* budget, Box* reach);
    bool simpleOutlineSafe(unsigned glyph, size_t base, size_t end, int contours, const Box& box, Budget* budget);
    bool compositeSafe(unsigned glyph, size_t base, size_t end, const Box& box, int depth, Budget* budget, Box* reach);

    const unsigned char* data;
    size_t size;
    size_t directoryEnd = 0;
    Table head, hhea, hmtx, maxp, cmap, loca, glyf;
    unsigned glyphCount = 0;
    bool longOffsets = false;
    std::string reason;
};

} // namespace orvane_platform

#endif
