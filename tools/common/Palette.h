#pragma once

#include "Rgba.h"

#include <map>
#include <string>

namespace orvane_tools {

// The game's named colours. Every source refers to colours by these names, so one edit of
// assets/palette.txt recolours all art consistently. "clear" is always the transparent pixel.
class Palette {
public:
    explicit Palette(const std::string& path);

    bool has(const std::string& name) const;
    Rgba get(const std::string& name) const; // throws on an unknown name

private:
    std::map<std::string, Rgba> colours;
};

} // namespace orvane_tools
