/*
 * Steers and moves a team's carrier, turns its camera mount and runs its supply order. For the
 * controlled carrier, handleInput turns keys into a turn rate and a speed; update then applies
 * these to the model's transform, which is the only place where position and heading are stored.
 * The supply order is separate: counts are set by kind, setOrderPending starts the clock, and
 * update adds the goods to the stock when the time is up.
 */
#include "world/CarrierUnit.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/Degrees.h"
#include "core/PadInput.h"
#include "raymath.h"
#include "world/UnitState.h"

namespace vorel_game {

namespace {

// Indexed by CargoKind, so the entries must follow the order of that enum.
const std::array<int, CargoKindCount> unitPrices{2500, 2500, 1000, 1500, 500, 5000};

// Kinds arrive as plain ints and index fixed arrays; this check keeps a value such as -1 or 6 from
// reaching past their ends.
bool isCargoKind(int kind)
{
    return kind >= 0 && kind < CargoKindCount;
}

} // namespace

// A new carrier has full integrity but counts as destroyed until setState is called. The steps set
// how it handles: full turn rate takes (1/12) / (1/3000) = 250 frames to build up and 500 to
// decay, and full speed takes 0.5 / (1/300) = 150 frames. The infinite sailing bounds make the
// clamping in moveModel leave every finite position as it is.
CarrierUnit::CarrierUnit()
    : id(0),
      integrity(1000.0f),
      maxIntegrity(1000.0f),
      state(UnitStateDestroyed),
      stock{4, 4, 4, 4, 8, 2},
      capacity{8, 8, 8, 8, 16, 4},
      orderPending(false),
      orderDelivered(false),
      orderProgress(0.0f),
      orderProgressStep(1.0f / 60.0f),
      order{0, 0, 0, 0, 0, 0},
      orderLimit{8, 8, 8, 8, 16, 4},
      funds(10000),
      orderCost(0),
      model(),
      maxTurnRate(1.0f / 12.0f),
      turnStep(1.0f / 3000.0f),
      turnDecay(1.0f / 6000.0f),
      turnRate(0.0f),
      deadZone(0.02f),
      maxSpeed(0.5f),
      speedStep(1.0f / 300.0f),
      speed(0.0f),
      forwardVector{0.0f, 0.0f, -1.0f},
      effectiveTurnRate(0.0f),
      cameraOffset{0.0f, 0.5f, 0.0f},
      cameraAngles{0.0f, 0.0f, 0.0f},
      yawInput(0.0f),
      pitchInput(0.0f),
      autoMode(false),
      autoTarget{0.0f, 0.0f},
      sailingMin{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()},
      sailingMax{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
      land(),
      heldByShore(false)
{
    recomputeOrderCost();
}

CarrierUnit::~CarrierUnit() = default;

int CarrierUnit::getId() const
{
    return id;
}
void CarrierUnit::setId(int value)
{
    id = value;
}
Scene3DModel CarrierUnit::getModel() const
{
    return model;
}
// Position and heading live in the model, so a new model also brings its own transform; set the
// transform after the model, not before.
void CarrierUnit::setModel(const Scene3DModel& value)
{
    model = value;
}
ModelTransform CarrierUnit::getTransform() const
{
    return model.getTransform();
}
void CarrierUnit::setTransform(const ModelTransform& value)
{
    model.setTransform(value);
}

float CarrierUnit::getIntegrity() const
{
    return integrity;
}
float CarrierUnit::getMaxIntegrity() const
{
    return maxIntegrity;
}
// Stores the value as given: it is not limited to maxIntegrity, and reaching 0 does not change the
// state.
void CarrierUnit::setIntegrity(float value)
{
    integrity = value;
}
int CarrierUnit::getState() const
{
    return state;
}
void CarrierUnit::setState(int value)
{
    state = value;
}

int CarrierUnit::getStock(int kind) const
{
    return isCargoKind(kind) ? stock[kind] : 0;
}
int CarrierUnit::getCapacity(int kind) const
{
    return isCargoKind(kind) ? capacity[kind] : 0;
}
int CarrierUnit::getOrder(int kind) const
{
    return isCargoKind(kind) ? order[kind] : 0;
}
int CarrierUnit::getOrderLimit(int kind) const
{
    return isCargoKind(kind) ? orderLimit[kind] : 0;
}
int CarrierUnit::getUnitPrice(int kind)
{
    return isCargoKind(kind) ? unitPrices[kind] : 0;
}

void CarrierUnit::setStock(int kind, int value)
{
    if (isCargoKind(kind)) {
        stock[kind] = value;
    }
}

// The count is stored without applying orderLimit. The cost follows at once: 2 air drones and 1
// EMP bomb give 2 * 2500 + 5000 = 10000.
void CarrierUnit::setOrder(int kind, int value)
{
    if (isCargoKind(kind)) {
        order[kind] = value;
        recomputeOrderCost();
    }
}

// This and the other accessors named after a kind go through the ones that take a kind, so the
// range check and the cost update exist in one place.
int CarrierUnit::getAirDroneStock() const
{
    return getStock(CargoKindAirDrones);
}
int CarrierUnit::getAirDroneCapacity() const
{
    return getCapacity(CargoKindAirDrones);
}
void CarrierUnit::setAirDroneStock(int value)
{
    setStock(CargoKindAirDrones, value);
}
int CarrierUnit::getGndDroneStock() const
{
    return getStock(CargoKindGndDrones);
}
int CarrierUnit::getGndDroneCapacity() const
{
    return getCapacity(CargoKindGndDrones);
}
void CarrierUnit::setGndDroneStock(int value)
{
    setStock(CargoKindGndDrones, value);
}
int CarrierUnit::getCannonStock() const
{
    return getStock(CargoKindCannon);
}
int CarrierUnit::getCannonCapacity() const
{
    return getCapacity(CargoKindCannon);
}
void CarrierUnit::setCannonStock(int value)
{
    setStock(CargoKindCannon, value);
}
int CarrierUnit::getMissileStock() const
{
    return getStock(CargoKindMissiles);
}
int CarrierUnit::getMissileCapacity() const
{
    return getCapacity(CargoKindMissiles);
}
void CarrierUnit::setMissileStock(int value)
{
    setStock(CargoKindMissiles, value);
}
int CarrierUnit::getDecoyStock() const
{
    return getStock(CargoKindDecoys);
}
int CarrierUnit::getDecoyCapacity() const
{
    return getCapacity(CargoKindDecoys);
}
void CarrierUnit::setDecoyStock(int value)
{
    setStock(CargoKindDecoys, value);
}
int CarrierUnit::getEmpBombStock() const
{
    return getStock(CargoKindEmpBombs);
}
int CarrierUnit::getEmpBombCapacity() const
{
    return getCapacity(CargoKindEmpBombs);
}
void CarrierUnit::setEmpBombStock(int value)
{
    setStock(CargoKindEmpBombs, value);
}

int CarrierUnit::getAirDroneOrder() const
{
    return getOrder(CargoKindAirDrones);
}
int CarrierUnit::getAirDroneOrderLimit() const
{
    return getOrderLimit(CargoKindAirDrones);
}
void CarrierUnit::setAirDroneOrder(int value)
{
    setOrder(CargoKindAirDrones, value);
}
int CarrierUnit::getGndDroneOrder() const
{
    return getOrder(CargoKindGndDrones);
}
int CarrierUnit::getGndDroneOrderLimit() const
{
    return getOrderLimit(CargoKindGndDrones);
}
void CarrierUnit::setGndDroneOrder(int value)
{
    setOrder(CargoKindGndDrones, value);
}
int CarrierUnit::getCannonOrder() const
{
    return getOrder(CargoKindCannon);
}
int CarrierUnit::getCannonOrderLimit() const
{
    return getOrderLimit(CargoKindCannon);
}
void CarrierUnit::setCannonOrder(int value)
{
    setOrder(CargoKindCannon, value);
}
int CarrierUnit::getMissileOrder() const
{
    return getOrder(CargoKindMissiles);
}
int CarrierUnit::getMissileOrderLimit() const
{
    return getOrderLimit(CargoKindMissiles);
}
void CarrierUnit::setMissileOrder(int value)
{
    setOrder(CargoKindMissiles, value);
}
int CarrierUnit::getDecoyOrder() const
{
    return getOrder(CargoKindDecoys);
}
int CarrierUnit::getDecoyOrderLimit() const
{
    return getOrderLimit(CargoKindDecoys);
}
void CarrierUnit::setDecoyOrder(int value)
{
    setOrder(CargoKindDecoys, value);
}
int CarrierUnit::getEmpBombOrder() const
{
    return getOrder(CargoKindEmpBombs);
}
int CarrierUnit::getEmpBombOrderLimit() const
{
    return getOrderLimit(CargoKindEmpBombs);
}
void CarrierUnit::setEmpBombOrder(int value)
{
    setOrder(CargoKindEmpBombs, value);
}

int CarrierUnit::getFunds() const
{
    return funds;
}
void CarrierUnit::setFunds(int value)
{
    funds = value;
}
int CarrierUnit::getOrderCost() const
{
    return orderCost;
}

// Sums from zero instead of adjusting the old total, so it can be called at any time and repeated
// calls give the same result. Funds are not touched.
void CarrierUnit::recomputeOrderCost()
{
    orderCost = 0;
    for (int kind = 0; kind < CargoKindCount; kind++) {
        orderCost += order[kind] * unitPrices[kind];
    }
}

bool CarrierUnit::isOrderPending() const
{
    return orderPending;
}

// Cancelling keeps the ordered counts and their cost; only the clock is reset. Passing true while
// an order is already running starts its wait again from 0.
void CarrierUnit::setOrderPending(bool value)
{
    orderPending = value;
    orderProgress = 0.0f;
    orderDelivered = false;
}

float CarrierUnit::getOrderProgress() const
{
    return orderProgress;
}
void CarrierUnit::setOrderProgress(float value)
{
    orderProgress = value;
}
bool CarrierUnit::isOrderDelivered() const
{
    return orderDelivered;
}
// The flag otherwise stays set after a delivery until the next setOrderPending, so a caller that
// reacts to it once has to clear it.
void CarrierUnit::clearOrderDelivered()
{
    orderDelivered = false;
}

float CarrierUnit::getTurnRate() const
{
    return turnRate;
}
float CarrierUnit::getEffectiveTurnRate() const
{
    return effectiveTurnRate;
}
float CarrierUnit::getSpeed() const
{
    return speed;
}
// Positive is a turn to the left, negative to the right; a rate of 1/24 gives 0.5.
float CarrierUnit::getTurnRatio() const
{
    return turnRate / maxTurnRate;
}
float CarrierUnit::getSpeedRatio() const
{
    return speed / maxSpeed;
}

Vector3 CarrierUnit::getCameraOffset() const
{
    return cameraOffset;
}
Vector3 CarrierUnit::getCameraAngles() const
{
    return cameraAngles;
}
void CarrierUnit::setYawInput(float value)
{
    yawInput = value;
}
void CarrierUnit::setPitchInput(float value)
{
    pitchInput = value;
}

Vector3 CarrierUnit::getCameraDirection() const
{
    // Pitch about X combined with yaw about Y; the roll is not used.
    const float p = cameraAngles.x * DEG2RAD;
    const float y = cameraAngles.y * DEG2RAD;
    // This is the yaw quaternion times the pitch quaternion, so pitch is applied first and yaw
    // then swings the result round the vertical. Yaw 90 with pitch 0 gives about (0, 0.707, 0,
    // 0.707), which turns (0, 0, -1) into (-1, 0, 0). The carrier's own heading is not part of it.
    const Quaternion q{std::sin(p / 2.0f) * std::cos(y / 2.0f), std::cos(p / 2.0f) * std::sin(y / 2.0f),
                       -std::sin(p / 2.0f) * std::sin(y / 2.0f), std::cos(p / 2.0f) * std::cos(y / 2.0f)};
    return Vector3RotateByQuaternion(forwardVector, q);
}

bool CarrierUnit::isAutoMode() const
{
    return autoMode;
}
void CarrierUnit::setAutoMode(bool value)
{
    autoMode = value;
}
Vector2 CarrierUnit::getAutoTarget() const
{
    return autoTarget;
}
void CarrierUnit::setAutoTarget(Vector2 value)
{
    autoTarget = value;
}

// The y of both vectors holds the world z. Each min must not exceed its max. A carrier outside the
// new area is clamped to its edge by the next update, unless land blocks that step.
void CarrierUnit::setSailingArea(Vector2 min, Vector2 max)
{
    sailingMin = min;
    sailingMax = max;
}

Vector2 CarrierUnit::getSailingMin() const
{
    return sailingMin;
}
Vector2 CarrierUnit::getSailingMax() const
{
    return sailingMax;
}
// Null turns the shore check off, since moveModel tests the pointer before using it.
void CarrierUnit::setLand(std::shared_ptr<const LandMap> value)
{
    land = std::move(value);
}
bool CarrierUnit::isHeldByShore() const
{
    return heldByShore;
}

// The rate must be updated before the dead zone is applied to it. From rest a turn key has to be
// held for about 0.02 * 3000 = 60 frames before the carrier starts to turn. Both effectiveTurnRate
// and speed keep their last values when this is no longer called, and update goes on applying
// them.
void CarrierUnit::handleInput()
{
    turnFromKeys();
    // Small rates are ignored so that a released key does not leave the carrier creeping round.
    effectiveTurnRate = (turnRate < -deadZone || turnRate > deadZone) ? turnRate : 0.0f;
    speedFromKeys();
}

// Right lowers the rate because a positive angle about +Y turns left. If both keys are down, right
// wins. After release from the full rate the carrier still turns for about 380 frames, until the
// decay brings the rate into the dead zone.
void CarrierUnit::turnFromKeys()
{
    if (IsKeyDown(KEY_D) || PadInput::held(PadInput::Direction::right)) {
        turnRate -= turnStep;
        if (turnRate < -maxTurnRate) {
            turnRate = -maxTurnRate;
        }
    } else if (IsKeyDown(KEY_A) || PadInput::held(PadInput::Direction::left)) {
        turnRate += turnStep;
        if (turnRate > maxTurnRate) {
            turnRate = maxTurnRate;
        }
    } else if (turnRate < 0.0f) {
        turnRate += turnDecay;
        // Stops at exactly 0; otherwise the last decay step could overshoot and the rate would
        // flicker around zero.
        if (turnRate > 0.0f) {
            turnRate = 0.0f;
        }
    } else if (turnRate > 0.0f) {
        turnRate -= turnDecay;
        if (turnRate < 0.0f) {
            turnRate = 0.0f;
        }
    }
}

// Negative speed sails backwards, with the same limit as forwards. Forward wins if both keys are
// down, and the way to stop is to hold the opposite key until the speed is back near 0.
void CarrierUnit::speedFromKeys()
{
    // No drag: without W or S the speed stays as it is. The d-pad and the left stick hold them too.
    if (IsKeyDown(KEY_W) || PadInput::held(PadInput::Direction::up)) {
        speed += speedStep;
        if (speed > maxSpeed) {
            speed = maxSpeed;
        }
    } else if (IsKeyDown(KEY_S) || PadInput::held(PadInput::Direction::down)) {
        speed -= speedStep;
        if (speed < -maxSpeed) {
            speed = -maxSpeed;
        }
    }
}

// The three steps share no fields, so only their place after handleInput matters, not their order
// among themselves.
void CarrierUnit::update()
{
    moveModel();
    orbitCamera();
    deliverOrder();
}

void CarrierUnit::moveModel()
{
    ModelTransform transform = model.getTransform();
    // The carrier only ever turns about +Y, so the heading is read back from y and w. From w alone
    // (acos) a heading near 0 rounds to 0 in float: a slow turn from due north would never start.
    const Quaternion rotation = transform.rotation;
    // The quaternion holds half the heading: at 90 degrees y and w are both about 0.707, atan2
    // gives 45 degrees, and doubling gives 90 again.
    const float heading = wrapDegrees(2.0f * std::atan2(rotation.y, rotation.w) * RAD2DEG + effectiveTurnRate);
    const float half = heading * 0.5f * DEG2RAD;
    // Rebuilt from the angle each frame, so it keeps unit length and rounding errors do not build
    // up. Any pitch or roll given through setTransform is dropped here.
    transform.rotation = Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)};
    const Vector3 direction = Vector3Normalize(Vector3RotateByQuaternion(forwardVector, transform.rotation));
    const Vector3 move = Vector3Scale(direction, speed);
    // Each axis on its own, so at an edge or a shore the carrier slides along it at its own speed.
    Vector3& position = transform.position;
    // Only a carrier at sea is kept there; one put on land by hand may sail off it.
    const bool atSea = land != nullptr && !land->isLand(Vector2{position.x, position.z});
    heldByShore = false;
    // At heading 90 and speed 0.5 the move is (-0.5, 0, 0), so from x = 10.2 with a left edge at
    // 10 the carrier stops at 10.
    const float x = Clamp(position.x + move.x, sailingMin.x, sailingMax.x);
    if (!atSea || !land->isLand(Vector2{x, position.z})) {
        position.x = x;
    } else {
        heldByShore = true;
    }
    const float z = Clamp(position.z + move.z, sailingMin.y, sailingMax.y);
    // Tests with the x already accepted above, so a diagonal move cannot end on land when each
    // axis alone would have stayed at sea.
    if (!atSea || !land->isLand(Vector2{position.x, z})) {
        position.z = z;
    } else {
        heldByShore = true;
    }
    position.y += move.y;
    // The transform is a local copy, so without this call the whole move would be lost.
    model.setTransform(transform);
}

