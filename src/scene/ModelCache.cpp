#include "scene/ModelCache.h"

#include <set>

namespace vorel_game {

namespace {

// The unit cube is kept under a name no model file can have.
const std::string unitCubeKey;

// Maps raylib allocates per material. raylib.h does not name the count (rlgl.h does, as
// MAX_MATERIAL_MAPS), and Material.maps is a bare pointer, so the count lives here.
const int materialMapCount = 12;

} // namespace

ModelCache::~ModelCache() = default;

std::map<std::string, ModelCache::Entry>& ModelCache::entries()
{
    // Never destroyed: the models are released by unloadAll while the window exists, and the
    // cache must still hold whatever is left at exit rather than drop it during static teardown.
    static auto* loaded = new std::map<std::string, Entry>();
    return *loaded;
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
    // UnloadModel leaves material textures alone, so the ones the files brought go here; not
    // raylib's default white texture, which every default material (the cube's too) shares.
    std::set<unsigned int> unloaded{0, unitCube().materials[0].maps[MAP_DIFFUSE].texture.id};
    for (auto& loaded : entries()) {
        const Model& model = loaded.second.model;
        for (int m = 0; m < model.materialCount; m++) {
            for (int map = 0; model.materials[m].maps != nullptr && map < materialMapCount; map++) {
                const Texture2D texture = model.materials[m].maps[map].texture;
                if (unloaded.insert(texture.id).second) {
                    UnloadTexture(texture);
                }
            }
        }
        UnloadModel(model);
    }
    entries().clear();
}

std::size_t ModelCache::size()
{
    return entries().size();
}

} // namespace vorel_game
