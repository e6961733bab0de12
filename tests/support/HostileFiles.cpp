#include "support/HostileFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace orvane_test {

namespace {

uint32_t littleEndian32(const std::string& bytes, std::size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--) {
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

void putLittleEndian32(std::string* bytes, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++) {
        (*bytes)[at + i] = static_cast<char>(v >> (8 * i));
    }
}

std::string bigEndian32(uint32_t v)
{
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
}

std::string littleEndian16(unsigned v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

uint32_t crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; k++) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Length, type, data and the checksum over type and data.
std::string pngChunk(const std::string& type, const std::string& data)
{
    return bigEndian32(static_cast<uint32_t>(data.size())) + type + data + bigEndian32(crc32(type + data));
}

const std::string pngSignature("\x89PNG\r\n\x1a\n", 8);

} // namespace

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string oggWithoutLastPage(const std::string& ogg)
{
    return ogg.substr(0, ogg.rfind("OggS"));
}

std::string oggWithLastGranule(const std::string& ogg, int64_t granule)
{
    std::string edited = ogg;
    const std::size_t page = edited.rfind("OggS");
    for (int i = 0; i < 8; i++) {
        edited[page + 6 + i] = static_cast<char>(static_cast<uint64_t>(granule) >> (8 * i));
    }
    // Ogg's checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, over the page with its own
    // checksum field zeroed.
    for (int i = 0; i < 4; i++) {
        edited[page + 22 + i] = 0;
    }
    uint32_t crc = 0;
    for (std::size_t i = page; i < edited.size(); i++) {
        crc ^= static_cast<uint32_t>(static_cast<unsigned char>(edited[i])) << 24;
        for (int bit = 0; bit < 8; bit++) {
            crc = (crc << 1) ^ (0x04C11DB7u & (0u - (crc >> 31)));
        }
    }
    for (int i = 0; i < 4; i++) {
        edited[page + 22 + i] = static_cast<char>(crc >> (8 * i));
    }
    return edited;
}

std::string wavFile(unsigned channels, unsigned rate, unsigned bits, uint32_t declaredBytes, uint32_t presentBytes)
{
    std::string header = "RIFF----WAVEfmt ";
    header += std::string("\x10\0\0\0\x01\0", 6) + littleEndian16(channels) + "----" + "----" +
              littleEndian16(channels * bits / 8) + littleEndian16(bits) + "data----";
    putLittleEndian32(&header, 4, 36 + declaredBytes);
    putLittleEndian32(&header, 24, rate);
    putLittleEndian32(&header, 28, rate * channels * bits / 8);
    putLittleEndian32(&header, 40, declaredBytes);
    return header + std::string(presentBytes, bits == 8 ? '\x80' : '\0');
}

std::string glbWithJson(const std::string& glb, std::string json)
{
    // Header (12 bytes), then the JSON chunk's length and type, its text, and the rest.
    const uint32_t jsonLength = littleEndian32(glb, 12);
    json.append((4 - json.size() % 4) % 4, ' '); // chunks are padded to four bytes
    std::string out = glb.substr(0, 20) + json + glb.substr(20 + jsonLength);
    putLittleEndian32(&out, 8, static_cast<uint32_t>(out.size()));
    putLittleEndian32(&out, 12, static_cast<uint32_t>(json.size()));
    return out;
}

std::string editedGlb(const std::string& glb, const std::function<void(nlohmann::json&)>& edit)
{
    nlohmann::json gltf = nlohmann::json::parse(glb.substr(20, littleEndian32(glb, 12)));
    edit(gltf);
    return glbWithJson(glb, gltf.dump());
}

std::string deeplyNestedGlb(const std::string& glb, int levels)
{
    // Built as text: the JSON library itself would recurse once per level to write it.
    const std::string marker = "\"nested here\"";
    std::string json = editedGlb(glb, [&](nlohmann::json& gltf) { gltf["asset"]["extras"] = "nested here"; });
    json = json.substr(20, littleEndian32(json, 12));
    json.replace(json.find(marker), marker.size(), std::string(levels, '[') + std::string(levels, ']'));
    return glbWithJson(glb, json);
}

std::string runLengthTga(unsigned width, unsigned height)
{
    // No id, no colour map, type 10 (run-length true colour), origin 0, 24 bits.
    std::string tga("\0\0\x0a\0\0\0\0\0\0\0\0\0", 12);
    tga += littleEndian16(width) + littleEndian16(height) + std::string("\x18\0", 2);
    // Packets of 128 grey pixels each, as far as 176 bytes go.
    while (tga.size() + 4 <= 176) {
        tga += std::string("\xff\x80\x80\x80", 4);
    }
    tga.append(176 - tga.size(), '\0');
    return tga;
}

std::string gifBomb()
{
    std::string gif = "GIF89a" + littleEndian16(10240) + littleEndian16(10240) + std::string("\0\0\0", 3);
    gif += "," + littleEndian16(0) + littleEndian16(0) + littleEndian16(10240) + littleEndian16(10240);
    gif += std::string("\0\x02\0", 3); // no local colour table, LZW code size 2, end of data
    return gif;
}

std::string pngHeader(uint32_t width, uint32_t height)
{
    // 8-bit RGBA, no interlace.
    const std::string header = bigEndian32(width) + bigEndian32(height) + std::string("\x08\x06\0\0\0", 5);
    return pngSignature + pngChunk("IHDR", header) + pngChunk("IEND", "");
}

std::string pngWithChunkLength(const std::string& png, uint32_t length)
{
    // The signature and the 25-byte IHDR chunk come first in every PNG.
    const std::size_t afterHeader = pngSignature.size() + 25;
    if (length == 0) {
        return png.substr(0, afterHeader) + pngChunk("IDAT", "") + png.substr(afterHeader);
    }
    return png.substr(0, afterHeader) + bigEndian32(length) + png.substr(afterHeader + 4);
}

} // namespace orvane_test
