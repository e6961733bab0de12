#pragma once

#include "scene/ModelTransform.h"
#include "scene/Scene3DModel.h"

namespace vorel_game {

// A unit with nothing but an id and a model: the sea tiles.
class GenericUnit {
public:
    GenericUnit();
    virtual ~GenericUnit();

    int getId() const;
    void setId(int value);
    Scene3DModel getModel() const;
    void setModel(const Scene3DModel& value);
    ModelTransform getTransform() const;
    void setTransform(const ModelTransform& value);

private:
    int id;
    Scene3DModel model;
};

} // namespace vorel_game
