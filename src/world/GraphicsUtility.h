#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// The image work of world generation: island height images and PNG files. Stateless.
class GraphicsUtility {
public:
    virtual ~GraphicsUtility();

    // An opaque grey height image, 256, 128 or 64 pixels square for kind 2, 1 or anything else:
    // a radial falloff times randomly offset and turned Perlin noise. The texture is the caller's.
    Texture2D generateIslandImage(int islandKind) const;

    // Write the texture's pixels as a PNG (ExportImage: a failed write only logs and leaves the
    // path as it was).
    void exportTexture(const std::string& path, Texture2D texture) const;

    // Grey product of the red channels of two images of equal size; black when sizes differ.
    // The result is sized to the larger width and height; the caller unloads it.
    Image combine(Image a, Image b) const;
};

} // namespace vorel_game
