#pragma once

#include "Rgba.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane_tools {

// An RGBA picture being painted. Writes outside the picture are ignored, which lets sprites
// hang over an edge.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Rgba fill = Rgba{});

    static PixelImage loadPng(const std::string& path); // throws when unreadable

    int width() const { return w; }
    int height() const { return h; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba get(int x, int y) const { return pixels[size_t(y) * w + x]; }
    void set(int x, int y, Rgba colour);                        // replaces the pixel, alpha included
    void blend(int x, int y, Rgba colour);                      // source-over, as the game composes its canvas
    void drawImage(const PixelImage& other, int left, int top); // blended
    // Nearest-neighbour: every output pixel takes the source pixel under its centre, so the
    // pixel art stays crisp at any size.
    PixelImage scaled(int width, int height) const;

    std::vector<uint8_t> encodePng() const;       // throws on failure
    void writePng(const std::string& path) const; // throws on failure

private:
    int w = 0;
    int h = 0;
    std::vector<Rgba> pixels;
};

} // namespace orvane_tools
