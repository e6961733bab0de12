// Decoding image files through stb_image: only the format the file's name says, and only a
// picture its bytes can really hold, so no file makes us allocate more than it is worth.
#include "formats/ImageFiles.h"

#include "formats/Allocation.h"
#include "formats/FileReading.h"

#include <stb/stb_image.h>

#include <cstring>
#include <string>
#include <strings.h>

namespace orvane_platform {

namespace {

struct Signature {
    const char* extension;
    const char* format;
    const char* bytes; // nullptr: the format has none (TGA)
    size_t length;
    // The most pixels one byte of the file can stand for. stb_image makes up
    // the rest of a cut-off file from nothing, so a header claiming more than
    // its bytes can hold would cost a large picture of zeros.
    size_t mostPixelsPerByte;
};

// stb_image decodes by content whatever the name says; we decode a file only
// as the format its extension names, so a picture can't arrive disguised.
const Signature signatures[] = {
    // Deflate makes at most 1032 bytes of one, each up to 8 one-bit pixels.
    {"png", "PNG", "\x89PNG\r\n\x1a\n", 8, 1032 * 8},
    // Uncompressed (stb_image reads no run-length BMP): 8 one-bit pixels.
    {"bmp", "BMP", "BM", 2, 8},
    // A 12-bit LZW code stands for at most 4096 pixels.
    {"gif", "GIF", "GIF8", 4, 4096 * 2 / 3 + 1},
    // A run-length packet: at most 128 pixels in at least two bytes.
    {"tga", "TGA", nullptr, 0, 64},
};

const Signature& pngSignature = signatures[0];
const Signature& tgaSignature = signatures[3];

bool startsWith(const unsigned char* bytes, size_t size, const Signature& signature)
{
    return size >= signature.length && memcmp(bytes, signature.bytes, signature.length) == 0;
}

// The format stb_image will read the bytes as: the one whose signature they
// start with, else TGA, which it tries last (the others are compiled out).
const Signature& formatOf(const unsigned char* bytes, size_t size)
{
    for (const Signature& signature : signatures) {
        if (signature.bytes != nullptr && startsWith(bytes, size, signature))
            return signature;
    }
    return tgaSignature;
}

unsigned int readBigEndian32(const unsigned char* p)
{
    return (unsigned int)p[0] << 24 | (unsigned int)p[1] << 16 | (unsigned int)p[2] << 8 | p[3];
}

// stb_image believes a PNG's chunk lengths, so each must fit in the file, up
// to the end chunk. An empty image data chunk, legal but written by no
// encoder we know, would make it copy into a buffer it never allocated.
bool pngChunksFit(const unsigned char* bytes, size_t size)
{
    const size_t chunkOverhead = 12; // length, type, CRC
    size_t at = pngSignature.length;
    while (size - at >= chunkOverhead) {
        const size_t length = readBigEndian32(bytes + at);
        const unsigned char* type = bytes + at + 4;
        if (length > size - at - chunkOverhead || (length == 0 && memcmp(type, "IDAT", 4) == 0))
            return false;
        if (memcmp(type, "IEND", 4) == 0)
            return true;
        at += chunkOverhead + length;
    }
    return false;
}

} // namespace

Image decodeImage(const unsigned char* bytes, size_t size, int channels, std::string* reason)
{
    int w = 0, h = 0, stored = 0;
    if (startsWith(bytes, size, pngSignature) && !pngChunksFit(bytes, size)) {
        *reason = "damaged PNG chunks";
        return Image{};
    }
    if (size > maxFileBytes || !stbi_info_from_memory(bytes, (int)size, &w, &h, &stored)) {
        *reason = "not an image we can read";
        return Image{};
    }
    if (w > maxImageSide || h > maxImageSide) {
        *reason = std::to_string(w) + "x" + std::to_string(h) + " pixels is over the " + std::to_string(maxImageSide) +
                  "x" + std::to_string(maxImageSide) + " limit";
        return Image{};
    }
    const Signature& format = formatOf(bytes, size);
    if ((size_t)w * h > size * format.mostPixelsPerByte) {
        *reason =
            std::to_string(w) + "x" + std::to_string(h) + " pixels cannot come from " + std::to_string(size) + " bytes";
        return Image{};
    }
    unsigned char* data = stbi_load_from_memory(bytes, (int)size, &w, &h, &stored, channels);
    if (data == nullptr) {
        *reason = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "undecodable";
        return Image{};
    }
    static const int formats[5] = {0, UNCOMPRESSED_GRAYSCALE, UNCOMPRESSED_GRAY_ALPHA, UNCOMPRESSED_R8G8B8,
                                   UNCOMPRESSED_R8G8B8A8};
    // stb_image allocates with malloc, which RL_FREE is by default: the caller frees the buffer.
    return Image{data, w, h, 1, formats[channels != 0 ? channels : stored]};
}

Image loadImageFromBytes(const char* fileName, const unsigned char* bytes, size_t size)
{
    const char* ext = extensionOf(fileName);
    const Signature* format = nullptr;
    for (const Signature& candidate : signatures) {
        if (strcasecmp(ext, candidate.extension) == 0)
            format = &candidate;
    }
    if (format == nullptr) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] File format not supported", fileName);
        return Image{};
    }
    // TGA has no signature of its own: bytes that carry another format's are refused too.
    if (&formatOf(bytes, size) != format) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] Failed to load image data: not a %s file", fileName, format->format);
        return Image{};
    }
    std::string reason;
    Image image = decodeImage(bytes, size, 0, &reason);
    if (image.data == nullptr)
        TraceLog(LOG_WARNING, "IMAGE: [%s] Failed to load image data: %s", fileName, reason.c_str());
    return image;
}

} // namespace orvane_platform
