#pragma once

#include "Palette.h"
#include "PixelImage.h"

#include <map>
#include <string>
#include <vector>

namespace orvane_tools {

class SourceReader;

// Rows of characters, each character a key into a colour table. '.' and ' ' are always
// "leave the pixel as it is", so grids can be laid over what is already painted.
class PixelGrid {
public:
    PixelGrid() = default;
    explicit PixelGrid(std::vector<std::string> rows);

    int width() const;
    int height() const { return int(rows.size()); }
    char at(int x, int y) const; // '.' outside the rows

    // Paints keyed cells; keys missing from the table are an error named after the reader.
    void paint(PixelImage& image, int left, int top, const std::map<char, Rgba>& keys, const SourceReader& reader,
               bool mirrored = false) const;

private:
    std::vector<std::string> rows;
};

} // namespace orvane_tools
