#pragma once

#include "PixelImage.h"

#include <map>
#include <string>
#include <vector>

namespace orvane_tools {

// The 3x5 pixel glyphs of the game font, read from assets/font/glyphs.txt. The same bitmaps
// become the TrueType outlines and the lettering painted into pictures, so both always match.
class GlyphSet {
public:
    static constexpr int cellWidth = 3;
    static constexpr int cellHeight = 5;
    static constexpr int notdef = -1; // key of the .notdef glyph

    explicit GlyphSet(const std::string& path);

    const std::map<int, std::vector<std::string>>& glyphs() const { return bitmaps; }
    bool ink(int codepoint, int x, int y) const;

    // Text as the game draws it at size 5, spacing 1: a 4-pixel pitch.
    void drawText(PixelImage& image, int left, int top, Rgba colour, const std::string& text) const;
    static int textWidth(const std::string& text) { return text.empty() ? 0 : int(text.size()) * 4 - 1; }

private:
    std::map<int, std::vector<std::string>> bitmaps;
};

} // namespace orvane_tools
