#include "world/GraphicsUtility.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace vorel_game {

namespace {

// "world/island_3.png" -> "world/island_3.tmp-4711-2.png": process id and a count of this
// process's writes, so two games sharing a folder never write to, or remove, the same temporary
// file. The extension still picks the format.
std::string temporaryPathFor(const std::string& path)
{
    static unsigned long writes = 0;
    const std::string tag = ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++writes);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + tag;
    }
    return path.substr(0, dot) + tag + path.substr(dot);
}

// A written file counts only if it reads back whole at the expected size.
bool readsBackAs(const std::string& path, int width, int height)
{
    if (!FileExists(path.c_str())) {
        return false;
    }
    Image written = LoadImage(path.c_str());
    const bool whole = written.data != nullptr && written.width == width && written.height == height;
    UnloadImage(written);
    return whole;
}

} // namespace

GraphicsUtility::~GraphicsUtility() = default;

Texture2D GraphicsUtility::generateIslandImage(int islandKind) const
{
    const int side = islandKind == 2 ? 256 : islandKind == 1 ? 128 : 64;
    const int offsetX = GetRandomValue(0, 255);
    const int offsetY = GetRandomValue(0, 255);
    Image gradient = GenImageGradientRadial(side, side, 0.8f, WHITE, BLACK);
    Image noise = GenImagePerlinNoise(side, side, offsetX, offsetY, 1.0f);
    // One to four quarter turns: the bound is drawn anew at every test and the first test
    // always passes.
    for (int turns = -1; turns < GetRandomValue(0, 3); turns++) {
        ImageRotateCW(&noise);
    }
    Image combined = combine(gradient, noise);
    const Texture2D texture = LoadTextureFromImage(combined);
    UnloadImage(noise);
    UnloadImage(gradient);
    UnloadImage(combined);
    return texture;
}

Image GraphicsUtility::combine(Image a, Image b) const
{
    Image result = GenImageColor(std::max(a.width, b.width), std::max(a.height, b.height), BLACK);
    if (a.width != b.width || a.height != b.height) {
        return result;
    }
    Vector4* pixelsA = GetImageDataNormalized(a);
    Vector4* pixelsB = GetImageDataNormalized(b);
    for (int y = 0; y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            const std::size_t index = static_cast<std::size_t>(y * a.width + x);
            const int product = static_cast<int>(pixelsA[index].x * pixelsB[index].x * 255.0f);
            const unsigned char v = static_cast<unsigned char>(product & 0xFF);
            ImageDrawPixel(&result, x, y, Color{v, v, v, 255});
        }
    }
    std::free(pixelsA);
    std::free(pixelsB);
    return result;
}

void GraphicsUtility::exportTexture(const std::string& path, Texture2D texture) const
{
    Image pixels = GetTextureData(texture);
    exportImage(path, pixels);
    UnloadImage(pixels);
}

void GraphicsUtility::exportImage(const std::string& path, Image image) const
{
    // Written under a name of its own and renamed only once it reads back whole, so the path never
    // holds a partly written file. On failure raylib has logged why, and only the temporary file
    // goes: whatever is at the path may be another game's good image.
    const std::string temporary = temporaryPathFor(path);
    ExportImage(image, temporary.c_str());
    if (readsBackAs(temporary, image.width, image.height) && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return;
    }
    std::remove(temporary.c_str());
}

} // namespace vorel_game
