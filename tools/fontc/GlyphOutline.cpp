/*
 * Turns a bitmap of '#' pixels into closed contours. It collects the pixel sides that border blank
 * space as directed edges with ink on their right, then chains them corner to corner until each
 * chain returns to its first edge. Collinear corners are dropped and the rest scaled to font
 * units. The direction of the edges is what makes outer contours run clockwise and holes
 * counter-clockwise, so the four edge cases and the turn preference have to be changed together.
 */
#include "GlyphOutline.h"

#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>
#include <utility>

namespace orvane_tools {

namespace {

struct Edge {
    int fromX, fromY, toX, toY; // grid corners, y up
    bool used = false;
};

int turnRank(int dx, int dy, int ndx, int ndy)
{
    // Prefer turning right (towards the ink), then straight on, then left: at a corner where
    // two pixels touch diagonally this keeps them as separate contours.
    int cross = dx * ndy - dy * ndx;
    // With y up, a negative cross product is a right turn: heading up (0, 1) and then right (1, 0)
    // gives 0 * 0 - 1 * 1 = -1.
    if (cross < 0)
        return 0;
    if (cross == 0)
        return 1;
    return 2;
}

} // namespace

GlyphOutline::GlyphOutline(const std::vector<std::string>& rows, int unit, int top)
{
    int height = int(rows.size());
    auto ink = [&](int col, int row) {
        return row >= 0 && row < height && col >= 0 && col < int(rows[row].size()) && rows[row][col] == '#';
    };
    // Grid corner (cx, cy) with cy counted upwards from the bitmap's bottom edge.
    std::vector<Edge> edges;
    for (int row = 0; row < height; row++) {
        for (int col = 0; col < int(rows[row].size()); col++) {
            if (!ink(col, row)) {
                continue;
            }
            // Rows count down while y counts up: in a bitmap of 5 rows, row 0 spans y 4 to 5 and
            // row 4 spans y 0 to 1.
            int y0 = height - 1 - row;
            int y1 = y0 + 1;
            int x0 = col;
            int x1 = col + 1;
            // A side shared by two ink pixels gives no edge, so touching pixels merge into one
            // shape. Positions outside the bitmap or past the end of a short row count as blank,
            // which closes shapes at the border.
            if (!ink(col - 1, row))
                edges.push_back({x0, y0, x0, y1}); // left side, upwards
            if (!ink(col, row - 1))
                edges.push_back({x0, y1, x1, y1}); // top side, rightwards
            if (!ink(col + 1, row))
                edges.push_back({x1, y1, x1, y0}); // right side, downwards
            if (!ink(col, row + 1))
                edges.push_back({x1, y0, x0, y0}); // bottom side, leftwards
        }
    }
    std::multimap<std::pair<int, int>, size_t> byStart;
    for (size_t i = 0; i < edges.size(); i++) {
        // A corner where two ink pixels touch only diagonally starts two edges, hence a multimap.
        byStart.emplace(std::make_pair(edges[i].fromX, edges[i].fromY), i);
    }
    for (size_t first = 0; first < edges.size(); first++) {
        if (edges[first].used) {
            continue;
        }
        std::vector<Point> corners;
        size_t current = first;
        while (!edges[current].used) {
            Edge& edge = edges[current];
            edge.used = true;
            corners.push_back({edge.fromX, edge.fromY});
            int dx = edge.toX - edge.fromX;
            int dy = edge.toY - edge.fromY;
            size_t best = SIZE_MAX;
            int bestRank = 3;
            auto range = byStart.equal_range(std::make_pair(edge.toX, edge.toY));
            for (auto it = range.first; it != range.second; ++it) {
                const Edge& next = edges[it->second];
                // The first edge stays a candidate although it is used: picking it is how the
                // chain closes and the while loop ends. Other used edges belong to finished parts.
                if (next.used && it->second != first) {
                    continue;
                }
                int rank = turnRank(dx, dy, next.toX - next.fromX, next.toY - next.fromY);
                if (rank < bestRank) {
                    bestRank = rank;
                    best = it->second;
                }
            }
            if (best == SIZE_MAX) {
                throw std::logic_error("open glyph contour");
            }
            current = best;
        }
        // Drop corners that lie on a straight run; only turning points stay.
        std::vector<Point> loop;
        size_t n = corners.size();
        for (size_t i = 0; i < n; i++) {
            const Point& prev = corners[(i + n - 1) % n];
            const Point& here = corners[i];
            const Point& next = corners[(i + 1) % n];
            // Zero means the steps before and after this corner point the same way. A bar two
            // pixels wide and one high has 6 corners here and keeps 4. The modulo wraps the
            // neighbours, so the starting corner can be dropped too.
            int cross = (here.x - prev.x) * (next.y - here.y) - (here.y - prev.y) * (next.x - here.x);
            if (cross != 0) {
                // With unit 128, top 640 and 5 rows, corner y 5 becomes 640 and corner y 0 becomes
                // 0.
                loop.push_back({here.x * unit, top - (height - here.y) * unit});
            }
        }
        loops.push_back(loop);
    }
}

int GlyphOutline::pointCount() const
{
    int count = 0;
    for (const auto& loop : loops) {
        count += int(loop.size());
    }
    return count;
}

int GlyphOutline::xMin() const
{
    int v = INT_MAX;
    for (const auto& loop : loops)
        for (const Point& p : loop)
            v = std::min(v, p.x);
    // A blank glyph reports 0 instead of the INT_MAX start value; the other three limits do
    // likewise.
    return loops.empty() ? 0 : v;
}

int GlyphOutline::xMax() const
{
    int v = INT_MIN;
    for (const auto& loop : loops)
        for (const Point& p : loop)
            v = std::max(v, p.x);
    return loops.empty() ? 0 : v;
}

int GlyphOutline::yMin() const
{
    int v = INT_MAX;
    for (const auto& loop : loops)
        for (const Point& p : loop)
            v = std::min(v, p.y);
    return loops.empty() ? 0 : v;
}

int GlyphOutline::yMax() const
{
    int v = INT_MIN;
    for (const auto& loop : loops)
        for (const Point& p : loop)
            v = std::max(v, p.y);
    return loops.empty() ? 0 : v;
}

} // namespace orvane_tools
