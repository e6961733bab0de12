/*
 * Builds a new world a step at a time, so that the screen can be drawn between steps. onEnter
 * creates the world, seeds rand, sets the island target for the world size and starts at step 1;
 * update then runs one step per call. An island passes through createIsland, placeIsland,
 * storeIsland and drawIslandOnMap in that order, since the later ones read what the earlier ones
 * filled in. sectorMap gathers the islands' pixels and goes to disk once the target is reached.
 */
#include "screens/GenerateWorldGameStateHandler.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "core/Game.h"
#include "core/GameAudio.h"
#include "core/GameState.h"
#include "core/LaunchOptions.h"
#include "scene/Scene3DModel.h"
#include "world/GraphicsUtility.h"
#include "world/IslandDefinition.h"
#include "world/IslandTerrain.h"
#include "world/UnitKind.h"
#include "world/World.h"

namespace vorel_game {

namespace {

const int pathBufferSize = 1024;
// Each sector takes a block of 4 by 4 pixels on the map image, so the sides 20, 36 and 52 set in
// onEnter hold 5, 9 and 13 sectors.
const int subSectorsPerSide = 4;
const Color nobodysIslandColor{0, 228, 48, 255};
const Color team1IslandColor{0, 121, 241, 255};
const Color team2IslandColor{255, 161, 0, 255};
const Color otherIslandColor{255, 255, 255, 255};

Color islandColor(int team)
{
    switch (team) {
    case 0: return nobodysIslandColor;
    case 1: return team1IslandColor;
    case 2: return team2IslandColor;
    default: return otherIslandColor;
    }
}

} // namespace

// Names are not unique, so tell islands apart by id: "Hastel" stands at index 0 and again at 17,
// "Trilza" at 1 and 22, all within reach of a 32-island world.
const std::array<const char*, GenerateWorldGameStateHandler::islandNameCount>
    GenerateWorldGameStateHandler::islandNames{
        "Hastel",   "Trilza", "Sharo",   "Trulsel", "Uses",     "Uleh",     "Fis",     "Trothi", "Yethun", "Ilsir",
        "Joista",   "Vil",    "Dalon",   "Flor",    "Cesnino",  "Yuunt",    "Wel",     "Hastel", "Set",    "Tikelou",
        "Ulu",      "Sic",    "Trilza",  "Nati",    "Dadho",    "Succom",   "Uuruh",   "Menduc", "Shol",   "Casa",
        "Floncith", "Asnah",  "Wet",     "Nent",    "Yal",      "Scukumio", "Fois",    "Tres",   "Sheoc",  "Usar",
        "Scath",    "Uroh",   "Agol",    "Uulsi",   "Dunto",    "Kode",     "Crasnuh", "Chymus", "Adho",   "Uccath",
        "Jasha",    "Dir",    "Vim",     "Eva",     "Gomicuth", "Antur",    "Soth",    "Antind", "Scol",   "Chondre",
        "Ote",      "Tas",    "Brut",    "Craf",    "Trim",     "Zuhpo",    "Funt",    "Sceffe", "Vukol",  "Oti",
        "Rodha",    "Ussa",   "Kurruth", "Luccet",  "Flomor",   "Cris",     "Posi",    "Mun",    "Doilse", "Ilzon",
        "Jollac",   "Teccu",  "Eleth",   "Chastoh", "Calut",    "Eldor",    "Chituc",  "Jithe",  "Ani",    "",
        "",         ""};

GenerateWorldGameStateHandler::GenerateWorldGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      backgroundColor{32, 32, 32, 255},
      titleColor{205, 127, 50, 255},
      counterColor{227, 207, 87, 255},
      done(false),
      worldSize(0),
      islandTarget(0),
      islandCount(0),
      generationStep(0),
      sectorMap{},
      nameIndex(0),
      framesSinceTick(0)
{
}

GenerateWorldGameStateHandler::~GenerateWorldGameStateHandler()
{
    // sectorMap starts zeroed, so if the screen was never entered this frees a null pointer, which
    // does nothing.
    UnloadImage(sectorMap);
}

void GenerateWorldGameStateHandler::onEnter()
{
    ShowCursor();
    done = false;
    game->createWorld();
    worldSize = game->getWorldSize();
    // Everything the world draws, islands to carriers, follows from the seed and the size; the side
    // and the difficulty draw nothing, so a seed and a size name one world. Said where a player
    // (or the page, which reads the game's output) can find it.
    const unsigned int seed = game->chooseWorldSeed();
    // Comes before generateSectors and the steps, so that what they take from rand starts at the
    // seed; another rand call in between would shift the sequence.
    std::srand(seed);
    std::printf("world seed %u size %s\n", seed, LaunchOptions::sizeName(worldSize));
    std::fflush(stdout);
    int mapSide = 20;
    switch (worldSize) {
    case 1:
        islandTarget = 24;
        mapSide = 36;
        break;
    case 2:
        islandTarget = 32;
        mapSide = 52;
        break;
    default:
        islandTarget = 16;
        mapSide = 20;
        break;
    }
    // The map of an earlier visit has been written already.
    UnloadImage(sectorMap);
    sectorMap = GenImageColor(mapSide, mapSide, BLACK);
    islandCount = 0;
    nameIndex = 0;
    // Starts at the limit so that the first step already ticks instead of waiting for the third.
    framesSinceTick = ticksApart;
    game->getWorld().lock()->generateSectors(worldSize);
    generationStep = 1;
}

void GenerateWorldGameStateHandler::onExit()
{
    HideCursor();
}

void GenerateWorldGameStateHandler::update()
{
    // Step 8 sets done, so the change of state waits for the next update. With 16 islands the
    // steps take 22 updates, and the 23rd enters the game.
    if (done) {
        game->changeState(GameStateIngame);
        return;
    }
    switch (generationStep) {
    case 1:
    case 2:
        // The step number doubles as the team number here; steps 5 and 6 subtract 4 to get teams 1
        // and 2 again.
        makeHomeIsland(generationStep);
        // Raised after the island is made, because createIsland uses the count as the id: the home
        // islands get 0 and 1, the next one 2.
        islandCount++;
        generationStep++;
        break;
    case 3:
        // The home islands count towards the target, so 16 leaves 14 to make here, one per update;
        // the update after the last writes the map.
        if (islandCount < islandTarget) {
            makeIsland();
            islandCount++;
        } else {
            exportSectorMap();
            generationStep = 4;
        }
        break;
    case 4:
        game->getWorld().lock()->createSeaTiles();
        generationStep = 5;
        break;
    case 5:
    case 6:
        game->getWorld().lock()->createCarrierGroup(generationStep - 4);
        generationStep++;
        break;
    case 7:
        focusPlayer();
        generationStep = 8;
        break;
    case 8:
        done = true;
        GameAudio::play(SoundCue::worldReady);
        return;
    default: break;
    }
    tick();
}

void GenerateWorldGameStateHandler::tick()
{
    // A step can take a single frame; a tick every third frame at most stays a patter, not a buzz.
    // The pitch climbs with the islands made.
    framesSinceTick++;
    if (framesSinceTick < ticksApart) {
        return;
    }
    framesSinceTick = 0;
    // The target is 0 until the first onEnter, hence the guard against dividing by it. With 8 of
    // 16 islands made the pitch is 1.25, with all 16 it is 1.5.
    const float made = islandTarget > 0 ? static_cast<float>(islandCount) / static_cast<float>(islandTarget) : 1.0f;
    GameAudio::play(SoundCue::generationTick, 1.0f + 0.5f * made);
}

void GenerateWorldGameStateHandler::draw()
{
    ClearBackground(backgroundColor);
    const Font font = game->getFont();
    DrawTextEx(font, "Generate", Vector2{2.0f, 2.0f}, 5.0f, 1.0f, titleColor);
    DrawTextEx(font, getCounterText().c_str(), Vector2{2.0f, 8.0f}, 5.0f, 1.0f, counterColor);
}

void GenerateWorldGameStateHandler::makeHomeIsland(int team)
{
    const std::shared_ptr<World> world = game->getWorld().lock();
    IslandDefinition island = createIsland(0);
    placeIsland(*world, island, world->getHomeSector(worldSize, team), team);
    storeIsland(*world, island);
    if (team == game->getTeam()) {
        world->setSelectedIsland(island.getId());
    }
    drawIslandOnMap(island);
}

void GenerateWorldGameStateHandler::makeIsland()
{
    const std::shared_ptr<World> world = game->getWorld().lock();
    IslandDefinition island = createIsland(game->getRandomIslandKind());
    placeIsland(*world, island, world->pickIslandSector(worldSize), 0);
    storeIsland(*world, island);
    drawIslandOnMap(island);
}

IslandDefinition GenerateWorldGameStateHandler::createIsland(int islandKind)
{
    IslandDefinition island;
    island.setId(islandCount);
    island.setIslandKind(islandKind);
    const GraphicsUtility graphics;
    const Texture2D texture = graphics.generateIslandImage(islandKind);
    char path[pathBufferSize];
    // snprintf cuts a path longer than the buffer rather than writing past it; id 7 gives
    // "island_7.png" in the world directory.
    std::snprintf(path, sizeof path, "%s/island_%u.png", game->getWorldDirectory().c_str(),
                  static_cast<unsigned int>(islandCount));
    graphics.exportTexture(path, texture);
    island.setTexture(texture);
    return island;
}

void GenerateWorldGameStateHandler::placeIsland(World& world, IslandDefinition& island, int sectorId, int team)
{
    const int subSectorId = world.pickFreeSubSector(sectorId);
    island.setSectorId(sectorId);
    island.setSubSectorId(subSectorId);
    const Vector2 centre = world.getSubSectorCentre(sectorId, subSectorId);
    island.setTeam(team);
    island.setName(nextIslandName());

    const Texture2D texture = island.getTexture();
    // Reads the pixels back from the GPU. Both the mesh and IslandTerrain are built from this
    // copy, so it is unloaded after those two.
    Image heights = GetTextureData(texture);
    // One size serves the drawn mesh and the terrain heights, so that both describe the same
    // ground.
    const Vector3 size = IslandTerrain::meshSize(island.getIslandKind());
    Model terrain = LoadModelFromMesh(GenMeshHeightmap(heights, size));
    const auto ground = std::make_shared<const IslandTerrain>(heights, size);
    UnloadImage(heights);
    terrain.materials[0].maps[MAP_DIFFUSE].texture = texture;
    world.adoptIslandGraphics(texture, terrain);

    Scene3DModel model;
    // The CPU vertex arrays can go now: GenMeshHeightmap has uploaded them, and ground was built
    // from the image, not from the mesh.
    model.setModelReleasingVertexArrays(terrain);
    // Centred on the map point, where the map draws the island.
    model.setTransform(ground->placedAt(centre));
    island.setModel(model);
    island.setTerrain(ground);
}

void GenerateWorldGameStateHandler::storeIsland(World& world, const IslandDefinition& island)
{
    world.addIsland(static_cast<unsigned int>(island.getId()), island);
}

void GenerateWorldGameStateHandler::drawIslandOnMap(const IslandDefinition& island)
{
    const int kind = island.getIslandKind();
    if (kind < 0 || kind > 2) {
        return;
    }
    const std::shared_ptr<World> world = game->getWorld().lock();
    const int sectorId = island.getSectorId();
    // Sector column 2 with sub-sector column 3 gives x = 2 * 4 + 3 = 11. For y, row 2 with sub-row
    // 1 makes 9 from the bottom, which on a 20-pixel map is 19 - 9 = 10 from the top.
    const int x = world->getSectorColumn(sectorId) * subSectorsPerSide +
                  world->getSubSectorColumn(sectorId, island.getSubSectorId());
    // Rows run bottom to top on the map.
    const int y =
        sectorMap.height - 1 -
        (world->getSectorRow(sectorId) * subSectorsPerSide + world->getSubSectorRow(sectorId, island.getSubSectorId()));
    ImageDrawPixel(&sectorMap, x, y, islandColor(island.getTeam()));
}

void GenerateWorldGameStateHandler::exportSectorMap()
{
    ExportImage(sectorMap, game->worldPath("sector_subsector_map.png").c_str());
}

void GenerateWorldGameStateHandler::focusPlayer()
{
    const std::shared_ptr<World> world = game->getWorld().lock();
    const int team = game->getTeam();
    world->setPlayerTeam(team);
    world->setControlledUnitKind(UnitKindCarrier);
    // Needs the carrier groups from steps 5 and 6, so this step cannot move ahead of them.
    world->setControlledUnitId(world->getCarrierGroup(team)->getCarrier().getId());
}

int GenerateWorldGameStateHandler::getGenerationStep() const
{
    return generationStep;
}
int GenerateWorldGameStateHandler::getIslandCount() const
{
    return islandCount;
}
int GenerateWorldGameStateHandler::getIslandTarget() const
{
    return islandTarget;
}
bool GenerateWorldGameStateHandler::isDone() const
{
    return done;
}

std::string GenerateWorldGameStateHandler::getCounterText() const
{
    return game->formatPair(islandCount, islandTarget);
}

std::string GenerateWorldGameStateHandler::nextIslandName()
{
    // The remainder wraps the index back to the first name after 92 have been handed out.
    const std::string name = islandNames[static_cast<std::size_t>(nameIndex % islandNameCount)];
    nameIndex++;
    return name;
}

} // namespace vorel_game
