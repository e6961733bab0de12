/*
 * Packs a built model into a single binary glTF file. For each primitive it appends vertex data,
 * indices and any embedded PNG to one shared byte buffer and records matching views, accessors and
 * a material in JSON arrays. Those arrays refer to one another by index, so an entry has to be
 * added before something can point at it. Only when the buffer is complete are the JSON document,
 * the chunk lengths and the file itself written.
 */
#include "GlbWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace orvane_tools {

namespace {

using nlohmann::json;

struct BinaryBuffer {
    std::vector<uint8_t> bytes;

    // Pads before appending, so the returned offset is a multiple of four, as float data requires.
    // The padding lies between views and belongs to neither of them.
    size_t add(const void* data, size_t size)
    {
        while (bytes.size() % 4)
            bytes.push_back(0);
        size_t offset = bytes.size();
        const uint8_t* start = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), start, start + size);
        return offset;
    }
};

// Least significant byte first: GLB headers are little-endian.
void appendU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The game turns a factor into a byte by truncating factor * 255; the half step keeps the
// palette's exact byte.
double factor(uint8_t byte)
{
    // Byte 128 becomes 128.5 / 255; multiplied by 255 again and truncated it is 128, even if
    // rounding lands slightly below 128.5.
    return (byte + 0.5) / 255.0;
}

} // namespace

void GlbWriter::write(const ModelBuilder& model, const std::string& path)
{
    BinaryBuffer buffer;
    json accessors = json::array();
    json views = json::array();
    json primitives = json::array();
    json materials = json::array();
    json images = json::array();
    json textures = json::array();

    // target 0: a view that is no vertex or index buffer (an embedded image).
    auto addView = [&](const void* data, size_t size, int target) {
        size_t offset = buffer.add(data, size);
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        if (target != 0) {
            views.back()["target"] = target;
        }
        return int(views.size()) - 1;
    };
    auto addAccessor = [&](int view, int componentType, size_t count, const char* type) {
        accessors.push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
        return int(accessors.size()) - 1;
    };

    for (const ModelBuilder::Primitive& p : model.primitives()) {
        std::vector<float> positions, normals, texcoords;
        // Start values beyond any expected coordinate, so the first vertex replaces them. A
        // primitive without vertices would keep them.
        float lo[3] = {1e30f, 1e30f, 1e30f};
        float hi[3] = {-1e30f, -1e30f, -1e30f};
        for (size_t i = 0; i < p.positions.size(); i++) {
            const float v[3] = {p.positions[i].x, p.positions[i].y, p.positions[i].z};
            for (int k = 0; k < 3; k++) {
                positions.push_back(v[k]);
                lo[k] = std::min(lo[k], v[k]);
                hi[k] = std::max(hi[k], v[k]);
            }
            normals.insert(normals.end(), {p.normals[i].x, p.normals[i].y, p.normals[i].z});
            // Texture coordinates are projected straight down from x and z, so one repeat covers
            // cellSize units: with cellSize 2, x = 3 gives 1.5. A cellSize of 0 also avoids the
            // division.
            if (p.cellSize > 0) {
                texcoords.insert(texcoords.end(), {p.positions[i].x / p.cellSize, p.positions[i].z / p.cellSize});
            } else {
                texcoords.insert(texcoords.end(), {0.0f, 0.0f});
            }
        }
        size_t count = p.positions.size();
        // Sizes are in bytes here, while the accessor counts vertices. The component codes have to
        // match the float arrays and the uint16_t indices.
        int posView = addView(positions.data(), positions.size() * sizeof(float), 34962);
        int pos = addAccessor(posView, 5126, count, "VEC3");
        // glTF requires the bounds on the position accessor; the other attributes can go without.
        accessors[pos]["min"] = {lo[0], lo[1], lo[2]};
        accessors[pos]["max"] = {hi[0], hi[1], hi[2]};
        int nrm = addAccessor(addView(normals.data(), normals.size() * sizeof(float), 34962), 5126, count, "VEC3");
        int tex = addAccessor(addView(texcoords.data(), texcoords.size() * sizeof(float), 34962), 5126, count, "VEC2");
        int idx = addAccessor(addView(p.indices.data(), p.indices.size() * sizeof(uint16_t), 34963), 5123,
                              p.indices.size(), "SCALAR");
        json pbr = {{"metallicFactor", 0.0}, {"roughnessFactor", 1.0}};
        if (p.texture.width() > 0) {
            // The texture carries the colours, under glTF's default factor of one.
            const std::vector<uint8_t> png = p.texture.encodePng();
            // The view is added while the image entry is being built, and the PNG bytes are copied
            // into the buffer, so the local vector may go afterwards.
            images.push_back({{"bufferView", addView(png.data(), png.size(), 0)}, {"mimeType", "image/png"}});
            // Sampler 0 is the one shared sampler, which is added to the document further down
            // only if there are textures.
            textures.push_back({{"source", int(images.size()) - 1}, {"sampler", 0}});
            pbr["baseColorTexture"] = {{"index", int(textures.size()) - 1}};
        } else {
            Rgba c = model.colours().get(p.colour);
            pbr["baseColorFactor"] = {factor(c.r), factor(c.g), factor(c.b), 1.0};
        }
        // Every primitive gets its own material, even if a colour repeats, so the last index is
        // the one it needs.
        materials.push_back({{"name", p.colour}, {"pbrMetallicRoughness", pbr}});
        primitives.push_back({{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", tex}}},
                              {"indices", idx},
                              {"material", int(materials.size()) - 1},
                              {"mode", 4}});
    }
    // Has to come before the document is built, since the buffer's byteLength and the chunk length
    // below are both taken from this padded size.
    while (buffer.bytes.size() % 4)
        buffer.bytes.push_back(0);

    json document = {
        {"asset", {{"version", "2.0"}, {"generator", "ORVANE64 modelc"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}, {"name", model.name()}}}},
        {"meshes", {{{"name", model.name()}, {"primitives", primitives}}}},
        {"materials", materials},
        {"accessors", accessors},
        {"bufferViews", views},
        {"buffers", {{{"byteLength", buffer.bytes.size()}}}},
    };
    if (!textures.empty()) {
        // Nearest texels, repeated: the same look as the game's own textures.
        document["images"] = images;
        document["textures"] = textures;
        document["samplers"] = {{{"magFilter", 9728}, {"minFilter", 9728}, {"wrapS", 10497}, {"wrapT", 10497}}};
    }
    std::string text = document.dump();
    // Chunks have to end on a 4-byte boundary. JSON is padded with spaces, which parsers skip,
    // where the binary chunk uses zeros.
    while (text.size() % 4)
        text += ' ';

    std::vector<uint8_t> out;
    appendU32(out, 0x46546C67); // "glTF"
    appendU32(out, 2);
    // Whole file length: the 12-byte header, then 8 bytes of length and type ahead of each chunk.
    // With 400 bytes of JSON and 1000 of data that is 1428.
    appendU32(out, uint32_t(12 + 8 + text.size() + 8 + buffer.bytes.size()));
    appendU32(out, uint32_t(text.size()));
    appendU32(out, 0x4E4F534A); // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    appendU32(out, uint32_t(buffer.bytes.size()));
    appendU32(out, 0x004E4942); // "BIN"
    out.insert(out.end(), buffer.bytes.begin(), buffer.bytes.end());

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A failed open leaves the stream in a failed state, so this check catches that as well.
    if (!file) {
        throw std::runtime_error(path + ": cannot write");
    }
}

} // namespace orvane_tools
