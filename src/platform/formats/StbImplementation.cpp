// The single home of the stb implementations (tinygltf is built without its own).
// JPEG, PSD and PIC stay compiled out, so those files fail to load as in raylib 3.0;
// HDR and PNM too: LoadImage reads neither, so they could only come in disguised.
#define STBI_NO_JPEG
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_HDR
#define STBI_NO_PNM
#include "formats/Allocation.h"
#include "formats/ImageFiles.h"

#include <cstdlib>

namespace {

// stb_image believes sizes written in the file (a PNG chunk's length, the
// length of an inflated stream) and allocates them before reading any data,
// so a few damaged bytes could ask for gigabytes. No image we accept needs a
// block past half again the inflated rows of the largest 16-bit RGBA image.
const size_t stbAllocationLimit = (size_t)orvane_platform::maxImageSide * orvane_platform::maxImageSide * 8 * 3 / 2;

void* stbBoundedRealloc(void* block, size_t size)
{
    return size <= stbAllocationLimit ? realloc(block, size) : nullptr;
}

} // namespace

#define STBI_MALLOC(size) stbBoundedRealloc(nullptr, size)
#define STBI_REALLOC(block, size) stbBoundedRealloc(block, size)
#define STBI_FREE(block) free(block)
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
