/*
 * Holds one island's record and works out its map point on demand. The point is not stored: it
 * comes from the model's transform and the terrain's offset, so both must be set before
 * getPosition is meaningful. Copies share one terrain through the pointer, and a copied texture is
 * a handle to the same GPU object.
 */
#include "world/IslandDefinition.h"

#include <utility>

#include "raymath.h"

namespace vorel_game {

IslandDefinition::IslandDefinition()
    : id(0),
      texture{},
      team(0),
      sectorId(0),
      subSectorId(0),
      islandKind(1),
      name(),
      model(),
      terrain()
{
}

IslandDefinition::~IslandDefinition() = default;

int IslandDefinition::getId() const
{
    return id;
}
void IslandDefinition::setId(int value)
{
    id = value;
}
Texture2D IslandDefinition::getTexture() const
{
    return texture;
}
void IslandDefinition::setTexture(Texture2D value)
{
    texture = value;
}
int IslandDefinition::getTeam() const
{
    return team;
}
void IslandDefinition::setTeam(int value)
{
    team = value;
}
int IslandDefinition::getSectorId() const
{
    return sectorId;
}
void IslandDefinition::setSectorId(int value)
{
    sectorId = value;
}
int IslandDefinition::getSubSectorId() const
{
    return subSectorId;
}
void IslandDefinition::setSubSectorId(int value)
{
    subSectorId = value;
}
int IslandDefinition::getIslandKind() const
{
    return islandKind;
}
void IslandDefinition::setIslandKind(int value)
{
    islandKind = value;
}
std::string IslandDefinition::getName() const
{
    return name;
}
void IslandDefinition::setName(const std::string& value)
{
    name = value;
}
Scene3DModel IslandDefinition::getModel() const
{
    return model;
}
void IslandDefinition::setModel(const Scene3DModel& value)
{
    model = value;
}

std::shared_ptr<const IslandTerrain> IslandDefinition::getTerrain() const
{
    return terrain;
}
void IslandDefinition::setTerrain(std::shared_ptr<const IslandTerrain> value)
{
    terrain = std::move(value);
}

Vector3 IslandDefinition::getPosition() const
{
    // A medium island with 128 samples spaced 1 apart has an offset of 127 * 0.5 = 63.5, so a
    // model at x = 191.5 gives the map point x = 128.
    const Vector3 position = model.getTransform().position;
    return terrain == nullptr ? position : Vector3Subtract(position, terrain->getModelOffset());
}

} // namespace vorel_game
