/*
 * Stores pixels row by row and draws on, scales, loads and saves them. set() replaces a pixel
 * while blend() mixes by alpha, and both drop positions outside the picture, so callers can draw
 * across its edges. The stb implementation macros belong in just one source file of a program, or
 * the stb functions are defined twice.
 */
#include "PixelImage.h"

#include <fstream>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

namespace orvane_tools {

PixelImage::PixelImage(int width, int height, Rgba fill)
    : w(width),
      h(height),
      pixels(size_t(width) * size_t(height), fill)
{
}

PixelImage PixelImage::loadPng(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, so the loop can step by four bytes.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        throw std::runtime_error(path + ": cannot read PNG");
    }
    PixelImage image(width, height);
    for (int i = 0; i < width * height; i++) {
        image.pixels[i] = Rgba{data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]};
    }
    stbi_image_free(data);
    return image;
}

void PixelImage::set(int x, int y, Rgba colour)
{
    if (contains(x, y)) {
        pixels[size_t(y) * w + x] = colour;
    }
}

void PixelImage::blend(int x, int y, Rgba colour)
{
    if (!contains(x, y) || colour.a == 0) {
        return;
    }
    Rgba& dst = pixels[size_t(y) * w + x];
    if (colour.a == 255) {
        dst = colour;
        return;
    }
    // With alpha 128, 200 over 100 gives about 150.2, stored as 150; adding 0.5 rounds, since the
    // cast truncates.
    float a = colour.a / 255.0f;
    auto mix = [a](uint8_t s, uint8_t d) { return uint8_t(s * a + d * (1.0f - a) + 0.5f); };
    dst = Rgba{mix(colour.r, dst.r), mix(colour.g, dst.g), mix(colour.b, dst.b),
               uint8_t(colour.a + dst.a * (1.0f - a) + 0.5f)};
}

void PixelImage::drawImage(const PixelImage& other, int left, int top)
{
    for (int y = 0; y < other.h; y++) {
        for (int x = 0; x < other.w; x++) {
            blend(left + x, top + y, other.get(x, y));
        }
    }
}

// Takes the source pixel under each target pixel's centre, without mixing. From 2 rows to 4, rows
// 0 to 3 read 0, 0, 1, 1. The 64-bit products avoid overflow.
PixelImage PixelImage::scaled(int width, int height) const
{
    PixelImage out(width, height);
    for (int y = 0; y < height; y++) {
        const int sy = int((int64_t(y) * 2 + 1) * h / (int64_t(height) * 2));
        for (int x = 0; x < width; x++) {
            const int sx = int((int64_t(x) * 2 + 1) * w / (int64_t(width) * 2));
            out.pixels[size_t(y) * width + x] = get(sx, sy);
        }
    }
    return out;
}

std::vector<uint8_t> PixelImage::encodePng() const
{
    std::vector<uint8_t> bytes;
    // stb may call this several times, so it appends; it captures nothing because stb takes a
    // plain function pointer.
    auto append = [](void* context, void* data, int size) {
        std::vector<uint8_t>& out = *static_cast<std::vector<uint8_t>*>(context);
        const uint8_t* start = static_cast<const uint8_t*>(data);
        out.insert(out.end(), start, start + size);
    };
    // Passes the pixel array as bytes, so Rgba must be four bytes in the order r, g, b, a.
    if (!stbi_write_png_to_func(append, &bytes, w, h, 4, pixels.data(), w * 4)) {
        throw std::runtime_error("cannot encode a PNG");
    }
    return bytes;
}

void PixelImage::writePng(const std::string& path) const
{
    // Encoding before opening means a failure there leaves an existing file untouched.
    const std::vector<uint8_t> bytes = encodePng();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) {
        throw std::runtime_error(path + ": cannot write PNG");
    }
}

} // namespace orvane_tools
