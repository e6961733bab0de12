#include "ModelBuilder.h"

#include "SourceReader.h"

#include <algorithm>
#include <cmath>

namespace orvane_tools {

namespace {

using Vec3 = ModelBuilder::Vec3;

Vec3 sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 normalised(Vec3 v)
{
    float length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// Face colours of a solid: top, bottom and the four sides by the way they face
// (left -X, right +X, front -Z towards the bow, back +Z). "none" leaves a face out.
struct FaceColours {
    std::string top, bottom, left, right, front, back;

    void set(const SourceReader& reader, const std::string& word)
    {
        size_t equals = word.find('=');
        if (equals == std::string::npos) {
            reader.fail("expected face=colour, got \"" + word + "\"");
        }
        std::string face = word.substr(0, equals);
        std::string colour = word.substr(equals + 1);
        if (face == "all") {
            top = bottom = left = right = front = back = colour;
        } else if (face == "sides") {
            left = right = front = back = colour;
        } else if (face == "top")
            top = colour;
        else if (face == "bottom")
            bottom = colour;
        else if (face == "left")
            left = colour;
        else if (face == "right")
            right = colour;
        else if (face == "front")
            front = colour;
        else if (face == "back")
            back = colour;
        else
            reader.fail("unknown face \"" + face + "\"");
    }

    const std::string& side(Vec3 normal) const
    {
        if (std::fabs(normal.x) > std::fabs(normal.z)) {
            return normal.x < 0 ? left : right;
        }
        return normal.z < 0 ? front : back;
    }
};

// "x,z" as a point in the ground plane.
Vec3 groundPoint(const SourceReader& reader, const std::string& word)
{
    size_t comma = word.find(',');
    if (comma == std::string::npos) {
        reader.fail("expected x,z, got \"" + word + "\"");
    }
    return {SourceReader::toFloat(reader, word.substr(0, comma)), 0,
            SourceReader::toFloat(reader, word.substr(comma + 1))};
}

// Texels along each side of a net's cell: fine enough that, even with the orbit camera closest
// to the carrier, a texel is under a canvas pixel and a crest's edge is as clean as a triangle's.
const int netCellTexels = 128;

// Distance from `value` to the nearest multiple of `step`.
float offMultiple(float value, float step)
{
    return std::fabs(value - step * std::round(value / step));
}

} // namespace

ModelBuilder::ModelBuilder(const Palette& palette) : palette(palette)
{
}

ModelBuilder::Primitive& ModelBuilder::primitive(const std::string& colour)
{
    for (Primitive& p : parts) {
        if (p.colour == colour)
            return p;
    }
    parts.push_back(Primitive{});
    parts.back().colour = colour;
    return parts.back();
}

void ModelBuilder::addFace(const std::string& colour, std::vector<Vec3> corners, Vec3 outward,
                           const SourceReader& reader)
{
    if (colour == "none") {
        return;
    }
    if (colour.empty()) {
        reader.fail("every face needs a colour (or \"none\")");
    }
    addPolygon(primitive(paletteName(reader, colour)), std::move(corners), outward, reader);
}

void ModelBuilder::addPolygon(Primitive& p, std::vector<Vec3> corners, Vec3 outward, const SourceReader& reader)
{
    Vec3 n = cross(sub(corners[1], corners[0]), sub(corners[2], corners[0]));
    if (dot(n, outward) < 0) {
        // Counter-clockwise seen from outside is the front side the game keeps.
        std::vector<Vec3> reversed(corners.rbegin(), corners.rend());
        corners = reversed;
        n = cross(sub(corners[1], corners[0]), sub(corners[2], corners[0]));
    }
    n = normalised(n);
    if (p.positions.size() + corners.size() > 65535) {
        reader.fail("too many vertices for 16-bit indices");
    }
    uint16_t base = uint16_t(p.positions.size());
    for (const Vec3& c : corners) {
        p.positions.push_back({c.x + offset.x, c.y + offset.y, c.z + offset.z});
        p.normals.push_back(n);
    }
    for (size_t i = 1; i + 1 < corners.size(); i++) {
        p.indices.push_back(base);
        p.indices.push_back(uint16_t(base + i));
        p.indices.push_back(uint16_t(base + i + 1));
    }
}

void ModelBuilder::box(const SourceReader& reader, const std::vector<std::string>& words)
{
    // box <x0> <x1> <y0> <y1> <z0> <z1> face=colour ...
    if (words.size() < 8) {
        reader.fail("usage: box <x0> <x1> <y0> <y1> <z0> <z1> face=colour ...");
    }
    float v[6];
    for (int i = 0; i < 6; i++)
        v[i] = SourceReader::toFloat(reader, words[1 + i]);
    FaceColours faces;
    for (size_t i = 7; i < words.size(); i++)
        faces.set(reader, words[i]);
    float x0 = v[0], x1 = v[1], y0 = v[2], y1 = v[3], z0 = v[4], z1 = v[5];
    addFace(faces.top, {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}, {0, 1, 0}, reader);
    addFace(faces.bottom, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, {0, -1, 0}, reader);
    addFace(faces.left, {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}, {-1, 0, 0}, reader);
    addFace(faces.right, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, {1, 0, 0}, reader);
    addFace(faces.front, {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}, {0, 0, -1}, reader);
    addFace(faces.back, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {0, 0, 1}, reader);
}

void ModelBuilder::prism(const SourceReader& reader, const std::vector<std::string>& words)
{
    // prism <y0> <y1> face=colour ... <x>,<z> <x>,<z> ...  (a convex outline seen from above)
    if (words.size() < 3) {
        reader.fail("usage: prism <y0> <y1> face=colour ... <x>,<z> ...");
    }
    float y0 = SourceReader::toFloat(reader, words[1]);
    float y1 = SourceReader::toFloat(reader, words[2]);
    FaceColours faces;
    std::vector<Vec3> outline;
    for (size_t i = 3; i < words.size(); i++) {
        if (words[i].find('=') != std::string::npos) {
            faces.set(reader, words[i]);
        } else {
            outline.push_back(groundPoint(reader, words[i]));
        }
    }
    if (outline.size() < 3) {
        reader.fail("a prism outline has at least three corners");
    }
    Vec3 centre{0, 0, 0};
    for (const Vec3& p : outline) {
        centre.x += p.x / outline.size();
        centre.z += p.z / outline.size();
    }
    size_t n = outline.size();
    float firstTurn = 0;
    for (size_t i = 0; i < n; i++) {
        const Vec3& a = outline[i];
        const Vec3& b = outline[(i + 1) % n];
        const Vec3& c = outline[(i + 2) % n];
        float turn = (b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x);
        if (turn * firstTurn < 0) {
            reader.fail("a prism outline must be convex");
        }
        if (firstTurn == 0) {
            firstTurn = turn;
        }
    }
    auto at = [](const Vec3& p, float y) { return Vec3{p.x, y, p.z}; };
    std::vector<Vec3> top, bottom;
    for (const Vec3& p : outline) {
        top.push_back(at(p, y1));
        bottom.push_back(at(p, y0));
    }
    addFace(faces.top, top, {0, 1, 0}, reader);
    if (y1 > y0) {
        addFace(faces.bottom, bottom, {0, -1, 0}, reader);
        for (size_t i = 0; i < n; i++) {
            const Vec3& a = outline[i];
            const Vec3& b = outline[(i + 1) % n];
            Vec3 outward{(b.z - a.z), 0, -(b.x - a.x)};
            Vec3 middle{(a.x + b.x) / 2 - centre.x, 0, (a.z + b.z) / 2 - centre.z};
            if (dot(outward, middle) < 0)
                outward = {-outward.x, 0, -outward.z};
            addFace(faces.side(outward), {at(a, y0), at(b, y0), at(b, y1), at(a, y1)}, outward, reader);
        }
    }
}

void ModelBuilder::net(const SourceReader& reader, const std::vector<std::string>& words)
{
    // net <y> <colour> <crest colour> <step> <width> <x0>,<z0> <x1>,<z1>
    if (words.size() != 8) {
        reader.fail("usage: net <y> <colour> <crest colour> <step> <width> <x0>,<z0> <x1>,<z1>");
    }
    float y = SourceReader::toFloat(reader, words[1]);
    Rgba water = palette.get(paletteName(reader, words[2]));
    Rgba crest = palette.get(paletteName(reader, words[3]));
    float step = SourceReader::toFloat(reader, words[4]);
    float width = SourceReader::toFloat(reader, words[5]);
    Vec3 lo = groundPoint(reader, words[6]);
    Vec3 hi = groundPoint(reader, words[7]);
    if (step <= 0 || width <= 0 || width >= step) {
        reader.fail("a net needs 0 < width < step");
    }
    // Crests run along both diagonals, centred where x - z or x + z is a multiple of the step and
    // width wide measured along X. The net is the same after a half turn about the origin and
    // meets itself across rectangles whose sides the step divides.
    PixelImage cell(netCellTexels, netCellTexels, water);
    for (int row = 0; row < netCellTexels; row++) {
        for (int column = 0; column < netCellTexels; column++) {
            float x = (column + 0.5f) * step / netCellTexels;
            float z = (row + 0.5f) * step / netCellTexels;
            if (offMultiple(x - z, step) < width / 2 || offMultiple(x + z, step) < width / 2) {
                cell.set(column, row, crest);
            }
        }
    }
    // One textured quad however fine the net: as triangles of their own, the crests of every
    // sea tile in view cost the software rasteriser more than all the rest of the picture.
    parts.push_back(Primitive{});
    Primitive& p = parts.back();
    p.colour = "net-" + paletteName(reader, words[2]) + "-" + paletteName(reader, words[3]);
    p.cellSize = step;
    p.texture = cell;
    addPolygon(p, {{lo.x, y, lo.z}, {hi.x, y, lo.z}, {hi.x, y, hi.z}, {lo.x, y, hi.z}}, {0, 1, 0}, reader);
}

std::string ModelBuilder::paletteName(const SourceReader& reader, const std::string& colour) const
{
    auto alias = aliases.find(colour);
    const std::string& name = alias == aliases.end() ? colour : alias->second;
    if (!palette.has(name)) {
        reader.fail("unknown colour \"" + colour + "\"");
    }
    return name;
}

void ModelBuilder::run(const std::string& path)
{
    SourceReader reader(path);
    std::vector<std::string> words;
    while (reader.nextStatement(words)) {
        const std::string& op = words[0];
        if (op == "name" && words.size() == 2) {
            modelName = words[1];
        } else if (op == "colour" && words.size() == 3) {
            aliases[words[1]] = paletteName(reader, words[2]);
        } else if (op == "include" && words.size() == 2) {
            size_t slash = path.find_last_of('/');
            run((slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + words[1]);
        } else if (op == "offset" && words.size() == 4) {
            // Later parts are moved by this much: lets a group be written around its own origin.
            offset = {SourceReader::toFloat(reader, words[1]), SourceReader::toFloat(reader, words[2]),
                      SourceReader::toFloat(reader, words[3])};
        } else if (op == "box") {
            box(reader, words);
        } else if (op == "prism") {
            prism(reader, words);
        } else if (op == "net") {
            net(reader, words);
        } else {
            reader.fail("unknown or malformed line \"" + op + "\"");
        }
    }
    if (parts.empty()) {
        reader.fail("the model has no faces");
    }
}

} // namespace orvane_tools
