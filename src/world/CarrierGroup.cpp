/*
 * Holds one team's carrier and drones and drives them each frame. Update first lets handleInput
 * pass the keys to the one unit the world names as controlled, then updates the carrier and both
 * drone lists. The getters return copies, so a change made outside takes effect only when written
 * back through a setter.
 */
#include "world/CarrierGroup.h"

#include <utility>

#include "core/Game.h"
#include "world/UnitKind.h"
#include "world/World.h"

namespace vorel_game {

namespace {

// Goes on after a match, so duplicates of an id are all overwritten. The record's own id replaces
// the old one: writing a drone with id 7 over id 3 leaves nothing to be found under 3.
template <typename Drone>
void overwriteDrones(std::vector<Drone>& drones, int id, const Drone& drone)
{
    for (Drone& stored : drones) {
        if (stored.getId() == id) {
            stored = drone;
        }
    }
}

template <typename Drone>
Drone findDrone(const std::vector<Drone>& drones, int id)
{
    for (const Drone& stored : drones) {
        if (stored.getId() == id) {
            return stored;
        }
    }
    return Drone();
}

// Works on the stored drone by reference, so what its input handler changes is kept. With
// duplicate ids only the first one gets the keys.
template <typename Drone>
void handleDroneInput(std::vector<Drone>& drones, int id)
{
    for (Drone& stored : drones) {
        if (stored.getId() == id) {
            stored.handleInput();
            return;
        }
    }
}

} // namespace

// The pointer must not be null, as handleInput dereferences it without a check.
CarrierGroup::CarrierGroup(std::shared_ptr<Game> game)
    : game(std::move(game)),
      team(0),
      carrier(),
      airDrones(),
      gndDrones()
{
}

CarrierGroup::~CarrierGroup() = default;

int CarrierGroup::getTeam() const
{
    return team;
}
void CarrierGroup::setTeam(int value)
{
    team = value;
}
CarrierUnit CarrierGroup::getCarrier() const
{
    return carrier;
}
void CarrierGroup::setCarrier(const CarrierUnit& value)
{
    carrier = value;
}
std::vector<AirDroneUnit> CarrierGroup::getAirDrones() const
{
    return airDrones;
}
std::vector<GndDroneUnit> CarrierGroup::getGndDrones() const
{
    return gndDrones;
}
void CarrierGroup::addAirDrone(const AirDroneUnit& drone)
{
    airDrones.push_back(drone);
}
void CarrierGroup::addGndDrone(const GndDroneUnit& drone)
{
    gndDrones.push_back(drone);
}
void CarrierGroup::setAirDrone(int id, const AirDroneUnit& drone)
{
    overwriteDrones(airDrones, id, drone);
}
void CarrierGroup::setGndDrone(int id, const GndDroneUnit& drone)
{
    overwriteDrones(gndDrones, id, drone);
}
AirDroneUnit CarrierGroup::getAirDrone(int id) const
{
    return findDrone(airDrones, id);
}
GndDroneUnit CarrierGroup::getGndDrone(int id) const
{
    return findDrone(gndDrones, id);
}

void CarrierGroup::handleInput()
{
    // The world is held through a weak pointer; the lock keeps it alive for this call and gives
    // null when there is none, in which case no unit gets the keys.
    const std::shared_ptr<World> world = game->getWorld().lock();
    if (!world || world->getPlayerTeam() != team) {
        return;
    }
    switch (world->getControlledUnitKind()) {
    case UnitKindCarrier: carrier.handleInput(); break;
    case UnitKindAirDrone: handleDroneInput(airDrones, world->getControlledUnitId()); break;
    case UnitKindGndDrone: handleDroneInput(gndDrones, world->getControlledUnitId()); break;
    default: break;
    }
}

void CarrierGroup::update()
{
    // Input comes first so that a key pressed now already acts in this frame's movement.
    handleInput();
    carrier.update();
    for (AirDroneUnit& drone : airDrones) {
        drone.update();
    }
    for (GndDroneUnit& drone : gndDrones) {
        drone.update();
    }
}

} // namespace vorel_game
