// TrueType fonts into glyph images and an atlas, without GL (FontRasteriser.cpp).
#ifndef ORVANE_FORMATS_FONT_RASTERISER_H
#define ORVANE_FORMATS_FONT_RASTERISER_H

#include "PlatformOnly.h"
#include "raylib.h"

#include <cstddef>
#include <string>

namespace orvane_platform {

// Characters of a font drawn as its missing-glyph box, and why the first one was.
struct GlyphsReplaced {
    int count = 0;
    std::string firstReason;
};
// Parses and rasterises a TrueType font held in memory into glyph images, rectangles and a
// GRAY_ALPHA atlas; the caller uploads the atlas as font->texture. A glyph that cannot be drawn
// is drawn as the missing-glyph box and counted in *replaced. false, with nothing allocated and
// *failure saying why (table and reason), for a font that is damaged, would not fit the atlas or
// not fit in memory.
bool rasteriseTrueType(const unsigned char* data, size_t size, int fontSize, const int* fontChars, int count,
                       Font* font, Image* atlas, std::string* failure, GlyphsReplaced* replaced);
// Frees the glyph images and rectangles of a rasterised font (not its texture).
void freeGlyphs(Font* font);

} // namespace orvane_platform

#endif
