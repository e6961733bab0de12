#pragma once

#include <map>
#include <memory>
#include <vector>

#include "raylib.h"
#include "world/CarrierGroup.h"
#include "world/CarrierUnit.h"
#include "world/GenericUnit.h"
#include "world/IslandDefinition.h"
#include "world/LandMap.h"
#include "world/Sector.h"

namespace vorel_game {

class Game;

// The state of one game: the sector grid, the islands, the sea tiles and both carrier groups.
// Created empty by Game::createWorld, filled by the generation screen, advanced once per frame
// by the in-game screen. Every getter returns a copy. World units: a sector is 1024 square,
// a sub-sector 256; a plane point (x, y) is the 3D point (x, height, y).
//
// The world owns the island textures and height-map models generated for it and releases them
// when it is destroyed (replaced by the next new game), so records copied from it must not be
// drawn after that: views rebuild their scenes from the current world.
class World {
public:
    explicit World(std::shared_ptr<Game> game);
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // (Re)builds the grid of N+1 by N+1 sectors, N = 4, 8, 12 for size 0, 1, 2 (4 otherwise);
    // sector ids come from the id counter, row by row.
    void generateSectors(int worldSize);
    std::vector<Sector> getSectors() const;

    // Keeps an existing entry with that id unchanged. A new island with ground joins the land.
    void addIsland(unsigned int id, const IslandDefinition& island);
    // A default island (id 0, kind 1, no name) when there is none with that id.
    IslandDefinition getIsland(unsigned int id) const;
    std::map<unsigned int, IslandDefinition> getIslands() const;
    // Lowest island id of that team; 0 when there is none.
    int findHomeIsland(int team) const;
    int getSelectedIsland() const;
    void setSelectedIsland(int islandId);
    // The world takes the island's generated texture and model and unloads them when destroyed.
    void adoptIslandGraphics(Texture2D texture, Model model);
    // Land and sea of every island added so far; carriers keep it to run aground on.
    std::shared_ptr<const LandMap> getLand() const;

    // Team 1: column 0, row N; team 2: column N, row 0; other teams: 0.
    int getHomeSector(int worldSize, int team) const;
    // 0 when no sector lies there.
    int getSectorIdAt(int column, int row) const;
    // A random sector that has a free sub-sector, never a home corner; 0 when there is none.
    int pickIslandSector(int worldSize) const;
    // A random free sub-sector of the sector; 0 for an unknown sector or when none is free.
    int pickFreeSubSector(int sectorId) const;
    Vector2 getSubSectorCentre(int sectorId, int subSectorId) const;
    // 0 for an unknown sector.
    int getSectorColumn(int sectorId) const;
    int getSectorRow(int sectorId) const;
    // 0 when the sub-sector is not in the sector.
    int getSubSectorColumn(int sectorId, int subSectorId) const;
    int getSubSectorRow(int sectorId, int subSectorId) const;
    int getSectorColumns() const;
    int getSectorRows() const;
    Vector2 getWorldMin() const;
    Vector2 getWorldMax() const;

    // One sea tile per sub-sector, all sharing the one sea model.
    void createSeaTiles();
    std::vector<GenericUnit> getSeaTiles() const;

    // The carrier and the four air and four ground drones of team 1 or 2, at its home island; the
    // carrier is kept a margin inside the world's rectangle and off land. It starts at the centre
    // of a sub-sector of its home island's sector, drawn among those whose centre is at sea.
    void createCarrierGroup(int team);
    // Team 1's group for 1, team 2's for any other value; never null. The world keeps ownership.
    CarrierGroup* getCarrierGroup(int team) const;
    void setCarrier(int team, const CarrierUnit& carrier);

    int getPlayerTeam() const;
    void setPlayerTeam(int value);
    int getControlledUnitKind() const;
    void setControlledUnitKind(int value);
    int getControlledUnitId() const;
    void setControlledUnitId(int value);

    // Per-frame advance: team 1's group, then team 2's.
    void update();

private:
    const Sector* findSector(int sectorId) const;
    // Draws one of the sector's free sub-sectors (one random draw when any is free).
    int drawFreeSubSector(const Sector& sector) const;
    // The same among the free ones whose centre is at sea.
    int drawSeaSubSector(const Sector& sector) const;
    std::vector<int> freeSubSectors(const Sector& sector) const;
    static int gridSize(int worldSize);

    std::shared_ptr<Game> game;
    std::map<unsigned int, IslandDefinition> islands;
    std::shared_ptr<LandMap> land;
    int selectedIslandId;
    std::vector<Sector> sectors;
    std::unique_ptr<CarrierGroup> team1Group;
    std::unique_ptr<CarrierGroup> team2Group;
    std::vector<GenericUnit> seaTiles;
    int playerTeam;
    int controlledUnitKind;
    int controlledUnitId;
    int nextId;
    int sectorColumnMin;
    int sectorColumnMax;
    int sectorRowMin;
    int sectorRowMax;
    float worldMinX;
    float worldMinY;
    float worldMaxX;
    float worldMaxY;
    std::vector<Texture2D> islandTextures;
    std::vector<Model> islandModels;
};

} // namespace vorel_game
