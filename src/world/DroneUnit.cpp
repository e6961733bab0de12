/*
 * Stores a drone's id, integrity, state, two weapon slots and model for both the air and the
 * ground kind. The kind is only a template argument: it makes the two drones separate types that
 * cannot be mixed up, while the code is the same.
 */
#include "world/DroneUnit.h"

#include "world/UnitKind.h"
#include "world/UnitState.h"
#include "world/Weapon.h"

namespace vorel_game {

namespace {

// Steps through the weapons by value and returns to WeaponEmpty after WeaponEmpBomb. A value
// outside that range also gives WeaponEmpty, so cycling brings a slot holding an unknown number
// back into the list. It relies on the weapon values being consecutive.
int nextWeapon(int weapon)
{
    return (weapon >= WeaponEmpty && weapon < WeaponEmpBomb) ? weapon + 1 : WeaponEmpty;
}

} // namespace

// As with the carrier, a new drone has full integrity but counts as destroyed until setState is
// called.
template <int Kind>
DroneUnit<Kind>::DroneUnit()
    : id(0),
      integrity(100.0f),
      maxIntegrity(100.0f),
      state(UnitStateDestroyed),
      weaponSlot1(WeaponEmpty),
      weaponSlot2(WeaponEmpty),
      model()
{
}

template <int Kind>
DroneUnit<Kind>::~DroneUnit() = default;

template <int Kind>
int DroneUnit<Kind>::getId() const
{
    return id;
}
template <int Kind>
void DroneUnit<Kind>::setId(int value)
{
    id = value;
}
template <int Kind>
Scene3DModel DroneUnit<Kind>::getModel() const
{
    return model;
}
template <int Kind>
void DroneUnit<Kind>::setModel(const Scene3DModel& value)
{
    model = value;
}
template <int Kind>
ModelTransform DroneUnit<Kind>::getTransform() const
{
    return model.getTransform();
}
template <int Kind>
void DroneUnit<Kind>::setTransform(const ModelTransform& value)
{
    model.setTransform(value);
}

template <int Kind>
float DroneUnit<Kind>::getIntegrity() const
{
    return integrity;
}
template <int Kind>
float DroneUnit<Kind>::getMaxIntegrity() const
{
    return maxIntegrity;
}
template <int Kind>
void DroneUnit<Kind>::setIntegrity(float value)
{
    integrity = value;
}
template <int Kind>
int DroneUnit<Kind>::getState() const
{
    return state;
}
template <int Kind>
void DroneUnit<Kind>::setState(int value)
{
    state = value;
}
template <int Kind>
int DroneUnit<Kind>::getWeaponSlot1() const
{
    return weaponSlot1;
}
template <int Kind>
void DroneUnit<Kind>::setWeaponSlot1(int value)
{
    weaponSlot1 = value;
}
template <int Kind>
int DroneUnit<Kind>::getWeaponSlot2() const
{
    return weaponSlot2;
}
template <int Kind>
void DroneUnit<Kind>::setWeaponSlot2(int value)
{
    weaponSlot2 = value;
}
template <int Kind>
void DroneUnit<Kind>::cycleWeaponSlot1()
{
    weaponSlot1 = nextWeapon(weaponSlot1);
}
template <int Kind>
void DroneUnit<Kind>::cycleWeaponSlot2()
{
    weaponSlot2 = nextWeapon(weaponSlot2);
}

template <int Kind>
void DroneUnit<Kind>::handleInput()
{
}
template <int Kind>
void DroneUnit<Kind>::update()
{
}

// The member bodies are in this source file, so other files can link only against the kinds
// instantiated here; a further kind needs its own line.
template class DroneUnit<UnitKindAirDrone>;
template class DroneUnit<UnitKindGndDrone>;

} // namespace vorel_game
