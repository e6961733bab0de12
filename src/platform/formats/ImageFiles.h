// Images decoded from and described by their bytes, without GL (ImageDecoding.cpp, Images.cpp).
#ifndef ORVANE_FORMATS_IMAGE_FILES_H
#define ORVANE_FORMATS_IMAGE_FILES_H

#include "PlatformOnly.h"
#include "raylib.h"

#include <cstddef>
#include <string>

namespace orvane_platform {

// Largest width and height of an image read from a file: more than the game
// uses, and small enough that no file can make us allocate gigabytes.
const int maxImageSide = 4096;

int bytesPerPixel(int format);
// What follows a file name's last dot, "" when it has none.
const char* extensionOf(const char* fileName);
// 0..1 to a byte, clamped: converting an out-of-range float is undefined.
unsigned char floatToByte(float v);
// Decodes encoded bytes with stb_image (channels 0 keeps the stored ones).
// The size in the header is checked before anything is decoded; on failure
// the image has no data and *reason says why.
Image decodeImage(const unsigned char* bytes, size_t size, int channels, std::string* reason);
// LoadImage once the file is read: the bytes must be the format the name's
// extension says. One warning naming the file on failure.
Image loadImageFromBytes(const char* fileName, const unsigned char* bytes, size_t size);
// 8-bit RGBA image copy of any uncompressed image.
Image toRgba8(const Image& image);

} // namespace orvane_platform

#endif
