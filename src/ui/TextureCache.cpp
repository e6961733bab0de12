#include "ui/TextureCache.h"

namespace vorel_game {

TextureCache::~TextureCache() = default;

std::map<std::string, Texture2D>& TextureCache::textures()
{
    static std::map<std::string, Texture2D> loaded;
    return loaded;
}

Texture2D TextureCache::get(const std::string& path)
{
    auto& loaded = textures();
    auto found = loaded.find(path);
    if (found != loaded.end()) {
        return found->second;
    }
    Image image = LoadImage(path.c_str());
    // LoadImage has already warned about a missing or broken file; an empty texture is all it gives.
    Texture2D texture{};
    if (image.data != nullptr) {
        texture = LoadTextureFromImage(image);
    }
    UnloadImage(image);
    loaded.emplace(path, texture);
    return texture;
}

void TextureCache::unloadAll()
{
    for (auto& entry : textures()) {
        UnloadTexture(entry.second);
    }
    textures().clear();
}

std::size_t TextureCache::size()
{
    return textures().size();
}

} // namespace vorel_game
