// The small records that every truck carries: its driving input, its damage and its fuel.
#pragma once

#include "engine/physics/rigid_body.h"
#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {

class Truck;

/// What the controls write and the physics step reads.
struct TruckInput {
    static const TruckInput Default;

    float fSteer = 0.0f;       ///< -1 is full left, 1 full right.
    float fPedals = 0.0f;      ///< Negative accelerates and positive brakes; swapped in automatic reverse.
    float fAccelLimit = 1.0f;  ///< 0..1; caps the engine speed.
    bool isHandbrake = true;
    bool isDiffLock = false;
    bool isAllWheelDrive = false;
    bool isRobot = true;  ///< The automatic gearbox.
    bool isManualIdle = false;
};

inline const TruckInput TruckInput::Default;

class DamageData {
public:
    static void Describe(Engine::Type<DamageData>& type);

    int Value() const { return damage; }
    /// Clamped to the capacity.
    void SetValue(int value);
    /// 0 for a truck that takes no damage. `Progress` and `IsFull` mean nothing then.
    int Capacity() const { return damageCapacity; }
    float Progress() const { return static_cast<float>(damage) / static_cast<float>(damageCapacity); }
    bool IsFull() const { return damage == damageCapacity; }
    bool IsEmpty() const { return damage == 0; }
    /// These two raise no event.
    void SetFull() { damage = damageCapacity; }
    void SetEmpty() { damage = 0; }

    bool Rollover() const { return rollover; }
    void SetRollover(bool value);
    /// The strain on the engaged differential lock, which breaks above 1.
    float DiffStressDelay() const { return diffStressDelay; }
    void SetDiffStressDelay(float value) { diffStressDelay = value; }
    /// Seconds gathered towards the next water damage.
    float WaterDamageDelay() const { return waterDamageDelay; }
    void SetWaterDamageDelay(float value) { waterDamageDelay = value; }

    Engine::Event<bool> OnRollover;
    Engine::Event<int> OnChanged;  ///< Gives the new damage less the old.

private:
    int damageCapacity = 0;
    int damage = 0;
    float diffStressDelay = 0.0f;
    float waterDamageDelay = 0.0f;
    bool rollover = false;
};

/// The tank of a truck or of an add-on.
class TruckFuel : public Engine::Referent {
public:
    static constexpr float casualModeConsumptionMult = 0.6f;

    static void Describe(Engine::Type<TruckFuel>& type);

    float Current() const { return current; }
    /// Clamped to the capacity. Raises `OnChanged` even if nothing changes.
    void SetCurrent(float value);
    float Capacity() const { return capacity; }
    void SetCapacity(float value) { capacity = value; }
    /// A fraction, despite the name.
    float Percentage() const { return current / capacity; }
    bool IsEmpty() const { return current < 0.0001f; }

    /// Burns this frame's fuel, and stops an engine that has none.
    void Process(Truck& truck);

    Engine::Event<float> OnChanged;
    Engine::Event<> OnEmpty;

private:
    void Stall(Truck& truck);

    float capacity = 0.0f;
    float current = 0.0f;
    bool isActiveMessageShowed = false;
};

/// A body of an add-on that weighs `initialMass` with the tank empty and `mass` with it full.
struct TruckFuelMassBody {
    static void Describe(Engine::Type<TruckFuelMassBody>& type);

    Engine::Ref<Engine::RigidBody> body;
    float initialMass = 0.0f;
    float mass = 0.0f;
};

}  // namespace Korvane::Physics::Trucks
