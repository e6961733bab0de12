#pragma once

#include <memory>
#include <string>

#include "raylib.h"
#include "scene/Scene3DModel.h"
#include "world/IslandTerrain.h"

namespace vorel_game {

// An island of the world: where it lies, whose home it is, its name, its height image, its
// height-map model and its ground. A plain value; the GPU data it refers to is owned by the World that made it.
class IslandDefinition {
public:
    IslandDefinition();
    virtual ~IslandDefinition();

    int getId() const;
    void setId(int value);
    // The height image on the GPU; all zero until one is generated.
    Texture2D getTexture() const;
    void setTexture(Texture2D value);
    // 1 or 2 for a home island, 0 for nobody's.
    int getTeam() const;
    void setTeam(int value);
    int getSectorId() const;
    void setSectorId(int value);
    int getSubSectorId() const;
    void setSubSectorId(int value);
    // 0 small, 1 medium, 2 large.
    int getIslandKind() const;
    void setIslandKind(int value);
    std::string getName() const;
    void setName(const std::string& value);
    Scene3DModel getModel() const;
    void setModel(const Scene3DModel& value);
    // The island's ground, shared by every copy; null for an island made without an image.
    std::shared_ptr<const IslandTerrain> getTerrain() const;
    void setTerrain(std::shared_ptr<const IslandTerrain> value);
    // The island's map point, (x, height, y) of the world plane: the model's position less the
    // terrain's model offset, so the centre of the footprint (the model's position without terrain).
    Vector3 getPosition() const;

private:
    int id;
    Texture2D texture;
    int team;
    int sectorId;
    int subSectorId;
    int islandKind;
    std::string name;
    Scene3DModel model;
    std::shared_ptr<const IslandTerrain> terrain;
};

} // namespace vorel_game
