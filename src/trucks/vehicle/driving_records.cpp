/*
 * Keeps a truck's damage and fuel within their capacities and tells listeners about changes. Both
 * store the new value before raising the event, so a listener reads the current state.
 * TruckFuel::Process burns fuel each frame and hands over to Stall when a running engine has none
 * left.
 */
#include "trucks/vehicle/driving_records.h"

#include "framework/services/services_manager.h"
#include "trucks/ports.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;
using Vek::Services::Localize;

void DamageData::Describe(Type<DamageData>& type) {
    type.Field("damageCapacity", &DamageData::damageCapacity).Field("damage", &DamageData::damage);
}

// The event carries the change after clamping: with a capacity of 100 and damage of 90, a value of
// 120 stores 100 and raises 10.
void DamageData::SetValue(int value) {
    const int change = Clamp(value, 0, damageCapacity) - damage;
    if (change != 0) {
        damage += change;
        OnChanged.Raise(change);
    }
}

void DamageData::SetRollover(bool value) {
    if (std::exchange(rollover, value) != value) {
        OnRollover.Raise(value);
    }
}

void TruckFuel::Describe(Type<TruckFuel>& type) {
    type.Field("capacity", &TruckFuel::capacity).Field("current", &TruckFuel::current);
}

void TruckFuel::SetCurrent(float value) {
    current = Clamp(value, 0.0f, capacity);
    OnChanged.Raise(current);
}

void TruckFuel::Process(Truck& truck) {
    if (capacity > 0.0001f) {
        // Outside hard levels, a consumption of 10 per second over a 0.02 s frame burns 0.12
        // instead of 0.2.
        const float modeFactor = Ports::IsHardLevel() ? 1.0f : casualModeConsumptionMult;
        SetCurrent(std::max(current - modeFactor * truck.GetFuelConsumption() * Time::Delta(), 0.0f));
    }
    if (truck.IsEngineEnabled(false) && IsEmpty()) {
        Stall(truck);
    }
}

void TruckFuel::Stall(Truck& truck) {
    Ports::ShowWarningAt(Localize("game_out_of_fuel"), truck.Owner().Position());
    OnEmpty.Raise();
    if (truck.Active()) {
        WinchManager::ResetWinch();
    }
    if (Ports::IsSinglePlayerLevel() && !Ports::IsHardLevel() && !isActiveMessageShowed) {
        // Holds a Ref, as the message may ask after the tank is gone.
        const auto isStillEmpty = [tank = Ref<TruckFuel>(this)] { return tank && tank->IsEmpty(); };
        isActiveMessageShowed = Ports::ShowActiveMessage(Localize("game_fuel_hint"), truck, isStillEmpty,
                                                         {this, [this] { isActiveMessageShowed = false; }});
    }
    truck.EnableEngine(false, false);
}

void TruckFuelMassBody::Describe(Type<TruckFuelMassBody>& type) {
    type.Field("body", &TruckFuelMassBody::body)
        .Field("initialMass", &TruckFuelMassBody::initialMass)
        .Field("mass", &TruckFuelMassBody::mass);
}

}  // namespace Korvane::Physics::Trucks
