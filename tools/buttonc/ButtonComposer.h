#pragma once

#include "ButtonLibrary.h"
#include "Palette.h"
#include "PixelImage.h"

#include <map>
#include <string>
#include <vector>

namespace orvane_tools {

// Composes every look of one button from its description (assets/buttons/<base>.btn):
//   kind plain | plain_hover_normal | push | toggle
//   frame <frame>
//   icon <icon> [<x> <y>]          one or more layers, centred in the frame when no x y
//   colour <name> <palette colour>  fills "@name" in the looks
//   look <look> <key>=<colour> ... [icon=<icon>]   per-look changes
class ButtonComposer {
public:
    ButtonComposer(const Palette& palette, const ButtonLibrary& library, const std::string& path);

    // (file suffix, picture) for every look the button's kind needs.
    std::vector<std::pair<std::string, PixelImage>> compose() const;

private:
    struct Layer {
        std::string icon;
        int x = -1; // -1: centred
        int y = -1;
    };
    struct LookChange {
        std::vector<std::string> words;
        std::string icon;
    };

    const Palette& palette;
    const ButtonLibrary& library;
    std::string path;
    std::string kind;
    std::string frameName;
    std::vector<Layer> layers;
    std::map<std::string, std::string> buttonColours;
    std::map<std::string, LookChange> changes;

    PixelImage paintLook(const std::string& lookName) const;
    Rgba resolve(const std::string& value) const;
};

} // namespace orvane_tools
