#pragma once

#include "Palette.h"
#include "PixelImage.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvane_tools {

class SourceReader;

// Collects flat-coloured faces from a model description (assets/models/*.model) and groups
// them by colour: the game draws models unlit, so each colour is one primitive with one material.
// A net is its own primitive, textured with one repeating cell of its pattern.
class ModelBuilder {
public:
    struct Vec3 {
        float x, y, z;
    };
    struct Primitive {
        std::string colour; // a palette name; for a net, a name of its own
        std::vector<Vec3> positions;
        std::vector<Vec3> normals;
        std::vector<uint16_t> indices;
        float cellSize = 0; // texture coordinates are ground position / cellSize; 0: untextured
        PixelImage texture; // empty: the palette colour alone
    };

    explicit ModelBuilder(const Palette& palette);

    void run(const std::string& path);
    const std::vector<Primitive>& primitives() const { return parts; }
    const Palette& colours() const { return palette; }
    std::string name() const { return modelName; }

private:
    const Palette& palette;
    std::string modelName;
    std::vector<Primitive> parts;
    std::map<std::string, std::string> aliases; // "colour team blue": parts say team
    Vec3 offset{0, 0, 0};

    std::string paletteName(const SourceReader& reader, const std::string& colour) const;

    // A convex planar polygon; its corners are reordered to face along `outward`.
    void addFace(const std::string& colour, std::vector<Vec3> corners, Vec3 outward, const SourceReader& reader);
    void addPolygon(Primitive& p, std::vector<Vec3> corners, Vec3 outward, const SourceReader& reader);
    void box(const SourceReader& reader, const std::vector<std::string>& words);
    void prism(const SourceReader& reader, const std::vector<std::string>& words);
    void net(const SourceReader& reader, const std::vector<std::string>& words);
    Primitive& primitive(const std::string& colour);
};

} // namespace orvane_tools
