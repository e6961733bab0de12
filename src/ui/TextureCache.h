#pragma once

#include <map>
#include <string>

#include "raylib.h"

namespace vorel_game {

// Every image file becomes one texture for the whole process, shared by all widgets that show it,
// so rebuilding a screen's widgets loads nothing new. The textures stay loaded until the window
// closes: Game::shutdown releases them, when no screen can draw any more.
class TextureCache {
public:
    virtual ~TextureCache();

    // The texture of the file, loaded on first use; a missing file gives raylib's empty texture.
    static Texture2D get(const std::string& path);
    static void unloadAll();
    static std::size_t size();

private:
    static std::map<std::string, Texture2D>& textures();
};

} // namespace vorel_game
