/*
 * Maps colour names to RGBA values read from a text file. Loading turns each hex word into bytes
 * and stops on a malformed or repeated entry, so lookups deal with names alone.
 */
#include "Palette.h"

#include "SourceReader.h"

#include <stdexcept>

namespace orvane_tools {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Writes out only on success. "FF8000" gives 255, 128, 0 and keeps the preset alpha 255;
// "FF800080" sets alpha to 128.
bool parseHex(const std::string& text, Rgba& out)
{
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]);
        int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        bytes[i / 2] = hi * 16 + lo;
    }
    out = Rgba{uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3])};
    return true;
}

} // namespace

Palette::Palette(const std::string& path)
{
    // Entered before the file is read, so a line naming "clear" is refused as a duplicate.
    colours["clear"] = Rgba{0, 0, 0, 0};
    SourceReader reader(path);
    std::vector<std::string> words;
    while (reader.nextStatement(words)) {
        // name hex [description words]
        if (words.size() < 2) {
            reader.fail("expected: name RRGGBB[AA]");
        }
        Rgba colour;
        if (!parseHex(words[1], colour)) {
            reader.fail("bad colour \"" + words[1] + "\"");
        }
        if (colours.count(words[0])) {
            reader.fail("colour \"" + words[0] + "\" defined twice");
        }
        colours[words[0]] = colour;
    }
}

bool Palette::has(const std::string& name) const
{
    return colours.count(name) != 0;
}

// The error names no file or line, so callers holding a reader can ask has() first.
Rgba Palette::get(const std::string& name) const
{
    auto found = colours.find(name);
    if (found == colours.end()) {
        throw std::runtime_error("unknown colour \"" + name + "\"");
    }
    return found->second;
}

} // namespace orvane_tools
