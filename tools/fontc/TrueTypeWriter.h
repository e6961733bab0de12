#pragma once

#include "GlyphOutline.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane_tools {

// Writes a minimal, standard TrueType file (head, hhea, maxp, OS/2, name, cmap, post, loca,
// glyf, hmtx) for a monospaced pixel font whose glyphs map one to one onto a codepoint range.
class TrueTypeWriter {
public:
    struct Metrics {
        int unitsPerEm;
        int ascender;
        int descender; // zero or negative
        int advance;   // the same for every glyph
    };

    TrueTypeWriter(std::string familyName, Metrics metrics);

    // Glyph 0 must be .notdef; then glyphs for firstCodepoint, firstCodepoint + 1, ...
    void addGlyph(GlyphOutline outline);
    void setFirstCodepoint(int codepoint) { firstCodepoint = codepoint; }

    std::vector<uint8_t> build() const;

private:
    std::string family;
    Metrics metrics;
    int firstCodepoint = 32;
    std::vector<GlyphOutline> glyphs;

    std::vector<uint8_t> glyfTable(std::vector<uint32_t>& offsets) const;
    std::vector<uint8_t> headTable() const;
    std::vector<uint8_t> hheaTable() const;
    std::vector<uint8_t> maxpTable() const;
    std::vector<uint8_t> os2Table() const;
    std::vector<uint8_t> nameTable() const;
    std::vector<uint8_t> cmapTable() const;
    std::vector<uint8_t> postTable() const;
    std::vector<uint8_t> hmtxTable() const;
};

} // namespace orvane_tools
