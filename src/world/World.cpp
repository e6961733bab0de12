/*
 * Builds and holds the game world: a square grid of sectors, the islands, the sea tiles and two
 * carrier groups. Order matters: generateSectors sets the grid and bounds that the pickers,
 * createSeaTiles and createCarrierGroup read, and the home islands must be added before
 * createCarrierGroup looks them up. Sectors, tiles, carriers and drones take their ids from the
 * one counter nextId, which starts at 1 so that 0 can mean nothing found. addIsland feeds both the
 * island map and the land map, and the carriers are given that same land map.
 */
#include "world/World.h"

#include <string>
#include <utility>

#include "core/Game.h"
#include "world/UnitKind.h"
#include "world/UnitState.h"
#include "world/Weapon.h"

namespace vorel_game {

namespace {

// Sides in world units; 1024 / 256 gives the 4 sub-sectors per side that Sector creates, so these
// two change together with it.
const float sectorSize = 1024.0f;
const float subSectorSize = 256.0f;
// How far a carrier keeps inside the sea's edge. The orbit camera stands at most 7.5 x 3.0 = 22.5
// units from its carrier (the widest zoom) and the carrier's model reaches 0.5 from its centre, so
// 24 keeps the whole model and the camera above sea tiles at every angle and zoom.
const float carrierMargin = 24.0f;
// Raising this without extending droneSecondWeapons would leave the further drones with 0,
// WeaponEmpty, in the second slot.
const int dronesPerKind = 4;
// Second weapon slot of drone 0..3; the first always holds a cannon.
const int droneSecondWeapons[dronesPerKind] = {WeaponMissiles, WeaponDecoys, WeaponEmpty, WeaponEmpBomb};

// One random draw among the ids; 0 (and no draw) when there are none.
int drawOne(const std::vector<int>& ids)
{
    if (ids.empty()) {
        return 0;
    }
    // GetRandomValue includes both ends, so the upper bound has to be size - 1 to stay inside the
    // vector.
    return ids[static_cast<std::size_t>(GetRandomValue(0, static_cast<int>(ids.size()) - 1))];
}

// Middle of a sub-sector in world units, from zero-based indices: sector column 1 and sub-column 2
// give x = 1024 + 512 + 128 = 1664.
Vector2 centreOf(int sectorColumn, int sectorRow, int subColumn, int subRow)
{
    return Vector2{sectorColumn * sectorSize + subColumn * subSectorSize + subSectorSize / 2.0f,
                   sectorRow * sectorSize + subRow * subSectorSize + subSectorSize / 2.0f};
}

std::string teamModelFile(int team, const char* unit)
{
    return "team" + std::to_string(team) + "_" + unit + ".glb";
}

ModelTransform placedAt(Vector3 position, Quaternion rotation)
{
    ModelTransform transform;
    transform.position = position;
    transform.rotation = rotation;
    transform.scale = Vector3{1.0f, 1.0f, 1.0f};
    return transform;
}

// Serves both drone types, which share one interface. getModel returns by value, so the model is
// loaded into a copy and has to be set back to reach the drone.
template <typename Drone>
Drone makeDrone(int id, int secondWeapon, const std::string& modelPath)
{
    Drone drone;
    drone.setId(id);
    drone.setState(UnitStateLanded);
    drone.setWeaponSlot1(WeaponCannon);
    drone.setWeaponSlot2(secondWeapon);
    Scene3DModel model = drone.getModel();
    model.load(modelPath);
    drone.setModel(model);
    return drone;
}

} // namespace

World::World(std::shared_ptr<Game> game)
    : game(std::move(game)),
      islands(),
      land(std::make_shared<LandMap>()),
      selectedIslandId(0),
      sectors(),
      team1Group(),
      team2Group(),
      seaTiles(),
      playerTeam(1),
      controlledUnitKind(UnitKindNone),
      controlledUnitId(0),
      nextId(1),
      sectorColumnMin(0),
      sectorColumnMax(0),
      sectorRowMin(0),
      sectorRowMax(0),
      worldMinX(0.0f),
      worldMinY(0.0f),
      worldMaxX(0.0f),
      worldMaxY(0.0f)
{
    // Plain game would name the constructor's parameter, which the initialiser list has moved from
    // and left null; this->game is the member.
    team1Group = std::make_unique<CarrierGroup>(this->game);
    team2Group = std::make_unique<CarrierGroup>(this->game);
}

World::~World()
{
    // Views rebuild their scenes from the next world before drawing again, so nothing can draw
    // these any more.
    for (const Model& model : islandModels) {
        UnloadModel(model);
    }
    for (const Texture2D& texture : islandTextures) {
        UnloadTexture(texture);
    }
}

// Highest column and row index, not the number of cells: 4 means 5 x 5 = 25 sectors, 8 means 81
// and 12 means 169.
int World::gridSize(int worldSize)
{
    switch (worldSize) {
    case 1: return 8;
    case 2: return 12;
    default: return 4;
    }
}

// Replaces the grid while nextId runs on, so a second call gives the sectors new ids and sector
// ids stored earlier, as in islands, no longer match.
void World::generateSectors(int worldSize)
{
    sectors.clear();
    const int n = gridSize(worldSize);
    sectorColumnMin = 0;
    sectorRowMin = 0;
    sectorColumnMax = n;
    sectorRowMax = n;
    sectors.reserve(static_cast<std::size_t>((n + 1) * (n + 1)));
    for (int row = 0; row <= n; row++) {
        for (int column = 0; column <= n; column++) {
            Sector sector;
            sector.setId(nextId++);
            sector.setColumn(column);
            sector.setRow(row);
            sectors.push_back(sector);
        }
    }
    // The highest index is itself a sector, so the far edge lies one sector beyond it: (4 + 1) *
    // 1024 = 5120 for the smallest world.
    worldMinX = sectorColumnMin * sectorSize;
    worldMinY = sectorRowMin * sectorSize;
    worldMaxX = (sectorColumnMax + 1) * sectorSize;
    worldMaxY = (sectorRowMax + 1) * sectorSize;
}

std::vector<Sector> World::getSectors() const
{
    return sectors;
}

// An id that is already present keeps its first island, and the land map gets no second entry. The
// position is read once, here, so the island's model and terrain must be set before the call.
void World::addIsland(unsigned int id, const IslandDefinition& island)
{
    if (islands.emplace(id, island).second) {
        const Vector3 position = island.getPosition();
        land->add(static_cast<int>(id), Vector2{position.x, position.z}, island.getTerrain());
    }
}

// Gives a copy, so changing it does not reach the stored island. An unknown id gives a default
// island, whose team and sector are 0.
IslandDefinition World::getIsland(unsigned int id) const
{
    const auto found = islands.find(id);
    return found == islands.end() ? IslandDefinition() : found->second;
}

std::map<unsigned int, IslandDefinition> World::getIslands() const
{
    return islands;
}

// The map is ordered by id, so the lowest id wins if several islands carry the team.
int World::findHomeIsland(int team) const
{
    for (const auto& island : islands) {
        if (island.second.getTeam() == team) {
            return static_cast<int>(island.first);
        }
    }
    return 0;
}

int World::getSelectedIsland() const
{
    return selectedIslandId;
}
void World::setSelectedIsland(int islandId)
{
    selectedIslandId = islandId;
}

// The world owns both handles from here on and unloads them in its destructor: the caller must
// neither unload them nor hand over the same pair twice.
void World::adoptIslandGraphics(Texture2D texture, Model model)
{
    islandTextures.push_back(texture);
    islandModels.push_back(model);
}

// The live map is shared, not copied: holders see islands added later but cannot change it through
// this pointer.
std::shared_ptr<const LandMap> World::getLand() const
{
    return land;
}

// Opposite corners of the grid, the same two that pickIslandSector leaves out: for n = 4, team 1
// has column 0, row 4 and team 2 has column 4, row 0. The world size must be the one given to
// generateSectors, or the corner is missed.
int World::getHomeSector(int worldSize, int team) const
{
    const int n = gridSize(worldSize);
    switch (team) {
    case 1: return getSectorIdAt(0, n);
    case 2: return getSectorIdAt(n, 0);
    default: return 0;
    }
}

// The pointer leads into the sectors vector and dangles once generateSectors refills it, so it
// must not be kept.
const Sector* World::findSector(int sectorId) const
{
    for (const Sector& sector : sectors) {
        if (sector.getId() == sectorId) {
            return &sector;
        }
    }
    return nullptr;
}

int World::getSectorIdAt(int column, int row) const
{
    for (const Sector& sector : sectors) {
        if (sector.getColumn() == column && sector.getRow() == row) {
            return sector.getId();
        }
    }
    return 0;
}

// The ids are local to the sector (1..16) and mean nothing without it.
std::vector<int> World::freeSubSectors(const Sector& sector) const
{
    std::vector<int> free;
    for (const SubSector& subSector : sector.getSubSectors()) {
        if (subSector.getIslandId() == 0) {
            free.push_back(subSector.getId());
        }
    }
    return free;
}

int World::drawFreeSubSector(const Sector& sector) const
{
    return drawOne(freeSubSectors(sector));
}

// Tests just the centre of each free sub-sector, so a shore may still reach into the one drawn.
// Islands must be on the land map first; 0 means that no free centre is at sea.
int World::drawSeaSubSector(const Sector& sector) const
{
    std::vector<int> atSea;
    for (int id : freeSubSectors(sector)) {
        if (!land->isLand(centreOf(sector.getColumn(), sector.getRow(), sector.getSubSector(id).getColumn(),
                                   sector.getSubSector(id).getRow()))) {
            atSea.push_back(id);
        }
    }
    return drawOne(atSea);
}

int World::pickIslandSector(int worldSize) const
{
    // The grid is stored row by row, so walking the vector visits (column, row) in the order of
    // a row-outer, column-inner scan of the side that the world size gives.
    const int side = gridSize(worldSize) + 1;
    std::vector<int> candidates;
    for (const Sector& sector : sectors) {
        const int column = sector.getColumn();
        const int row = sector.getRow();
        // The home corners stay free for the two sides.
        const bool homeCorner = (column == 0 && row == side - 1) || (column == side - 1 && row == 0);
        // The draw serves as the test for a free sub-sector and uses up a random value each time.
        // It comes last so that home corners use none; swapping it for a plain check, or moving
        // it, would shift every later random result. With 25 sectors that all have free cells this
        // makes 23 draws, plus one for the choice below.
        if (column < side && row < side && !homeCorner && drawFreeSubSector(sector) != 0) {
            candidates.push_back(sector.getId());
        }
    }
    if (candidates.empty()) {
        return 0;
    }
    return candidates[static_cast<std::size_t>(GetRandomValue(0, static_cast<int>(candidates.size()) - 1))];
}

int World::pickFreeSubSector(int sectorId) const
{
    const Sector* sector = findSector(sectorId);
    return sector == nullptr ? 0 : drawFreeSubSector(*sector);
}

// Unknown ids are not reported: an unknown sector gives (128, 128), and an unknown sub-sector
// gives the centre of the first one in its sector.
Vector2 World::getSubSectorCentre(int sectorId, int subSectorId) const
{
    return centreOf(getSectorColumn(sectorId), getSectorRow(sectorId), getSubSectorColumn(sectorId, subSectorId),
                    getSubSectorRow(sectorId, subSectorId));
}

// The 0 for an unknown sector is also a real column, so callers that must tell them apart need
// findSector.
int World::getSectorColumn(int sectorId) const
{
    const Sector* sector = findSector(sectorId);
    return sector == nullptr ? 0 : sector->getColumn();
}

int World::getSectorRow(int sectorId) const
{
    const Sector* sector = findSector(sectorId);
    return sector == nullptr ? 0 : sector->getRow();
}

int World::getSubSectorColumn(int sectorId, int subSectorId) const
{
    const Sector* sector = findSector(sectorId);
    return sector == nullptr ? 0 : sector->getSubSector(subSectorId).getColumn();
}

int World::getSubSectorRow(int sectorId, int subSectorId) const
{
    const Sector* sector = findSector(sectorId);
    return sector == nullptr ? 0 : sector->getSubSector(subSectorId).getRow();
}

int World::getSectorColumns() const
{
    // Both bounds are inclusive, hence the + 1: columns 0 to 4 make 5.
    return sectorColumnMax - sectorColumnMin + 1;
}
int World::getSectorRows() const
{
    return sectorRowMax - sectorRowMin + 1;
}
Vector2 World::getWorldMin() const
{
    return Vector2{worldMinX, worldMinY};
}
Vector2 World::getWorldMax() const
{
    return Vector2{worldMaxX, worldMaxY};
}

void World::createSeaTiles()
{
    seaTiles.clear();
    // 16 is the 4 x 4 sub-sectors of a sector, so 25 sectors give 400 tiles.
    seaTiles.reserve(sectors.size() * 16);
    // Every tile shares the one sea model (read once per process).
    Scene3DModel sea;
    sea.load(game->meshPath("sea.glb"));
    for (const Sector& sector : sectors) {
        for (const SubSector& subSector : sector.getSubSectors()) {
            const Vector2 centre =
                centreOf(sector.getColumn(), sector.getRow(), subSector.getColumn(), subSector.getRow());
            // The plane's y becomes the z axis of the scene, with the height between them.
            sea.setTransform(
                placedAt(Vector3{centre.x, LandMap::seaLevel, centre.y}, Quaternion{0.0f, 0.0f, 0.0f, 0.0f}));
            GenericUnit tile;
            tile.setId(nextId++);
            tile.setModel(sea);
            seaTiles.push_back(tile);
        }
    }
}

std::vector<GenericUnit> World::getSeaTiles() const
{
    return seaTiles;
}

// Sets up one side: the carrier at sea in its home island's sector, then its drones. Other team
// numbers are turned away first, because getCarrierGroup would take them for team 2.
void World::createCarrierGroup(int team)
{
    if (team != 1 && team != 2) {
        return;
    }
    CarrierUnit carrier;
    carrier.setId(nextId++);
    carrier.setState(UnitStateLaunched);

    const int home = findHomeIsland(team);
    if (team == game->getTeam()) {
        selectedIslandId = home;
    }
    // One draw, as for any sub-sector, so the random sequence after the carriers stays in step;
    // leaving out the sub-sectors whose centre is land keeps the carrier off its home island.
    const int sectorId = getIsland(static_cast<unsigned int>(home)).getSectorId();
    const Sector* sector = findSector(sectorId);
    // If no sector matches, no random value is drawn and the start falls back to (128, 128).
    const Vector2 start = getSubSectorCentre(sectorId, sector == nullptr ? 0 : drawSeaSubSector(*sector));
    carrier.setAutoTarget(start);
    // The bounds come from generateSectors; in the smallest world the area runs from 24 to 5120 -
    // 24 = 5096 on both axes.
    carrier.setSailingArea(Vector2{worldMinX + carrierMargin, worldMinY + carrierMargin},
                           Vector2{worldMaxX - carrierMargin, worldMaxY - carrierMargin});
    carrier.setLand(land);

    // Team 2 starts turned half round, facing team 1 across the world.
    const Quaternion heading =
        team == 1 ? Quaternion{0.0f, 0.0f, 0.0f, 1.0f} : Quaternion{-0.0f, 1.0f, -0.0f, -4.371139e-8f};
    CarrierGroup* group = getCarrierGroup(team);
    group->setTeam(team);
    Scene3DModel model = carrier.getModel();
    model.load(game->meshPath(teamModelFile(team, "carrier_only")));
    model.setTransform(placedAt(Vector3{start.x, 0.0f, start.y}, heading));
    carrier.setModel(model);
    group->setCarrier(carrier);

    const std::string airDroneModel = game->meshPath(teamModelFile(team, "air_drone"));
    // Air drones are numbered before ground drones, so one side takes 9 ids in a row: the carrier,
    // then 4 and 4.
    for (int i = 0; i < dronesPerKind; i++) {
        group->addAirDrone(makeDrone<AirDroneUnit>(nextId++, droneSecondWeapons[i], airDroneModel));
    }
    const std::string gndDroneModel = game->meshPath(teamModelFile(team, "gnd_drone"));
    for (int i = 0; i < dronesPerKind; i++) {
        group->addGndDrone(makeDrone<GndDroneUnit>(nextId++, droneSecondWeapons[i], gndDroneModel));
    }
}

// Any number but 1 gives team 2's group. The world keeps ownership, so the pointer is valid only
// as long as the world is.
CarrierGroup* World::getCarrierGroup(int team) const
{
    return team == 1 ? team1Group.get() : team2Group.get();
}

void World::setCarrier(int team, const CarrierUnit& carrier)
{
    getCarrierGroup(team)->setCarrier(carrier);
}

int World::getPlayerTeam() const
{
    return playerTeam;
}
void World::setPlayerTeam(int value)
{
    playerTeam = value;
}
int World::getControlledUnitKind() const
{
    return controlledUnitKind;
}
// Kind and id together name the controlled unit but are set by separate calls; change both, or
// they describe different units.
void World::setControlledUnitKind(int value)
{
    controlledUnitKind = value;
}
int World::getControlledUnitId() const
{
    return controlledUnitId;
}
void World::setControlledUnitId(int value)
{
    controlledUnitId = value;
}

// Advances the two carrier groups, team 1 before team 2; sectors and sea tiles have no step of
// their own here.
void World::update()
{
    team1Group->update();
    team2Group->update();
}

} // namespace vorel_game
