// CPU images: loading and exporting, pixel format conversion, the generators
// and the few edits the game uses (decoding is in ImageDecoding.cpp). Pixel buffers handed to
// the caller come from RL_MALLOC, so game code may RL_FREE them.
#include "formats/ImageFiles.h"

#include "formats/Allocation.h"
#include "formats/FileReading.h"
#include "formats/ReplacingFile.h"

#include <stb/stb_image_write.h>
#include <stb/stb_perlin.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>

namespace orvane_platform {

// A result of 0 doubles as "not a format we handle": hasPixels and ImageFormat both test for it,
// so a format added here must also be handled in pixelColor, pixelNormalized and writePixel.
int bytesPerPixel(int format)
{
    switch (format) {
    case UNCOMPRESSED_GRAYSCALE: return 1;
    case UNCOMPRESSED_GRAY_ALPHA:
    case UNCOMPRESSED_R5G6B5:
    case UNCOMPRESSED_R5G5B5A1:
    case UNCOMPRESSED_R4G4B4A4: return 2;
    case UNCOMPRESSED_R8G8B8: return 3;
    case UNCOMPRESSED_R8G8B8A8:
    case UNCOMPRESSED_R32: return 4;
    case UNCOMPRESSED_R32G32B32: return 12;
    case UNCOMPRESSED_R32G32B32A32: return 16;
    default: return 0;
    }
}

// The result points into fileName itself and lives only as long as it does. "a.tar.png" gives
// "png", and a name ending in a dot gives "".
const char* extensionOf(const char* fileName)
{
    const char* dot = strrchr(fileName, '.');
    return dot != nullptr ? dot + 1 : "";
}

unsigned char floatToByte(float v)
{
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 0 and
    // never reaches the cast.
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    // The cast cuts the fraction off: 0.5 becomes 127.5 and then 127.
    return (unsigned char)(v * 255.0f);
}

namespace {

// The gate in front of every pixel loop here: past it, data is set, both sides are positive and
// the bytes per pixel are not 0.
bool hasPixels(const Image& image)
{
    return image.data != nullptr && image.width > 0 && image.height > 0 && bytesPerPixel(image.format) > 0;
}

size_t pixelBytes(const Image& image)
{
    // Widening the first factor makes the whole product size_t. 30000 x 20000 pixels of 4 bytes
    // are 2.4 billion, more than an int holds.
    return (size_t)image.width * image.height * bytesPerPixel(image.format);
}

unsigned short read16(const unsigned char* p)
{
    unsigned short v;
    // Copying avoids reading a short through a byte pointer. The bytes are taken in the machine's
    // own order, as writePixel stores them.
    memcpy(&v, p, 2);
    return v;
}

const float* floatsAt(const unsigned char* p)
{
    // Float pixels are 4, 12 or 16 bytes wide, so each one stays aligned for float as long as the
    // buffer's start is.
    return reinterpret_cast<const float*>(p);
}

// Normalised channels to a byte, exact for values that came from bytes.
unsigned char unitToByte(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    // Earlier float steps can leave a value a hair under its whole number, say 199.99998 for 200.
    // The cast alone would make that 199; the small addition brings it back to 200.
    return (unsigned char)(v * 255.0f + 0.0001f);
}

// Gives a pixel as bytes. Channels of 5 and 6 bits are scaled by 8 and 4, so their full values
// come out as 248 and 252, not 255; pixelNormalized maps the same values to exactly 1.0.
Color pixelColor(const unsigned char* p, int format)
{
    switch (format) {
    case UNCOMPRESSED_GRAYSCALE: return Color{p[0], p[0], p[0], 255};
    case UNCOMPRESSED_GRAY_ALPHA: return Color{p[0], p[0], p[0], p[1]};
    // Red sits in the top five bits, green in the middle six, blue in the low five. 0xF800
    // therefore reads as red 31, green 0, blue 0 and gives 248, 0, 0.
    case UNCOMPRESSED_R5G6B5: {
        const unsigned short v = read16(p);
        return Color{(unsigned char)(((v >> 11) & 31) * 8), (unsigned char)(((v >> 5) & 63) * 4),
                     (unsigned char)((v & 31) * 8), 255};
    }
    case UNCOMPRESSED_R8G8B8: return Color{p[0], p[1], p[2], 255};
    // Alpha is the lowest bit alone, so it comes out as either 0 or 255.
    case UNCOMPRESSED_R5G5B5A1: {
        const unsigned short v = read16(p);
        return Color{(unsigned char)(((v >> 11) & 31) * 8), (unsigned char)(((v >> 6) & 31) * 8),
                     (unsigned char)(((v >> 1) & 31) * 8), (unsigned char)((v & 1) * 255)};
    }
    // Multiplying by 17 spreads 0..15 over the whole byte, since 15 * 17 = 255.
    case UNCOMPRESSED_R4G4B4A4: {
        const unsigned short v = read16(p);
        return Color{(unsigned char)(((v >> 12) & 15) * 17), (unsigned char)(((v >> 8) & 15) * 17),
                     (unsigned char)(((v >> 4) & 15) * 17), (unsigned char)((v & 15) * 17)};
    }
    case UNCOMPRESSED_R8G8B8A8: return Color{p[0], p[1], p[2], p[3]};
    // The single float channel is shown as grey. Values outside 0..1 are clamped here, while
    // pixelNormalized passes them on as they are.
    case UNCOMPRESSED_R32: {
        const unsigned char g = floatToByte(floatsAt(p)[0]);
        return Color{g, g, g, 255};
    }
    case UNCOMPRESSED_R32G32B32: {
        const float* f = floatsAt(p);
        return Color{floatToByte(f[0]), floatToByte(f[1]), floatToByte(f[2]), 255};
    }
    case UNCOMPRESSED_R32G32B32A32: {
        const float* f = floatsAt(p);
        return Color{floatToByte(f[0]), floatToByte(f[1]), floatToByte(f[2]), floatToByte(f[3])};
    }
    default: return Color{0, 0, 0, 0};
    }
}

// Divides each packed channel by its own largest value, so a full channel is 1.0 at any bit depth.
// Float formats pass through unclamped, which lets a conversion between two of them keep values
// above 1 or below 0.
Vector4 pixelNormalized(const unsigned char* p, int format)
{
    switch (format) {
    case UNCOMPRESSED_R5G6B5: {
        const unsigned short v = read16(p);
        return Vector4{((v >> 11) & 31) / 31.0f, ((v >> 5) & 63) / 63.0f, (v & 31) / 31.0f, 1.0f};
    }
    case UNCOMPRESSED_R5G5B5A1: {
        const unsigned short v = read16(p);
        return Vector4{((v >> 11) & 31) / 31.0f, ((v >> 6) & 31) / 31.0f, ((v >> 1) & 31) / 31.0f, (float)(v & 1)};
    }
    case UNCOMPRESSED_R4G4B4A4: {
        const unsigned short v = read16(p);
        return Vector4{((v >> 12) & 15) / 15.0f, ((v >> 8) & 15) / 15.0f, ((v >> 4) & 15) / 15.0f, (v & 15) / 15.0f};
    }
    case UNCOMPRESSED_R32: {
        const float g = floatsAt(p)[0];
        return Vector4{g, g, g, 1.0f};
    }
    case UNCOMPRESSED_R32G32B32: {
        const float* f = floatsAt(p);
        return Vector4{f[0], f[1], f[2], 1.0f};
    }
    case UNCOMPRESSED_R32G32B32A32: {
        const float* f = floatsAt(p);
        return Vector4{f[0], f[1], f[2], f[3]};
    }
    // The formats with 8-bit channels go through pixelColor, whose bytes are exact for them;
    // dividing by 255 loses nothing that unitToByte cannot restore.
    default: {
        const Color c = pixelColor(p, format);
        return Vector4{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
    }
}

// Takes the same pixel twice: c supplies channels stored as bytes, n supplies grey, packed and
// float ones. The caller must derive both from one source pixel, as ImageFormat does.
void writePixel(unsigned char* p, int format, Color c, Vector4 n)
{
    switch (format) {
    // The three weights add up to 1, so white stays white. Pure red gives 0.299 * 255 = 76.2,
    // stored as 76.
    case UNCOMPRESSED_GRAYSCALE: p[0] = unitToByte(n.x * 0.299f + n.y * 0.587f + n.z * 0.114f); break;
    case UNCOMPRESSED_GRAY_ALPHA:
        p[0] = unitToByte(n.x * 0.299f + n.y * 0.587f + n.z * 0.114f);
        p[1] = c.a;
        break;
    case UNCOMPRESSED_R5G6B5: {
        // Rounds to the nearest step instead of cutting off: a byte of 128 is 0.502, times 31 is
        // 15.56, and is stored as 16.
        const unsigned short v =
            (unsigned short)(((int)roundf(n.x * 31) << 11) | ((int)roundf(n.y * 63) << 5) | (int)roundf(n.z * 31));
        memcpy(p, &v, 2);
        break;
    }
    case UNCOMPRESSED_R8G8B8:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        break;
    case UNCOMPRESSED_R5G5B5A1: {
        // One bit of alpha needs a threshold: a byte alpha of 50 becomes transparent, 51 becomes
        // opaque.
        const int a = n.w > 50.0f / 255.0f ? 1 : 0;
        const unsigned short v = (unsigned short)(((int)roundf(n.x * 31) << 11) | ((int)roundf(n.y * 31) << 6) |
                                                  ((int)roundf(n.z * 31) << 1) | a);
        memcpy(p, &v, 2);
        break;
    }
    case UNCOMPRESSED_R4G4B4A4: {
        const unsigned short v = (unsigned short)(((int)roundf(n.x * 15) << 12) | ((int)roundf(n.y * 15) << 8) |
                                                  ((int)roundf(n.z * 15) << 4) | (int)roundf(n.w * 15));
        memcpy(p, &v, 2);
        break;
    }
    case UNCOMPRESSED_R8G8B8A8:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        break;
    case UNCOMPRESSED_R32: {
        const float g = n.x * 0.299f + n.y * 0.587f + n.z * 0.114f;
        memcpy(p, &g, 4);
        break;
    }
    // Copies the first three floats of the vector, x, y and z, and so drops alpha. This relies on
    // Vector4 keeping its members in that order without gaps.
    case UNCOMPRESSED_R32G32B32: memcpy(p, &n, 12); break;
    case UNCOMPRESSED_R32G32B32A32: memcpy(p, &n, 16); break;
    default: break;
    }
}

// Zeroed pixels; no image at all (after one warning) when memory ran out.
Image newImage(int width, int height, int format)
{
    void* data = allocate((size_t)width * height, (size_t)bytesPerPixel(format), "image pixels");
    return data != nullptr ? Image{data, width, height, 1, format} : Image{};
}

// stb_image_write's output goes through our own file, so a failed write keeps errno's reason.
struct ExportFile {
    // Borrowed from the ReplacingFile, which closes it.
    FILE* file;
    int error; // the first failed write's errno, 0 while all went well
};

void writeBytes(ExportFile* out, const void* data, size_t size)
{
    // After the first failure nothing more is written, so the error kept is the one that started
    // the trouble. EIO stands in when errno is 0, because an error of 0 would count as success.
    if (out->error == 0 && fwrite(data, 1, size, out->file) != size)
        out->error = errno != 0 ? errno : EIO;
}

// The shape stb_image_write calls back with. It returns nothing to the encoder, so a failed write
// is remembered in the context and picked up after encoding.
void writeChunk(void* context, void* data, int size)
{
    writeBytes(static_cast<ExportFile*>(context), data, (size_t)size);
}

// A written file counts only if it reads back whole at the image's size.
bool readsBackAs(const std::string& path, int width, int height)
{
    Allocated bytes;
    size_t size = 0;
    std::string reason;
    if (!readFileBytes(path.c_str(), maxFileBytes, &bytes, &size, &reason))
        return false;
    Image written = decodeImage(bytes.get(), size, 0, &reason);
    // Compares the size only, not the pixel values; a file cut short is expected to fail in
    // decoding or here.
    const bool whole = written.data != nullptr && written.width == width && written.height == height;
    UnloadImage(written);
    return whole;
}

} // namespace

Image toRgba8(const Image& image)
{
    // Must come before GetImageData, which hands out a one-entry array even for an image without
    // pixels; that array would otherwise become the data of an image of no size.
    if (!hasPixels(image))
        return Image{};
    Color* pixels = GetImageData(image);
    if (pixels == nullptr)
        return Image{};
    // The pixel array is already RGBA8 and from RL_CALLOC: it becomes the image.
    return Image{pixels, image.width, image.height, 1, UNCOMPRESSED_R8G8B8A8};
}

} // namespace orvane_platform

using namespace orvane_platform;

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------
Image LoadImage(const char* fileName)
{
    // From here on the name is used as a C string, in the log too, so null is turned into an empty
    // name.
    if (fileName == nullptr)
        fileName = "";
    Allocated bytes;
    size_t size = 0;
    std::string reason;
    if (!readFileBytes(fileName, maxFileBytes, &bytes, &size, &reason)) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] Failed to load image data: %s", fileName, reason.c_str());
        return Image{};
    }
    return loadImageFromBytes(fileName, bytes.get(), size);
}

