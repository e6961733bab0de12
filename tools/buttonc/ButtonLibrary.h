#pragma once

#include "PixelGrid.h"

#include <map>
#include <string>

namespace orvane_tools {

// The shared parts every button is composed of: frames (the key shapes, cells marked by
// role characters), icons (small pictures with ink characters 1, 2, 3 ...) and looks (which
// colour each role and ink gets in the normal, hovered, pressed, active ... state).
class ButtonLibrary {
public:
    // A look: role or ink character -> colour name, or "@name" for a colour the button sets.
    struct Look {
        std::map<char, std::string> colours;
        int shift = 0; // icon moved down by this many pixels (pressed keys)
    };

    ButtonLibrary(const std::string& framesPath, const std::string& iconsPath, const std::string& looksPath);

    const PixelGrid& frame(const std::string& name) const;
    const PixelGrid& icon(const std::string& name) const;
    const Look& look(const std::string& name) const;

    // Reads "x=colour" words (and "shift=n") into a look; used by looks.txt and button overrides.
    static void applySettings(Look& look, const std::vector<std::string>& words, size_t first,
                              const class SourceReader& reader);

private:
    std::map<std::string, PixelGrid> frames;
    std::map<std::string, PixelGrid> icons;
    std::map<std::string, Look> looks;
};

} // namespace orvane_tools
