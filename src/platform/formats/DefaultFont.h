// The built-in font's glyphs, built on the CPU (no GL needed).
#ifndef ORVANE_PLATFORM_DEFAULT_FONT_H
#define ORVANE_PLATFORM_DEFAULT_FONT_H

#include "PlatformOnly.h"

#include "raylib.h"

namespace orvane_platform {

struct DefaultFontData {
    Font font;   // texture not uploaded yet (id 0)
    Image atlas; // 128x128 GRAY_ALPHA
};

DefaultFontData buildDefaultFont();

} // namespace orvane_platform

#endif
