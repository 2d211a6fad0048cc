/*
 * Each rule turns one source, such as a truck event, a trigger, a timed poll or a frame check,
 * into a call to Break, and leaves the goal itself to the shared base class. Overrides of the
 * first-frame, enable and disable steps call the base version first, then add or remove their own
 * listeners. Most listeners live from enable to disable; the damage rule instead holds its own
 * from the first frame until a successful break, completion or destruction.
 */
#include "levels/bonus/driving_rules.h"

#include "levels/breakables/breakable_object.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level::Locator::BonusObjective {

using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;

namespace {

// Looks upwards from the body's owner, so a collider on any part of a truck finds the whole truck.
// The result is null for colliders without a body and for bodies that belong to no truck.
Truck* TruckOf(const Engine::Collider& collider) {
    const Engine::RigidBody* body = collider.AttachedBody();
    return body ? body->Owner().GetInParents<Truck>() : nullptr;
}

}  // namespace

// Acceleration

void Acceleration::Describe(Engine::Type<Acceleration>& type) {
    type.Field("tc", &Acceleration::tc);
}

void Acceleration::OnFirstFrame() {
    EndOfLevelGoal::OnFirstFrame();
    Listen();
}

void Acceleration::OnEnable() {
    EndOfLevelGoal::OnEnable();
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Add(this, &Acceleration::OnActiveTruckChanged);
    }
}

void Acceleration::OnDisable() {
    EndOfLevelGoal::OnDisable();
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Remove(this, &Acceleration::OnActiveTruckChanged);
    }
}

// A switch before the first frame finds no controller yet; the first frame then subscribes.
void Acceleration::OnActiveTruckChanged() {
    if (tc) {
        // The old controller must be let go before Listen overwrites `tc`; afterwards nothing here
        // could reach it, and it would go on reporting to this rule.
        tc->OnAccelerating.Remove(this, &Acceleration::OnAccelerating);
        Listen();
    }
}

void Acceleration::Listen() {
    tc = TruckControl::Instance();
    if (tc) {
        tc->OnAccelerating.Add(this, &Acceleration::OnAccelerating);
    }
}

void Acceleration::OnAccelerating(bool value) {
    if (!value) {
        Break();
    }
}

// DontDamage

void DontDamage::Describe(Engine::Type<DontDamage>&) {}

void DontDamage::OnFirstFrame() {
    EndOfLevelGoal::OnFirstFrame();
    if (const auto& trucks = TrucksManager::Instance()) {
        // The list is read once. Each truck subscribed to is also kept in `watched`, so that
        // exactly these are unsubscribed later.
        for (const Engine::Ref<Truck>& truck : trucks->Trucks()) {
            if (truck) {
                truck->DamageData().OnChanged.Add(this, &DontDamage::OnDamageChanged);
                watched.push_back(truck);
            }
        }
    }
}

void DontDamage::OnDestroy() {
    if (TrucksManager::Instance()) {
        StopWatching();
    }
}

void DontDamage::OnDamageChanged(int delta) {
    // Repairs and zero changes are ignored: a delta of -20 does nothing, 1 calls Break. If Break
    // returns false, the trucks stay watched.
    if (delta > 0 && Break()) {
        StopWatching();
    }
}

// Trucks may have vanished since the first frame, so each reference is tested. Clearing the list
// makes a second call, such as destruction after a break, do nothing.
void DontDamage::StopWatching() {
    for (const Engine::Ref<Truck>& truck : watched) {
        if (truck) {
            truck->DamageData().OnChanged.Remove(this, &DontDamage::OnDamageChanged);
        }
    }
    watched.clear();
}

// DontDriveBridge

void DontDriveBridge::Describe(Engine::Type<DontDriveBridge>&) {}

void DontDriveBridge::OnTriggerEnter(Engine::Collider&, Engine::Collider& other) {
    // Any truck counts here, not only the active one.
    if (TruckOf(other)) {
        Break();
        Owner().SetActive(false);
    }
}

// Lane

void Lane::Describe(Engine::Type<Lane>& type) {
    type.Method("OnStay", &Lane::OnStay);
}