// The struct arrives by value, so the caller's copy still holds the old pointer and must not be
// used again. An image without data is fine, as freeing null does nothing.
void UnloadImage(Image image)
{
    RL_FREE(image.data);
}

namespace orvane_platform {

// Checks the image and the extension before touching the disk, then writes the temporary, closes
// it, reads it back and renames it. Any return before the rename leaves the target as it was, and
// the destructor of file removes the temporary.
bool exportImageAs(Image image, const char* fileName, ExportKind kind)
{
    if (fileName == nullptr)
        fileName = "";
    if (!hasPixels(image)) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] Nothing to export: image has no data", fileName);
        return false;
    }
    const char* ext = extensionOf(fileName);
    // A raw file is the bare pixels in the image's own format, with no header to tell size or
    // format.
    const bool raw = strcasecmp(ext, "raw") == 0;
    if (!raw && strcasecmp(ext, "png") != 0 && strcasecmp(ext, "bmp") != 0 && strcasecmp(ext, "tga") != 0) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] File format not supported for export", fileName);
        return false;
    }
    ReplacingFile file;
    std::string reason;
    if (!file.open(fileName, &reason)) {
        reportExportFailure(kind, fileName, reason);
        return false;
    }
    ExportFile out = {file.stream(), 0};
    bool encoded = true;
    if (raw) {
        writeBytes(&out, image.data, pixelBytes(image));
    } else {
        // The encoders are given four 8-bit channels, so they work on a converted copy and the
        // caller's image keeps its format.
        Image rgba = toRgba8(image);
        const int w = rgba.width;
        const int h = rgba.height;
        if (rgba.data == nullptr) {
            encoded = false;
        } else if (strcasecmp(ext, "png") == 0) {
            // The last argument is the length of a row in bytes: rows follow each other without
            // padding.
            encoded = stbi_write_png_to_func(writeChunk, &out, w, h, 4, rgba.data, w * 4) != 0;
        } else if (strcasecmp(ext, "bmp") == 0) {
            encoded = stbi_write_bmp_to_func(writeChunk, &out, w, h, 4, rgba.data) != 0;
        } else {
            encoded = stbi_write_tga_to_func(writeChunk, &out, w, h, 4, rgba.data) != 0;
        }
        UnloadImage(rgba);
    }
    // Has to precede the read-back, since buffered bytes reach the file only on closing. It also
    // turns a write error collected in out into the reason.
    bool written = file.close(out.error, &reason);
    // Looked at only when writing went well, so a disk error keeps its own reason and is not
    // blamed on memory.
    if (written && !encoded) {
        written = false;
        reason = "not enough memory to encode it";
    }
    // Reads the temporary, not the target, so a bad file is found while the old one is still in
    // place. Raw files are exempt because nothing in them can be decoded.
    if (written && !raw && !readsBackAs(file.temporaryPath(), image.width, image.height)) {
        written = false;
        reason = "the written file does not read back as the image";
    }
    if (!written || !file.commit(&reason)) {
        reportExportFailure(kind, fileName, reason);
        return false;
    }
    return true;
}

} // namespace orvane_platform

