// fontc: turns the 3x5 glyph bitmaps into the game's TrueType font.
// Usage: fontc <glyphs.txt> <out.ttf>
#include "GlyphOutline.h"
#include "GlyphSet.h"
#include "TrueTypeWriter.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

using namespace orvane_tools;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: fontc <glyphs.txt> <out.ttf>\n";
        return 2;
    }
    try {
        GlyphSet glyphs(argv[1]);
        // A pixel is 128 units and the line is exactly 5 pixels (ascender 640, descender 0), so
        // the game's scale 5 / (ascender - descender) maps every edge onto a pixel boundary.
        const int unit = 128;
        TrueTypeWriter writer("Orvane Pixel 3x5", {5 * unit, 5 * unit, 0, 3 * unit});
        writer.setFirstCodepoint(32);
        auto bitmap = [&](int codepoint) {
            auto found = glyphs.glyphs().find(codepoint);
            if (found == glyphs.glyphs().end()) {
                throw std::runtime_error(std::string(argv[1]) + ": missing glyph " + std::to_string(codepoint));
            }
            return found->second;
        };
        writer.addGlyph(GlyphOutline(bitmap(GlyphSet::notdef), unit, 5 * unit));
        for (int codepoint = 32; codepoint <= 126; codepoint++) {
            writer.addGlyph(GlyphOutline(bitmap(codepoint), unit, 5 * unit));
        }
        std::vector<uint8_t> font = writer.build();
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
        if (!out) {
            throw std::runtime_error(std::string(argv[2]) + ": cannot write");
        }
    } catch (const std::exception& error) {
        std::cerr << "fontc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
