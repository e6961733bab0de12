#pragma once

#include <map>
#include <string>

#include "raylib.h"
#include "scene/ModelBounds.h"

namespace vorel_game {

// Every model file is read once per process and shared by all records that use it (thousands
// of sea tiles share one sea model), and so is the default unit cube. The models stay loaded
// until Game::shutdown calls unloadAll, while the window still exists.
class ModelCache {
public:
    virtual ~ModelCache();

    // The model of the file, loaded on first use; a missing file gives raylib's fallback cube.
    static Model get(const std::string& path);
    // The one 1x1x1 cube that default model records carry.
    static Model unitCube();
    // Bounds of a model obtained from this cache (measured once, when it was loaded).
    static ModelBounds boundsOf(const std::string& path);
    static ModelBounds unitCubeBounds();

    static void unloadAll();
    static std::size_t size();

private:
    struct Entry {
        Model model;
        ModelBounds bounds;
    };
    static std::map<std::string, Entry>& entries();
    static const Entry& entry(const std::string& path);
};

} // namespace vorel_game
