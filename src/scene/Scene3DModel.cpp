/*
 * Ties a raylib model to its transform and its bounds. Both ways of replacing the model set the
 * bounds in the same call, load by asking ModelCache and setModel by measuring, so the two stay
 * matched; the transform is set apart and survives either change.
 */
#include "scene/Scene3DModel.h"

#include <cstdlib>

#include "scene/ModelCache.h"

namespace vorel_game {

Scene3DModel::Scene3DModel() : model(ModelCache::unitCube()), transform(), bounds(ModelCache::unitCubeBounds())
{
}

Scene3DModel::~Scene3DModel() = default;

void Scene3DModel::load(const std::string& path)
{
    model = ModelCache::get(path);
    bounds = ModelCache::boundsOf(path);
}

Model Scene3DModel::getModel() const
{
    return model;
}

void Scene3DModel::setModel(Model value)
{
    model = value;
    bounds = ModelBounds::of(model);
}

void Scene3DModel::setModelReleasingVertexArrays(Model value)
{
    // Must run before the loop, because measuring the bounds reads the vertex arrays freed below.
    setModel(value);
    for (int m = 0; m < value.meshCount; m++) {
        Mesh& mesh = value.meshes[m];
        // Drawing an indexed mesh needs its index array, so that one stays.
        RL_FREE(mesh.vertices);
        RL_FREE(mesh.texcoords);
        RL_FREE(mesh.normals);
        mesh.vertices = nullptr;
        mesh.texcoords = nullptr;
        mesh.normals = nullptr;
    }
}

ModelTransform Scene3DModel::getTransform() const
{
    return transform;
}

void Scene3DModel::setTransform(const ModelTransform& value)
{
    transform = value;
}

ModelBounds Scene3DModel::getBounds() const
{
    return bounds;
}

} // namespace vorel_game