void ExportImage(Image image, const char* fileName)
{
    // The outcome is dropped here: callers of ExportImage learn of a failure from the log alone.
    exportImageAs(image, fileName, ExportKind::image);
}

// ---------------------------------------------------------------------------
// Pixel access and conversion
// ---------------------------------------------------------------------------
namespace {

// Both pixel read-outs share this: an RL_CALLOC'd array the caller frees, zeroed (and at least one
// entry) when the image holds no pixels of a format we can read; nullptr when memory ran out.
template <typename Pixel, typename Convert>
Pixel* convertPixels(Image image, Convert convert)
{
    const size_t count = hasPixels(image) ? (size_t)image.width * image.height : 0;
    Pixel* pixels = allocateArray<Pixel>(count, "image pixels");
    if (pixels == nullptr)
        return nullptr;
    if (count == 0) {
        // An image with no data at all stays silent; a warning is given only when there is data
        // that cannot be read.
        if (image.data != nullptr)
            TraceLog(LOG_WARNING, "IMAGE: Pixel data retrieval not supported for format %i", image.format);
        return pixels;
    }
    const unsigned char* p = static_cast<const unsigned char*>(image.data);
    const int bpp = bytesPerPixel(image.format);
    // The index is size_t, so the byte offset i * bpp is computed in that width and not in int.
    for (size_t i = 0; i < count; i++)
        pixels[i] = convert(p + i * bpp, image.format);
    return pixels;
}

} // namespace

