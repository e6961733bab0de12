#pragma once

#include <string>

#include "raylib.h"
#include "scene/ModelBounds.h"
#include "scene/ModelTransform.h"

namespace vorel_game {

// A raylib model and the transform it is drawn at; every island, sea tile, carrier and drone
// record embeds one. Copies share the GPU data of the model: the record never unloads it.
// Models loaded from files and the default cube belong to ModelCache; generated island models
// belong to the World that made them.
class Scene3DModel {
public:
    // The shared unit cube with an all-zero transform (drawn at zero size until scaled).
    Scene3DModel();
    virtual ~Scene3DModel();

    // Takes the file's model from ModelCache (read once per process); the transform stays.
    void load(const std::string& path);

    Model getModel() const;
    // Measures the new model's bounds once, here, so that drawing never has to.
    void setModel(Model value);
    // setModel for a generated model that only this record's bounds ever read on the CPU: once
    // measured, its meshes' vertex arrays are freed (the GPU has its copy) and their pointers
    // nulled in the model's mesh records, which every copy of the model shares, so that
    // UnloadModel frees nothing twice.
    void setModelReleasingVertexArrays(Model value);

    ModelTransform getTransform() const;
    void setTransform(const ModelTransform& value);

    ModelBounds getBounds() const;

private:
    Model model;
    ModelTransform transform;
    ModelBounds bounds;
};

} // namespace vorel_game
