/*
 * Checks a running game against rules that should hold between frames and returns each broken one
 * as a line of text, so one pass can report several at once. check calls the screen, world and
 * file checks in turn, and all of them append to the same list. The screen checks go by the
 * current state and descend into the view checks only in game. The file check remembers what it
 * has already decoded in seenFiles, so one object has to be kept across calls for that to save
 * work.
 */
#include "acceptance/GameInvariants.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <system_error>

#include "core/GameState.h"
#include "ingame/AirDroneIngameStateHandler.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/GndDroneIngameStateHandler.h"
#include "ingame/IngameGameStateHandler.h"
#include "ingame/IslandIngameStateHandler.h"
#include "ingame/MapIngameStateHandler.h"
#include "raylib.h"
#include "screens/SettingsGameStateHandler.h"
#include "screens/SetupGameStateHandler.h"
#include "ui/UiPushButtonGroup.h"
#include "world/CarrierGroup.h"
#include "world/World.h"

namespace fs = std::filesystem;
using namespace vorel_game;

namespace orvane_acceptance {

namespace {

// Both ends count as inside. NaN fails either comparison, so a value that is not a number is
// reported as out of range.
bool within(float value, float low, float high)
{
    return value >= low && value <= high;
}

// A filled group has exactly one active button, and it is the one the group names.
void checkGroup(const char* name, const UiPushButtonGroup& group, std::vector<std::string>& broken)
{
    UiPushButtonGroup copy = group;
    const std::vector<int> ids = copy.getIds();
    // An empty group passes, because screens leave groups unfilled while they are not shown.
    if (ids.empty()) {
        return;
    }
    int active = 0;
    bool namedIsActive = false;
    for (int id : ids) {
        if (copy.getButton(id).isActive()) {
            active++;
            namedIsActive = namedIsActive || id == copy.getActiveId();
        }
    }
    // Both conditions are needed: with ids 1, 2, 3, buttons 2 and 3 active and 2 named,
    // namedIsActive is true but the count of 2 still gets it reported.
    if (active != 1 || !namedIsActive) {
        broken.push_back(std::string(name) + ": " + std::to_string(active) + " active buttons, active id " +
                         std::to_string(copy.getActiveId()));
    }
}

// The message is built by the caller before the test, so it costs the same when the rule holds;
// its arguments must be valid to read either way.
void expect(bool holds, const std::string& what, std::vector<std::string>& broken)
{
    if (!holds) {
        broken.push_back(what);
    }
}

} // namespace

// An empty result means every rule held. The order of the lines is fixed: screens, world, then
// files.
std::vector<std::string> GameInvariants::check(Game& game)
{
    std::vector<std::string> broken;
    checkScreens(game, broken);
    checkWorld(game, broken);
    checkWrittenFiles(broken);
    return broken;
}

void GameInvariants::checkScreens(Game& game, std::vector<std::string>& broken) const
{
    const int state = game.getCurrentState();
    // The range test relies on the title being the first state in the enumeration and the
    // not-implemented one the last; a state added outside them would be reported.
    expect(state >= GameStateTitle && state <= GameStateNotImplemented, "state " + std::to_string(state), broken);
    switch (state) {
    case GameStateSetup: {
        const auto setup = game.getSetupState();
        checkGroup("setup team", setup->getTeamGroup(), broken);
        checkGroup("setup world size", setup->getWorldSizeGroup(), broken);
        checkGroup("setup difficulty", setup->getDifficultyGroup(), broken);
        break;
    }
    case GameStateSettings: {
        const auto settings = game.getSettingsState();
        checkGroup("settings first row", settings->getFirstRow(), broken);
        checkGroup("settings second row", settings->getSecondRow(), broken);
        break;
    }
    case GameStateIngame: checkIngame(game, broken); break;
    default: break;
    }
}

// Reached only from the in-game case of checkScreens, since it dereferences the in-game handler
// without testing it.
void GameInvariants::checkIngame(Game& game, std::vector<std::string>& broken) const
{
    IngameGameStateHandler& ingame = *game.getIngameState();
    const int view = ingame.getCurrentView();
    expect(view >= IngameStateMap && view <= IngameStateIsland, "view " + std::to_string(view), broken);
    checkGroup("view buttons", ingame.getViewButtons(), broken);
    // A view's groups are filled only while it is current.
    switch (view) {
    case IngameStateMap: checkGroup("map zoom", ingame.getMapView().getZoomButtons(), broken); break;
    case IngameStateCarrier:
        checkGroup("carrier sub-views", ingame.getCarrierView().getSubViewButtons(), broken);
        break;
    case IngameStateAirDrone:
        checkGroup("air drone sub-views", ingame.getAirDroneView().getSubViewButtons(), broken);
        break;
    case IngameStateGndDrone:
        checkGroup("ground drone sub-views", ingame.getGndDroneView().getSubViewButtons(), broken);
        break;
    case IngameStateIsland: checkGroup("island sub-views", ingame.getIslandView().getSubViewButtons(), broken); break;
    default: break;
    }

    // From here on the carrier view is checked whichever view is current, as its angles and zooms
    // are numbers that must stay in range even while it is hidden.
    CarrierIngameStateHandler& carrier = ingame.getCarrierView();
    const int subView = carrier.getCurrentSubView();
    expect(subView >= CarrierSubViewView && subView <= CarrierSubViewCargo,
           "carrier sub-view " + std::to_string(subView), broken);
    const Vector3 orbit = carrier.getOrbitAngles();
    expect(within(orbit.x, -60.0f, -15.0f), "orbit elevation " + std::to_string(orbit.x), broken);
    // Half-open, unlike the other ranges: 0 passes and 360 is reported, so a full turn has to wrap
    // to 0.
    expect(orbit.y >= 0.0f && orbit.y < 360.0f, "orbit azimuth " + std::to_string(orbit.y), broken);
    expect(within(carrier.getOrbitZoom(), 0.25f, 3.0f), "orbit zoom " + std::to_string(carrier.getOrbitZoom()), broken);
    expect(within(carrier.getTurretFovy(), 15.0f, 45.0f), "turret fovy " + std::to_string(carrier.getTurretFovy()),
           broken);
    expect(within(static_cast<float>(carrier.getCargoScroll()), 0.0f, 2.0f),
           "cargo scroll " + std::to_string(carrier.getCargoScroll()), broken);

    MapIngameStateHandler& map = ingame.getMapView();
    const int zoom = map.getZoomLevel();
    expect(zoom >= 1 && zoom <= 3, "map zoom " + std::to_string(zoom), broken);
    // The centre outlives new worlds and is brought into the current one when the map is entered.
    const auto world = game.getWorld().lock();
    // The centre may lie exactly on the world's edge, which a carrier may not. The locked pointer
    // keeps the world alive while its bounds are read.
    if (world && view == IngameStateMap) {
        const Vector2 centre = map.getViewCenter();
        const Vector2 min = world->getWorldMin();
        const Vector2 max = world->getWorldMax();
        expect(within(centre.x, min.x, max.x) && within(centre.y, min.y, max.y),
               "map centre (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + ") outside the world (" +
                   std::to_string(max.x) + ", " + std::to_string(max.y) + ")",
               broken);
    }
}

void GameInvariants::checkWorld(Game& game, std::vector<std::string>& broken) const
{
    const auto world = game.getWorld().lock();
    // Until the generation has made both groups there is no carrier to look at.
    if (!world || game.getCurrentState() != GameStateIngame) {
        return;
    }
    for (int team = 1; team <= 2; ++team) {
        const CarrierUnit carrier = world->getCarrierGroup(team)->getCarrier();
        const std::string who = "team " + std::to_string(team) + " carrier ";
        // The limit is tested on the ratio, from full astern at -1 to full ahead at 1, while the
        // message shows the speed itself.
        expect(within(carrier.getSpeedRatio(), -1.0f, 1.0f), who + "speed " + std::to_string(carrier.getSpeed()),
               broken);
        expect(within(carrier.getTurnRatio(), -1.0f, 1.0f), who + "turn rate " + std::to_string(carrier.getTurnRate()),
               broken);
        const Vector3 mount = carrier.getCameraAngles();
        expect(within(mount.x, -10.0f, 45.0f), who + "camera pitch " + std::to_string(mount.x), broken);
        expect(carrier.getFunds() >= 0, who + "funds " + std::to_string(carrier.getFunds()), broken);
        const Vector3 position = carrier.getTransform().position;
        expect(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z),
               who + "position not finite", broken);
        // Short of the far edges too, so the position text never names a sector past the last.
        const Vector2 min = world->getWorldMin();
        const Vector2 max = world->getWorldMax();
        // The plane's y is the 3D z. The edges are excluded: counting 1024-wide sectors from 0, x
        // = 5120 would fall in column 5, while the smallest world ends at column 4.
        expect(position.x > min.x && position.x < max.x && position.z > min.y && position.z < max.y,
               who + "at (" + std::to_string(position.x) + ", " + std::to_string(position.z) + ") outside the world (" +
                   std::to_string(max.x) + ", " + std::to_string(max.y) + ")",
               broken);
        // Only a negative result means open sea; 0 already counts as an island.
        const int island = world->getLand()->islandAt(Vector2{position.x, position.z});
        expect(island < 0,
               who + "at (" + std::to_string(position.x) + ", " + std::to_string(position.z) + ") on island " +
                   std::to_string(island),
               broken);
    }
}

