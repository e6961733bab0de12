#pragma once

#include <map>
#include <vector>

#include "raylib.h"
#include "scene/ModelBounds.h"
#include "scene/ModelGrid.h"
#include "scene/ModelTransform.h"
#include "scene/Scene3DModel.h"

namespace vorel_game {

// A camera and models registered by id, drawn together in one 3D pass into the active target.
// The registry holds copies: owners push new transforms or re-register after clearModels.
class Scene3D {
public:
    Scene3D();
    virtual ~Scene3D();

    Camera3D getCamera() const;
    void setCamera(const Camera3D& value);
    void setCameraPosition(Vector3 position);

    void clearModels();
    // Keeps the model registered first when the id is already taken.
    void addModel(unsigned int id, const Scene3DModel& model);
    // The transform of a registered model; an all-zero transform for an unknown id.
    ModelTransform getModelTransform(unsigned int id) const;
    // No effect for an unknown id.
    void setModelTransform(unsigned int id, const ModelTransform& transform);

    // 0 follows nothing.
    void setFollowedModel(int id);
    // Points the camera at the followed model's position, if it is registered.
    void followModel();

    // Draws every registered model in ascending id order. Models whose bounds lie wholly outside
    // the camera's view are skipped (the scene always draws into the square canvas, aspect 1).
    void draw() const;
    // Culling is on by default; off draws every model, for comparing pictures.
    void setCulling(bool enabled);
    // Whether draw would draw the registered model now (false for an unknown id).
    bool isInView(unsigned int id) const;
    // The ids of the models draw would draw now, in the order it draws them. Only the models
    // whose centres lie near the camera's view are tested, found in a grid over the ground.
    std::vector<unsigned int> modelsInView() const;

private:
    using Registered = std::map<unsigned int, Scene3DModel>::value_type;

    std::vector<const Registered*> registeredInView() const;
    // Whether culling leaves this model out of a view.
    bool culls(const Scene3DModel& model, const Matrix& view) const;
    bool isOutsideView(const ModelBounds& bounds, const ModelTransform& transform, const Matrix& rotation,
                       const Matrix& view) const;
    // The ground rectangle holding every centre the cull test could keep; false when the view
    // has no sound basis to measure it by (then every model is tested).
    bool viewFootprint(const Matrix& view, float* minX, float* minZ, float* maxX, float* maxZ) const;
    void buildGrid() const;

    Camera3D camera;
    std::map<unsigned int, Scene3DModel> models;
    int followedModel;
    bool culling;
    // Built at the first draw after models come or go; moved models move in it.
    mutable ModelGrid grid;
    mutable bool gridStale;
};

} // namespace vorel_game
