#include "scene/Scene3DModel.h"

#include "scene/ModelCache.h"

namespace vorel_game {

Scene3DModel::Scene3DModel()
    : model(ModelCache::unitCube()), transform(), bounds(ModelCache::unitCubeBounds())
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