Color* GetImageData(Image image)
{
    return convertPixels<Color>(image, pixelColor);
}

Vector4* GetImageDataNormalized(Image image)
{
    return convertPixels<Vector4>(image, pixelNormalized);
}

Image ImageCopy(Image image)
{
    if (!hasPixels(image))
        return Image{};
    Image copy = image;
    // Only the base level is copied, because pixelBytes counts width times height once; the copy
    // must not claim further levels.
    copy.mipmaps = 1;
    copy.data = allocate(pixelBytes(image), 1, "image pixels");
    if (copy.data == nullptr)
        return Image{};
    memcpy(copy.data, image.data, pixelBytes(image));
    return copy;
}

// Converts in place. On an unsupported format or lack of memory the image stays exactly as it was,
// so a caller that depends on the new format has to check it afterwards, as ImageDrawPixel does.
void ImageFormat(Image* image, int newFormat)
{
    if (image == nullptr || image->format == newFormat)
        return;
    if (!hasPixels(*image) || bytesPerPixel(newFormat) == 0) {
        TraceLog(LOG_WARNING, "IMAGE: Format conversion %i -> %i not supported", image->format, newFormat);
        return;
    }
    Image out = newImage(image->width, image->height, newFormat);
    if (out.data == nullptr)
        return;
    const unsigned char* src = static_cast<const unsigned char*>(image->data);
    unsigned char* dst = static_cast<unsigned char*>(out.data);
    const int srcBpp = bytesPerPixel(image->format);
    const int dstBpp = bytesPerPixel(newFormat);
    const size_t count = (size_t)image->width * image->height;
    for (size_t i = 0; i < count; i++) {
        const unsigned char* p = src + i * srcBpp;
        // Both readings come from the source pixel, and writePixel picks the one that suits the
        // new format.
        writePixel(dst + i * dstBpp, newFormat, pixelColor(p, image->format), pixelNormalized(p, image->format));
    }
    // The old pixels are released only once all are converted. Other copies of the Image struct
    // that share this buffer are left with a dangling pointer.
    RL_FREE(image->data);
    *image = out;
}

