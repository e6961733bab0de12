#include "ingame/CarrierHangarSubView.h"

#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/GameAudio.h"
#include "screens/ScreenButtons.h"
#include "world/CarrierGroup.h"
#include "world/UnitState.h"
#include "world/World.h"

namespace vorel_game {

namespace {

// Every caption names the button under the mouse at one spot.
const float firstRowY = 21.0f;
const float rowSpacing = 8.0f;
const Vector2 captionSpot{2.0f, 50.0f};
const char* const hoverSuffix = "_hovered_normal.png";
// The centre of a drone's state button; its two slot buttons follow to the right.
const float airColumn = 13.0f;
const float gndColumn = 44.0f;
const float columnSpacing = 8.0f;

struct StateLook {
    const char* imageBase;
    const char* airLabel;
    const char* gndLabel;
};
// By UnitState, Destroyed (1) to Launched (5): the look shows the state, the label the next action.
const std::array<StateLook, 5> stateLooks{{
    {"destroyed", "New", "New"},
    {"in_transit", "Landing", "Docking"},
    {"landed", "Launch", "Launch"},
    {"in_transit", "Launching", "Launching"},
    {"in_transit", "Land", "Dock"},
}};

struct WeaponLook {
    const char* imageBase;
    const char* label;
};
// By Weapon, Empty (0) to EmpBomb (4).
const std::array<WeaponLook, 5> weaponLooks{{
    {"empty_cargo", "Empty"},
    {"cannon", "Cannon"},
    {"missiles", "Missiles"},
    {"decoy", "Decoys"},
    {"emp_bomb", "EMP Bomb"},
}};

StateLook stateLook(int state)
{
    // Anything outside the known states shows as a destroyed drone.
    if (state < UnitStateDestroyed || state > UnitStateLaunched) {
        state = UnitStateDestroyed;
    }
    return stateLooks[state - UnitStateDestroyed];
}

WeaponLook weaponLook(int weapon)
{
    // Cycling turns an unknown slot value into Empty, so show it as Empty too.
    if (weapon < 0 || weapon >= static_cast<int>(weaponLooks.size())) {
        weapon = 0;
    }
    return weaponLooks[weapon];
}

} // namespace

CarrierHangarSubView::CarrierHangarSubView(std::shared_ptr<Game> game)
    : game(std::move(game)),
      airSlotIds{},
      gndSlotIds{}
{
    widgets.setSoundPlayer(this->game->uiSounds());
}

CarrierHangarSubView::~CarrierHangarSubView() = default;

void CarrierHangarSubView::build(const World& world)
{
    widgets.clear();
    widgets.addImage(UiImage(game->imagePath("carrier_hangar_screen.png"), Vector2{32.0f, 32.0f}));

    const CarrierGroup* group = world.getCarrierGroup(world.getPlayerTeam());
    const std::vector<AirDroneUnit> airDrones = group->getAirDrones();
    const std::vector<GndDroneUnit> gndDrones = group->getGndDrones();

    // A button whose caption sits at the common caption spot, whatever its own place.
    auto addButton = [this](const char* imageBase, const char* label, Vector2 centre) {
        UiButton button = ScreenButtons::plainButton(*game, imageBase, centre, hoverSuffix);
        ScreenButtons::label(button, *game, label, Vector2{captionSpot.x - centre.x, captionSpot.y - centre.y});
        return widgets.addButton(button);
    };
    // The state button, then the two slots.
    auto addDrone = [&addButton](const auto& drone, const char* stateLabel, float column, float y,
                                 std::array<int, 2>& slotIds) {
        addButton(stateLook(drone.getState()).imageBase, stateLabel, Vector2{column, y});
        const std::array<WeaponLook, 2> slots{weaponLook(drone.getWeaponSlot1()), weaponLook(drone.getWeaponSlot2())};
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            const float x = column + columnSpacing * static_cast<float>(slot + 1);
            slotIds[slot] = addButton(slots[slot].imageBase, slots[slot].label, Vector2{x, y});
        }
    };

    for (int row = 0; row < rows; ++row) {
        const float y = firstRowY + rowSpacing * static_cast<float>(row);
        if (row < static_cast<int>(airDrones.size())) {
            const AirDroneUnit& drone = airDrones[row];
            addDrone(drone, stateLook(drone.getState()).airLabel, airColumn, y, airSlotIds[row]);
        }
        if (row < static_cast<int>(gndDrones.size())) {
            const GndDroneUnit& drone = gndDrones[row];
            addDrone(drone, stateLook(drone.getState()).gndLabel, gndColumn, y, gndSlotIds[row]);
        }
    }
}

void CarrierHangarSubView::update(const World& world)
{
    CarrierGroup* group = world.getCarrierGroup(world.getPlayerTeam());
    const std::vector<AirDroneUnit> airDrones = group->getAirDrones();
    const std::vector<GndDroneUnit> gndDrones = group->getGndDrones();
    bool changed = false;

    // Weapons are changed only on landed drones, with a clunk; a drone elsewhere buzzes. The state
    // buttons just show the state.
    auto cycleSlots = [this, &changed](auto drone, const std::array<int, 2>& slotIds) {
        const bool landed = drone.getState() == UnitStateLanded;
        const bool first = widgets.getButton(slotIds[0]).wasClicked();
        const bool second = widgets.getButton(slotIds[1]).wasClicked();
        if ((first || second) && !landed) {
            GameAudio::play(SoundCue::refuse);
        } else if (first || second) {
            if (first) {
                drone.cycleWeaponSlot1();
            } else {
                drone.cycleWeaponSlot2();
            }
            changed = true;
            GameAudio::play(SoundCue::weaponClunk);
        }
        return drone;
    };

    for (int row = 0; row < rows; ++row) {
        if (row < static_cast<int>(airDrones.size())) {
            const AirDroneUnit drone = cycleSlots(airDrones[row], airSlotIds[row]);
            group->setAirDrone(drone.getId(), drone);
        }
        if (row < static_cast<int>(gndDrones.size())) {
            const GndDroneUnit drone = cycleSlots(gndDrones[row], gndSlotIds[row]);
            group->setGndDrone(drone.getId(), drone);
        }
    }
    if (changed) {
        build(world);
    }
}

void CarrierHangarSubView::point(UiFocus& focus)
{
    widgets.update(focus);
}

void CarrierHangarSubView::draw() const
{
    widgets.draw();
}

void CarrierHangarSubView::clear()
{
    widgets.clear();
}

} // namespace vorel_game
