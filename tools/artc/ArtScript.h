#pragma once

#include "GlyphSet.h"
#include "Palette.h"
#include "PixelGrid.h"
#include "PixelImage.h"

#include <map>
#include <string>

namespace orvane_tools {

class SourceReader;

// Runs a picture script (assets/images/*.art): one painting command per line, on a picture
// whose size the script sets first. See assets/README.md for the commands.
class ArtScript {
public:
    ArtScript(const Palette& palette, const GlyphSet& glyphs, std::string imageDir);

    void run(const std::string& path);
    const PixelImage& image() const { return canvas; }

private:
    const Palette& palette;
    const GlyphSet& glyphs;
    std::string imageDir; // where "image" finds baked PNGs (previews)
    PixelImage canvas;
    bool sized = false;
    std::map<char, Rgba> keys;
    std::map<std::string, PixelGrid> sprites;

    void command(SourceReader& reader, const std::vector<std::string>& words);
    Rgba colour(const SourceReader& reader, const std::string& name) const;
    const PixelGrid& sprite(const SourceReader& reader, const std::string& name) const;
};

} // namespace orvane_tools