void CarrierUnit::orbitCamera()
{
    // Yaw may go round without end and is wrapped, while pitch stops at its limits: 40 plus an
    // input of 10 gives 45.
    cameraAngles.y = wrapDegrees(cameraAngles.y + yawInput);
    cameraAngles.x = Clamp(cameraAngles.x + pitchInput, -10.0f, 45.0f);
    // Cleared so that one input turns the mount once. The setters overwrite rather than add, so of
    // two inputs before an update only the later one counts.
    yawInput = 0.0f;
    pitchInput = 0.0f;
}

void CarrierUnit::deliverOrder()
{
    if (!orderPending) {
        return;
    }
    // Each frame adds 1/60, so passing 100 takes about 6000 frames, or 100 seconds at 60 frames
    // per second.
    orderProgress += orderProgressStep;
    if (orderProgress <= 100.0f) {
        return;
    }
    // Capacity does not cap a delivery.
    for (int kind = 0; kind < CargoKindCount; kind++) {
        // With 4 air drones in stock and 8 ordered the stock becomes 12, although the capacity is
        // 8. The order is emptied in the same pass, so the goods cannot arrive twice and the cost
        // falls to 0 below.
        stock[kind] += order[kind];
        order[kind] = 0;
    }
    recomputeOrderCost();
    // Set directly, since setOrderPending would also reset the progress; this way it stays just
    // above 100 until the next order starts.
    orderPending = false;
    orderDelivered = true;
}

} // namespace vorel_game