// 90 degrees clockwise: the result's top-left is the old bottom-left. Works
// on whole pixels of the image's own format, so nothing is lost.
void ImageRotateCW(Image* image)
{
    if (image == nullptr || !hasPixels(*image))
        return;
    const int oldW = image->width;
    const int oldH = image->height;
    const int bpp = bytesPerPixel(image->format);
    const unsigned char* src = static_cast<const unsigned char*>(image->data);
    unsigned char* dst = static_cast<unsigned char*>(allocate((size_t)oldW * oldH, (size_t)bpp, "image pixels"));
    if (dst == nullptr)
        return;
    // Width and height swap, so the loops below run over the new image: y up to the old width, x
    // up to the old height.
    const int newW = oldH;
    for (int y = 0; y < oldW; y++) {
        for (int x = 0; x < newW; x++) {
            const int sx = y;
            // For a 3 x 2 image, new (0, 0) reads old (0, 1), the bottom-left, and new (1, 2)
            // reads old (2, 0), the top-right.
            const int sy = oldH - 1 - x;
            memcpy(dst + ((size_t)y * newW + x) * bpp, src + ((size_t)sy * oldW + sx) * bpp, bpp);
        }
    }
    RL_FREE(image->data);
    image->data = dst;
    image->width = newW;
    image->height = oldW;
    // The new buffer holds one level only.
    image->mipmaps = 1;
}

