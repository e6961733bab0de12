#pragma once

#include <memory>
#include <vector>

#include "world/AirDroneUnit.h"
#include "world/CarrierUnit.h"
#include "world/GndDroneUnit.h"

namespace vorel_game {

class Game;

// One team's fleet: its carrier and the drones it carries, all stored by value.
// Readers take copies and write them back by id.
class CarrierGroup {
public:
    explicit CarrierGroup(std::shared_ptr<Game> game);
    virtual ~CarrierGroup();

    int getTeam() const;
    void setTeam(int value);

    CarrierUnit getCarrier() const;
    // Overwrites the whole stored carrier, id and model included.
    void setCarrier(const CarrierUnit& value);

    std::vector<AirDroneUnit> getAirDrones() const;
    std::vector<GndDroneUnit> getGndDrones() const;
    void addAirDrone(const AirDroneUnit& drone);
    void addGndDrone(const GndDroneUnit& drone);
    // Overwrites every stored drone with that id by the given record (its id included);
    // no effect when no drone has the id.
    void setAirDrone(int id, const AirDroneUnit& drone);
    void setGndDrone(int id, const GndDroneUnit& drone);
    // A copy of the drone with that id; a default drone (id 0, destroyed) when there is none.
    AirDroneUnit getAirDrone(int id) const;
    GndDroneUnit getGndDrone(int id) const;

    // Passes the keys to the unit the player controls, if it belongs to this group.
    void handleInput();
    // handleInput, then every unit's update; runs for both groups every frame.
    void update();

private:
    std::shared_ptr<Game> game;
    int team;
    CarrierUnit carrier;
    std::vector<AirDroneUnit> airDrones;
    std::vector<GndDroneUnit> gndDrones;
};

} // namespace vorel_game
