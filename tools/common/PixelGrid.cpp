/*
 * Holds character rows and paints them through a key table. Rows may differ in length: the widest
 * sets the width, and at() fills the rest with '.', which paint() skips.
 */
#include "PixelGrid.h"

#include "SourceReader.h"

#include <algorithm>

namespace orvane_tools {

PixelGrid::PixelGrid(std::vector<std::string> gridRows) : rows(std::move(gridRows))
{
}

int PixelGrid::width() const
{
    size_t widest = 0;
    for (const std::string& row : rows) {
        widest = std::max(widest, row.size());
    }
    return int(widest);
}

char PixelGrid::at(int x, int y) const
{
    // y is tested first, as rows[y] is read for the row's own length.
    if (y < 0 || y >= height() || x < 0 || x >= int(rows[y].size())) {
        return '.';
    }
    return rows[y][x];
}

void PixelGrid::paint(PixelImage& image, int left, int top, const std::map<char, Rgba>& keys,
                      const SourceReader& reader, bool mirrored) const
{
    int w = width();
    for (int y = 0; y < height(); y++) {
        for (int x = 0; x < w; x++) {
            // Mirroring uses the full grid width: with 5 columns, x 0 reads column 4, so a short
            // row's gap moves to the left.
            char key = at(mirrored ? w - 1 - x : x, y);
            if (key == '.' || key == ' ') {
                continue;
            }
            auto found = keys.find(key);
            if (found == keys.end()) {
                reader.fail(std::string("grid uses key '") + key + "' that has no colour");
            }
            // Painting replaces (a "clear" key cuts a hole); blending would keep what is below.
            image.set(left + x, top + y, found->second);
        }
    }
}

} // namespace orvane_tools