// Only the active truck is judged, and by where it points, not where it moves. The dot product of
// the two forward axes is negative beyond 90 degrees: a truck turned 80 degrees from the lane
// gives about 0.17 and passes, one turned 100 degrees gives about -0.17 and breaks the rule.
void Lane::OnStay(Engine::Collider& section, Engine::Collider& other) {
    Truck* truck = TruckOf(other);
    if (!truck || truck != Physics::Trucks::FindActiveTruck()) {
        return;
    }
    // Square across the lane is not against it.
    if (glm::dot(truck->Owner().Forward(), section.Owner().Forward()) < 0.0f) {
        Break();
    }
}

// NoDifflock, NoRear

void PeriodicTruckRule::OnFirstFrame() {
    EndOfLevelGoal::OnFirstFrame();
    // The change event only tells of later switches, so the truck already active is fetched here.
    truck = TrucksManager::Instance() ? TrucksManager::Instance()->ActiveTruck() : Engine::Ref<Truck>();
    StartRoutine(Watch());
}

void PeriodicTruckRule::OnEnable() {
    EndOfLevelGoal::OnEnable();
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Add(this, &PeriodicTruckRule::OnActiveTruckChanged);
    }
}

void PeriodicTruckRule::OnDisable() {
    EndOfLevelGoal::OnDisable();
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Remove(this, &PeriodicTruckRule::OnActiveTruckChanged);
    }
}

// The running watch reads `truck` anew at each check, so replacing it is enough; the routine need
// not restart.
void PeriodicTruckRule::OnActiveTruckChanged() {
    truck = TrucksManager::Instance()->ActiveTruck();
}

// An empty truck just means another wait. Because this samples, a breach that begins and ends
// between two checks, say from 0.05 to 0.20 seconds after one, goes unseen.
Engine::Routine PeriodicTruckRule::Watch() {
    while (!truck || !IsBroken(*truck)) {
        co_await Engine::GameSeconds(checkInterval);
    }
    Break();
}

void NoDifflock::Describe(Engine::Type<NoDifflock>& type) {
    type.Field("truck", &NoDifflock::truck);
}

void NoRear::Describe(Engine::Type<NoRear>& type) {
    type.Field("truck", &NoRear::truck);
}

// NoWinch

void NoWinch::Describe(Engine::Type<NoWinch>&) {}

void NoWinch::OnEnable() {
    EndOfLevelGoal::OnEnable();
    if (const auto& winches = WinchManager::Instance()) {
        winches->OnWinchPulling.Add(this, &NoWinch::OnWinchPulling);
    }
}

void NoWinch::OnDisable() {
    EndOfLevelGoal::OnDisable();
    if (const auto& winches = WinchManager::Instance()) {
        winches->OnWinchPulling.Remove(this, &NoWinch::OnWinchPulling);
    }
}

// The end of a pull is reported through the same event with false and must not count.
void NoWinch::OnWinchPulling(bool value) {
    if (value) {
        Break();
    }
}

// Fences

void Fences::Describe(Engine::Type<Fences>&) {}

void Fences::OnEnable() {
    EndOfLevelGoal::OnEnable();
    // The event is static and not tied to one fence, so no instance is tested, and it has to be
    // given back on disable.
    FenceBreakHandler::OnBreak().Add(this, &Fences::OnFenceBroken);
}

void Fences::OnDisable() {
    EndOfLevelGoal::OnDisable();
    FenceBreakHandler::OnBreak().Remove(this, &Fences::OnFenceBroken);
}

// FinishAtNight

void FinishAtNight::Describe(Engine::Type<FinishAtNight>&) {}

void FinishAtNight::OnFrame() {
    const auto& clock = DayTime::DayTimeManager::Instance();
    // 5.99 floors to 5 and passes, 6.0 breaks, and so does 23.5, which floors to 23.
    if (clock && std::floor(clock->DayTime()) >= dawnHour) {
        Break();
    }
}

}  // namespace Korvane::Level::Locator::BonusObjective
