/*
 * Makes grey height images on the CPU, uploads them as textures and writes textures back to disk.
 * generateIslandImage creates a falloff and a noise image of one size, has combine multiply them
 * and uploads the product. The CPU images made on the way are freed here, while a texture passed
 * in or returned stays with the caller.
 */
#include "world/GraphicsUtility.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vorel_game {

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
    // The images must agree in size or combine gives plain black; both are square, so the quarter
    // turns above cannot break that.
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
    // No pixels to read when memory ran out; raylib has said so.
    for (int y = 0; pixelsA != nullptr && pixelsB != nullptr && y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            const std::size_t index = static_cast<std::size_t>(y * a.width + x);
            // Channels lie in 0..1 and the product is cut off, not rounded: 0.5 * 0.5 * 255 =
            // 63.75 becomes 63.
            const int product = static_cast<int>(pixelsA[index].x * pixelsB[index].x * 255.0f);
            const unsigned char v = static_cast<unsigned char>(product & 0xFF);
            ImageDrawPixel(&result, x, y, Color{v, v, v, 255});
        }
    }
    // Freeing null does nothing, so this also releases the one array that was allocated when the
    // other failed.
    std::free(pixelsA);
    std::free(pixelsB);
    return result;
}

void GraphicsUtility::exportTexture(const std::string& path, Texture2D texture) const
{
    Image pixels = GetTextureData(texture);
    ExportImage(pixels, path.c_str());
    UnloadImage(pixels);
}

} // namespace vorel_game