// Non-premultiplied "over"; the image always ends up RGBA8, even when the
// pixel is outside it.
void ImageDrawPixel(Image* dst, int posX, int posY, Color color)
{
    if (dst == nullptr || !hasPixels(*dst))
        return;
    // Returns at once when the format already fits, so only the first pixel drawn on an image of
    // another format pays for converting and reallocating it.
    ImageFormat(dst, UNCOMPRESSED_R8G8B8A8);
    if (dst->format != UNCOMPRESSED_R8G8B8A8)
        return; // no memory to convert it
    if (posX < 0 || posY < 0 || posX >= dst->width || posY >= dst->height)
        return;
    unsigned char* p = static_cast<unsigned char*>(dst->data) + ((size_t)posY * dst->width + posX) * 4;
    // An opaque colour replaces whatever was there, so the blending below can be skipped.
    if (color.a == 255) {
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = 255;
        return;
    }
    const float as = color.a / 255.0f;
    const float ad = p[3] / 255.0f;
    const float a = as + ad * (1.0f - as);
    // Happens when both the colour and the pixel are fully transparent. Without this the division
    // by a below would be 0 / 0.
    if (a <= 0.0f) {
        p[0] = p[1] = p[2] = p[3] = 0;
        return;
    }
    const unsigned char src[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; i++) {
        // Each colour is weighted by its share of the alpha, and dividing by a makes the result
        // non-premultiplied again. Red with alpha 128 over opaque white: a is 1, green is 1 - 128
        // / 255 = 0.498, stored as 127, and red stays 255.
        const float c = (src[i] / 255.0f * as + p[i] / 255.0f * ad * (1.0f - as)) / a;
        p[i] = unitToByte(c);
    }
    p[3] = unitToByte(a);
}

