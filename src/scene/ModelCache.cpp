#include "scene/ModelCache.h"

namespace vorel_game {

namespace {

// The unit cube is kept under a name no model file can have.
const std::string unitCubeKey;

} // namespace

ModelCache::~ModelCache() = default;

std::map<std::string, ModelCache::Entry>& ModelCache::entries()
{
    static std::map<std::string, Entry> loaded;
    return loaded;
}

const ModelCache::Entry& ModelCache::entry(const std::string& path)
{
    auto& loaded = entries();
    auto found = loaded.find(path);
    if (found != loaded.end()) {
        return found->second;
    }
    Entry fresh;
    fresh.model = path.empty() ? LoadModelFromMesh(GenMeshCube(1.0f, 1.0f, 1.0f)) : LoadModel(path.c_str());
    fresh.bounds = ModelBounds::of(fresh.model);
    return loaded.emplace(path, fresh).first->second;
}

Model ModelCache::get(const std::string& path)
{
    return entry(path).model;
}

Model ModelCache::unitCube()
{
    return entry(unitCubeKey).model;
}

ModelBounds ModelCache::boundsOf(const std::string& path)
{
    return entry(path).bounds;
}

ModelBounds ModelCache::unitCubeBounds()
{
    return entry(unitCubeKey).bounds;
}

void ModelCache::unloadAll()
{
    for (auto& loaded : entries()) {
        UnloadModel(loaded.second.model);
    }
    entries().clear();
}

std::size_t ModelCache::size()
{
    return entries().size();
}

} // namespace vorel_game
