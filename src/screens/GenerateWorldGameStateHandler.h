#pragma once

#include <array>
#include <memory>
#include <string>

#include "raylib.h"

namespace vorel_game {

class Game;
class IslandDefinition;
class World;

// The GenerateWorld screen: makes a fresh world on entry, then runs one generation step per
// frame under the word "Generate" and an island counter, and enters the in-game screen when done.
// Steps: 1, 2 home islands; 3 the further islands, then the sector map file; 4 sea tiles;
// 5, 6 the carrier groups; 7 the player focus; 8 done.
class GenerateWorldGameStateHandler {
public:
    explicit GenerateWorldGameStateHandler(std::shared_ptr<Game> game);
    virtual ~GenerateWorldGameStateHandler();
    GenerateWorldGameStateHandler(const GenerateWorldGameStateHandler&) = delete;
    GenerateWorldGameStateHandler& operator=(const GenerateWorldGameStateHandler&) = delete;

    void onEnter();
    void onExit();
    void update();
    void draw();

    // The generation steps, each on the game's current world.
    void makeHomeIsland(int team);
    void makeIsland();
    void drawIslandOnMap(const IslandDefinition& island);
    void focusPlayer();

    int getGenerationStep() const;
    int getIslandCount() const;
    int getIslandTarget() const;
    bool isDone() const;
    // "islands made/islands to make", e.g. "05/16".
    std::string getCounterText() const;
    // Names are handed out in pool order, restarting with every new world.
    std::string nextIslandName();

    static const int islandNameCount = 92;

private:
    static const int ticksApart = 3;

    // The step's tick, with its pitch rising as the islands are made.
    void tick();
    // A new island of that kind with the next id, its height image made and written to disk.
    IslandDefinition createIsland(int islandKind);
    // Places the island in a free sub-sector of the sector, names it and builds its model.
    void placeIsland(World& world, IslandDefinition& island, int sectorId, int team);
    void storeIsland(World& world, const IslandDefinition& island);
    void exportSectorMap();

    std::shared_ptr<Game> game;
    Color backgroundColor;
    Color titleColor;
    Color counterColor;
    bool done;
    int worldSize;
    int islandTarget;
    int islandCount;
    int generationStep;
    Image sectorMap;
    int nameIndex;
    int framesSinceTick;
    static const std::array<const char*, islandNameCount> islandNames;
};

} // namespace vorel_game
