#pragma once

#include "scene/ModelTransform.h"
#include "scene/Scene3DModel.h"

namespace vorel_game {

// The record of a drone carried in a carrier's hangar. Air and ground drones have the same
// layout but are distinct types (AirDroneUnit, GndDroneUnit), so one cannot be stored as the other.
template <int Kind>
class DroneUnit {
public:
    DroneUnit();
    virtual ~DroneUnit();

    int getId() const;
    void setId(int value);
    Scene3DModel getModel() const;
    void setModel(const Scene3DModel& value);
    ModelTransform getTransform() const;
    void setTransform(const ModelTransform& value);

    float getIntegrity() const;
    float getMaxIntegrity() const;
    void setIntegrity(float value);
    int getState() const;
    void setState(int value);
    int getWeaponSlot1() const;
    void setWeaponSlot1(int value);
    int getWeaponSlot2() const;
    void setWeaponSlot2(int value);
    // Empty -> Cannon -> Missiles -> Decoys -> EMP bomb -> Empty; an unknown value becomes Empty.
    void cycleWeaponSlot1();
    void cycleWeaponSlot2();

    // Per-frame hooks of the carrier group; drones have no behaviour of their own yet.
    void handleInput();
    void update();

private:
    int id;
    float integrity;
    float maxIntegrity;
    int state;
    int weaponSlot1;
    int weaponSlot2;
    Scene3DModel model;
};

} // namespace vorel_game
