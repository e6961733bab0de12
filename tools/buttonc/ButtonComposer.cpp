/*
 * Reads a button's description and paints its pictures from the library's shared parts. The
 * constructor stores layers, colours and per-look changes without painting; compose() then chooses
 * looks by kind and has paintLook() merge the shared look with this button's changes, resolve its
 * colours and paint the frame, then the icons over it.
 */
#include "ButtonComposer.h"

#include "SourceReader.h"

#include <stdexcept>

namespace orvane_tools {

// Lines may come in any order, as kind and frame are checked after the loop. A repeated kind or
// frame replaces the earlier one, while icon lines add up. The palette and library are kept by
// reference and must outlive this object.
ButtonComposer::ButtonComposer(const Palette& palette, const ButtonLibrary& library, const std::string& sourcePath)
    : palette(palette),
      library(library),
      path(sourcePath)
{
    SourceReader reader(path);
    std::vector<std::string> words;
    while (reader.nextStatement(words)) {
        const std::string& op = words[0];
        if (op == "kind" && words.size() == 2) {
            kind = words[1];
        } else if (op == "frame" && words.size() == 2) {
            frameName = words[1];
        } else if (op == "icon" && (words.size() == 2 || words.size() == 4)) {
            Layer layer{words[1]};
            if (words.size() == 4) {
                layer.x = SourceReader::toInt(reader, words[2]);
                layer.y = SourceReader::toInt(reader, words[3]);
            }
            layers.push_back(layer);
        } else if (op == "colour" && words.size() == 3) {
            if (!palette.has(words[2]))
                reader.fail("unknown colour \"" + words[2] + "\"");
            buttonColours[words[1]] = words[2];
        } else if (op == "look" && words.size() >= 3) {
            LookChange& change = changes[words[1]];
            // A throwaway look: the words are applied here just to report bad ones while the
            // reader stands at their line.
            ButtonLibrary::Look check;
            ButtonLibrary::applySettings(check, words, 2, reader);
            for (size_t i = 2; i < words.size(); i++) {
                if (words[i].rfind("icon=", 0) == 0) {
                    change.icon = words[i].substr(5);
                } else {
                    change.words.push_back(words[i]);
                }
            }
        } else {
            reader.fail("unknown or malformed line \"" + op + "\"");
        }
    }
    if (kind != "plain" && kind != "plain_hover_normal" && kind != "push" && kind != "toggle") {
        reader.fail("kind must be plain, plain_hover_normal, push or toggle");
    }
    if (frameName.empty()) {
        reader.fail("a button needs a frame");
    }
}

// With the line "colour ink red", "@ink" finds "red" and returns that palette colour; a value
// without "@" goes straight to the palette, which throws on an unknown name.
Rgba ButtonComposer::resolve(const std::string& value) const
{
    if (!value.empty() && value[0] == '@') {
        auto found = buttonColours.find(value.substr(1));
        if (found == buttonColours.end()) {
            throw std::runtime_error(path + ": no \"colour " + value.substr(1) + " ...\" line");
        }
        return palette.get(found->second);
    }
    return palette.get(value);
}

PixelImage ButtonComposer::paintLook(const std::string& lookName) const
{
    // A copy, so this button's changes stay out of the shared library.
    ButtonLibrary::Look look = library.look(lookName);
    std::vector<Layer> lookLayers = layers;
    auto change = changes.find(lookName);
    if (change != changes.end()) {
        SourceReader reader(path); // only for error messages
        // Rebuilds the form applySettings() expects, with settings from index 2; they replace the
        // shared look's values for the same key.
        std::vector<std::string> words = {"look", lookName};
        words.insert(words.end(), change->second.words.begin(), change->second.words.end());
        ButtonLibrary::applySettings(look, words, 2, reader);
        if (!change->second.icon.empty()) {
            // An icon given for the look replaces all layers by one centred icon.
            lookLayers = {Layer{change->second.icon}};
        }
    }
    std::map<char, Rgba> keys;
    for (const auto& [key, value] : look.colours) {
        // A look may name button colours this button never uses; an icon cell that needs
        // a missing one is reported when it is painted.
        if (value.empty() || value[0] != '@' || buttonColours.count(value.substr(1))) {
            keys[key] = resolve(value);
        }
    }
    const PixelGrid& frame = library.frame(frameName);
    PixelImage image(frame.width(), frame.height());
    SourceReader reader(path);
    frame.paint(image, 0, 0, keys, reader);
    for (const Layer& layer : lookLayers) {
        const PixelGrid& icon = library.icon(layer.icon);
        // A negative coordinate means centred, each axis by itself: an icon 7 wide in a frame 16
        // wide starts at 4, with 5 columns to its right.
        int x = layer.x >= 0 ? layer.x : (frame.width() - icon.width()) / 2;
        int y = layer.y >= 0 ? layer.y : (frame.height() - icon.height()) / 2;
        // The shift moves icons only; the frame stays in place.
        icon.paint(image, x, y + look.shift, keys, reader);
    }
    return image;
}

std::vector<std::pair<std::string, PixelImage>> ButtonComposer::compose() const
{
    std::vector<std::pair<std::string, std::string>> looks; // suffix, look
    if (kind == "plain") {
        looks = {{"_normal", "normal"}, {"_hovered", "hovered"}, {"_pressed", "pressed"}};
    } else if (kind == "plain_hover_normal") {
        looks = {{"_normal", "normal"}, {"_hovered_normal", "hovered"}, {"_pressed", "pressed"}};
    } else {
        // The constructor lets in just four kinds, so this is push or toggle.
        looks = {{"_normal", "normal"},
                 {"_hovered_normal", "hovered"},
                 {"_active", "active"},
                 {"_hovered_active", "hovered_active"}};
    }
    std::vector<std::pair<std::string, PixelImage>> images;
    for (const auto& [suffix, lookName] : looks) {
        images.emplace_back(suffix, paintLook(lookName));
    }
    return images;
}

} // namespace orvane_tools
