#pragma once

#include <array>
#include <memory>

#include "raylib.h"
#include "scene/ModelTransform.h"
#include "scene/Scene3DModel.h"
#include "world/CargoKind.h"
#include "world/LandMap.h"

namespace vorel_game {

// A team's carrier: steered by the player's keys, moved and turned once per frame, with the
// camera mount of the carrier view, its side's stock and a supply order that it delivers itself.
// Rates and speeds are per frame (60 frames per second); angles in degrees.
class CarrierUnit {
public:
    CarrierUnit();
    virtual ~CarrierUnit();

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

    // Stock, capacity, order and order limit by CargoKind (0..5); an unknown kind reads 0 and
    // writes nothing. Setting an order count recomputes the order cost.
    int getStock(int kind) const;
    int getCapacity(int kind) const;
    void setStock(int kind, int value);
    int getOrder(int kind) const;
    int getOrderLimit(int kind) const;
    void setOrder(int kind, int value);
    static int getUnitPrice(int kind);

    // The same per kind by name.
    int getAirDroneStock() const;
    int getAirDroneCapacity() const;
    void setAirDroneStock(int value);
    int getGndDroneStock() const;
    int getGndDroneCapacity() const;
    void setGndDroneStock(int value);
    int getCannonStock() const;
    int getCannonCapacity() const;
    void setCannonStock(int value);
    int getMissileStock() const;
    int getMissileCapacity() const;
    void setMissileStock(int value);
    int getDecoyStock() const;
    int getDecoyCapacity() const;
    void setDecoyStock(int value);
    int getEmpBombStock() const;
    int getEmpBombCapacity() const;
    void setEmpBombStock(int value);

    int getAirDroneOrder() const;
    int getAirDroneOrderLimit() const;
    void setAirDroneOrder(int value);
    int getGndDroneOrder() const;
    int getGndDroneOrderLimit() const;
    void setGndDroneOrder(int value);
    int getCannonOrder() const;
    int getCannonOrderLimit() const;
    void setCannonOrder(int value);
    int getMissileOrder() const;
    int getMissileOrderLimit() const;
    void setMissileOrder(int value);
    int getDecoyOrder() const;
    int getDecoyOrderLimit() const;
    void setDecoyOrder(int value);
    int getEmpBombOrder() const;
    int getEmpBombOrderLimit() const;
    void setEmpBombOrder(int value);

    int getFunds() const;
    void setFunds(int value);
    int getOrderCost() const;
    void recomputeOrderCost();

    bool isOrderPending() const;
    // Starts (or cancels) an order: progress back to 0, nothing delivered yet.
    void setOrderPending(bool value);
    float getOrderProgress() const;
    void setOrderProgress(float value);
    bool isOrderDelivered() const;
    void clearOrderDelivered();

    float getTurnRate() const;
    float getEffectiveTurnRate() const;
    float getSpeed() const;
    // turnRate / maxTurnRate and speed / maxSpeed, each -1..1.
    float getTurnRatio() const;
    float getSpeedRatio() const;

    Vector3 getCameraOffset() const;
    // Pitch, yaw, roll of the camera mount, degrees.
    Vector3 getCameraAngles() const;
    // Applied and cleared by the next update.
    void setYawInput(float value);
    void setPitchInput(float value);
    // The forward vector turned by the camera mount's pitch and yaw.
    Vector3 getCameraDirection() const;

    bool isAutoMode() const;
    void setAutoMode(bool value);
    Vector2 getAutoTarget() const;
    void setAutoTarget(Vector2 value);

    // The plane rectangle (x and z of the position) that update keeps the carrier in: motion across
    // an edge stops there, motion along it goes on. A new carrier is unbounded.
    void setSailingArea(Vector2 min, Vector2 max);
    Vector2 getSailingMin() const;
    Vector2 getSailingMax() const;
    // The land that update keeps the carrier off, axis by axis as at the sailing area's edge: the
    // part of a move that would take it from sea onto land is dropped, so at a shore it slides
    // along the coast. A carrier already on land moves freely (off it). A new carrier has none.
    void setLand(std::shared_ptr<const LandMap> value);
    // Whether the last update dropped part of the move because it led onto land: the carrier is
    // pressing against the shore (aground, or sliding along it). False at rest.
    bool isHeldByShore() const;

    // Keys A/D turn, W/S change speed; called only for the carrier under player control.
    void handleInput();
    // Turns and moves the model, orbits the camera mount and counts down the supply order.
    void update();

private:
    void turnFromKeys();
    void speedFromKeys();
    void moveModel();
    void orbitCamera();
    void deliverOrder();

    int id;
    float integrity;
    float maxIntegrity;
    int state;
    std::array<int, CargoKindCount> stock;
    std::array<int, CargoKindCount> capacity;
    bool orderPending;
    bool orderDelivered;
    float orderProgress;
    float orderProgressStep;
    std::array<int, CargoKindCount> order;
    std::array<int, CargoKindCount> orderLimit;
    int funds;
    int orderCost;
    Scene3DModel model;
    float maxTurnRate;
    float turnStep;
    float turnDecay;
    float turnRate;
    float deadZone;
    float maxSpeed;
    float speedStep;
    float speed;
    Vector3 forwardVector;
    float effectiveTurnRate;
    Vector3 cameraOffset;
    Vector3 cameraAngles;
    float yawInput;
    float pitchInput;
    bool autoMode;
    Vector2 autoTarget;
    Vector2 sailingMin;
    Vector2 sailingMax;
    std::shared_ptr<const LandMap> land;
    bool heldByShore;
};

} // namespace vorel_game