// ---------------------------------------------------------------------------
// Generators (all RGBA8)
// ---------------------------------------------------------------------------
Image GenImageColor(int width, int height, Color color)
{
    if (width <= 0 || height <= 0)
        return Image{};
    Image image = newImage(width, height, UNCOMPRESSED_R8G8B8A8);
    Color* pixels = static_cast<Color*>(image.data);
    // Out of memory: newImage has already returned an empty image, which is passed on.
    if (pixels == nullptr)
        return image;
    for (int i = 0; i < width * height; i++)
        pixels[i] = color;
    return image;
}

// Samples at integer pixel coordinates (the pixel corners), as raylib does.
Image GenImageGradientRadial(int width, int height, float density, Color inner, Color outer)
{
    if (width <= 0 || height <= 0)
        return Image{};
    Image image = newImage(width, height, UNCOMPRESSED_R8G8B8A8);
    Color* pixels = static_cast<Color*>(image.data);
    if (pixels == nullptr)
        return image;
    // Half the shorter side, so the circle fits inside the image and the corners lie beyond it.
    const float radius = (width < height ? width : height) / 2.0f;
    const float cx = width / 2.0f;
    const float cy = height / 2.0f;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const float dist = hypotf((float)x - cx, (float)y - cy);
            // The share of outer: 0 up to radius * density, 1 from the radius on. For 100 x 100
            // and density 0.5 the radius is 50, so a distance of 25 gives 0, 37.5 gives 12.5 / 25
            // = 0.5 and 50 gives 1.
            float factor = (dist - radius * density) / (radius * (1.0f - density));
            // fmaxf/fminf also turn the 0/0 of density 1 on the radius into 0.
            factor = fmaxf(factor, 0.0f);
            // With factor held to 0..1 each channel is a mix of two bytes, so the casts below stay
            // in range.
            factor = fminf(factor, 1.0f);
            Color& c = pixels[y * width + x];
            c.r = (unsigned char)((float)outer.r * factor + (float)inner.r * (1.0f - factor));
            c.g = (unsigned char)((float)outer.g * factor + (float)inner.g * (1.0f - factor));
            c.b = (unsigned char)((float)outer.b * factor + (float)inner.b * (1.0f - factor));
            c.a = (unsigned char)((float)outer.a * factor + (float)inner.a * (1.0f - factor));
        }
    }
    return image;
}

// Six octaves of fBm. Sums can leave [-1, 1]; those are clamped to black or
// white instead of wrapping round to the opposite end of the byte.
Image GenImagePerlinNoise(int width, int height, int offsetX, int offsetY, float scale)
{
    if (width <= 0 || height <= 0)
        return Image{};
    Image image = newImage(width, height, UNCOMPRESSED_R8G8B8A8);
    Color* pixels = static_cast<Color*>(image.data);
    if (pixels == nullptr)
        return image;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            // The offset counts pixels and is added before scaling, so an image made with offsetX
            // equal to width carries on where the one with offset 0 ends. Across the width the
            // noise advances by scale, whatever the width is.
            const float nx = (float)(x + offsetX) * scale / (float)width;
            const float ny = (float)(y + offsetY) * scale / (float)height;
            // The third coordinate is fixed, so this is a flat slice of 3D noise. Each octave
            // doubles the frequency and halves the strength, and the sum is moved from -1..1 to
            // 0..1.
            const float p = (stb_perlin_fbm_noise3(nx, ny, 1.0f, 2.0f, 0.5f, 6) + 1.0f) / 2.0f;
            // Kept as int until clamped: a sum of 1.2 gives p = 1.1 and 280, which becomes 255.
            int intensity = (int)(p * 255.0f);
            if (intensity < 0)
                intensity = 0;
            if (intensity > 255)
                intensity = 255;
            const unsigned char v = (unsigned char)intensity;
            pixels[y * width + x] = Color{v, v, v, 255};
        }
    }
    return image;
}
