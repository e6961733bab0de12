#pragma once

#include <string>
#include <vector>

namespace orvane_tools {

// The outline of one pixel glyph in font units: closed contours of on-curve points, clockwise
// around ink (TrueType's outer direction), with every point on the pixel grid so the
// rasteriser never produces grey edges.
class GlyphOutline {
public:
    struct Point {
        int x;
        int y;
    };

    // rows[0] is the top row; the top of the bitmap sits at `top` units, a pixel is `unit` units.
    GlyphOutline(const std::vector<std::string>& rows, int unit, int top);

    const std::vector<std::vector<Point>>& contours() const { return loops; }
    bool empty() const { return loops.empty(); }
    int pointCount() const;
    int xMin() const;
    int xMax() const;
    int yMin() const;
    int yMax() const;

private:
    std::vector<std::vector<Point>> loops;
};

} // namespace orvane_tools