void GameInvariants::checkWrittenFiles(std::vector<std::string>& broken)
{
    std::error_code error;
    // The error-code overload returns false without throwing when the folder is missing or a plain
    // file has its name, and there is then nothing to check.
    if (!fs::is_directory("world", error)) {
        return;
    }
    for (fs::directory_iterator it("world", error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        // A temporary only exists inside an export; between frames one is a write that was cut off.
        if (name.find(".tmp") != std::string::npos) {
            broken.push_back("temporary file left: " + path.string());
            // It is neither decoded nor remembered, so it is reported again at each check until it
            // is gone.
            continue;
        }
        std::error_code ignored;
        // Taken before the file is read, so a write landing during the read leaves a different
        // stamp and the next check decodes the file again.
        const auto stamp = std::make_pair(it->file_size(ignored), it->last_write_time(ignored));
        auto seen = seenFiles.find(path);
        if (seen != seenFiles.end() && seen->second == stamp) {
            continue;
        }
        Image written = LoadImage(path.string().c_str());
        if (written.data == nullptr || written.width <= 0 || written.height <= 0) {
            broken.push_back("partial or unreadable file: " + path.string());
        }
        // Also runs after a failed load, where the data pointer is null and there is nothing to
        // free.
        UnloadImage(written);
        // Stored for bad files too, so a broken image is reported once and again only after its
        // size or time changes.
        seenFiles[path] = stamp;
    }
}

} // namespace orvane_acceptance
