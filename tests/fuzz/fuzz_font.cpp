// Any bytes as a TrueType font, loaded the two ways the game and raylib's LoadFont ask for one.
// Parsing and rasterising need no GL, so this runs without a display.
#include "formats/FontRasteriser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Request {
    int fontSize;
    int glyphCount;
};

// The game's pixel font (size 5, 250 codepoints from 32) and LoadFont's default.
const Request requests[] = {{5, 250}, {32, 95}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const Request& request : requests) {
        Font font = {};
        Image atlas = {};
        std::string failure;
        orvane_platform::GlyphsReplaced replaced;
        if (!orvane_platform::rasteriseTrueType(data, size, request.fontSize, nullptr, request.glyphCount, &font,
                                                &atlas, &failure, &replaced)) {
            continue;
        }
        UnloadImage(atlas);
        orvane_platform::freeGlyphs(&font);
    }
    return 0;
}
