#pragma once

#include <cstdint>

namespace orvane_tools {

// One straight (not premultiplied) 8-bit RGBA pixel, as PNG stores it.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Rgba& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
    bool operator!=(const Rgba& other) const { return !(*this == other); }
};

} // namespace orvane_tools
