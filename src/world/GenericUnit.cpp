/*
 * Keeps an id beside a model and stores no transform of its own: both transform accessors go
 * straight to the model, so replacing the model also replaces the placement.
 */
#include "world/GenericUnit.h"

namespace vorel_game {

GenericUnit::GenericUnit() : id(0), model()
{
}

GenericUnit::~GenericUnit() = default;

int GenericUnit::getId() const
{
    return id;
}
void GenericUnit::setId(int value)
{
    id = value;
}
Scene3DModel GenericUnit::getModel() const
{
    return model;
}
void GenericUnit::setModel(const Scene3DModel& value)
{
    model = value;
}
ModelTransform GenericUnit::getTransform() const
{
    return model.getTransform();
}
void GenericUnit::setTransform(const ModelTransform& value)
{
    model.setTransform(value);
}

} // namespace vorel_game
