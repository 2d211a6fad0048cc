/*
 * Watches trucks during a level and completes four bonus goals when their conditions hold. Two
 * goals look up their trucks by object name on the first frame and keep references to them, and
 * the other two judge whatever truck enters their zone. Trigger, winch and objective events lead
 * to a check, while the rescue is also polled by a routine. Handlers are added and removed in
 * pairs, so a goal that stops listening or goes away leaves nothing behind in the managers.
 */
#include "levels/bonus/vehicle_goals.h"

#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/core/level_manager.h"
#include "terrain/environment/audio_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level::Locator::BonusObjective {

using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;

namespace {

/// The first truck of the level whose object has that name.
Physics::Trucks::Truck* FindTruckNamed(std::string_view name) {
    if (const auto& trucks = TrucksManager::Instance()) {
        for (const Engine::Ref<Physics::Trucks::Truck>& truck : trucks->Trucks()) {
            if (truck && truck->Owner().Name() == name) {
                return truck.Get();
            }
        }
    }
    return nullptr;
}

// Gives an empty view when the manager or the truck's data is missing, which equals none of the
// names compared here, so callers need no check of their own.
std::string_view CatalogueName(const Physics::Trucks::Truck& truck) {
    const auto& trucks = TrucksManager::Instance();
    const TruckData* data = trucks ? trucks->GetTruckData(truck) : nullptr;
    return data ? std::string_view(data->Name()) : std::string_view();
}

}  // namespace

// DeliverUaz

void DeliverUaz::Describe(Engine::Type<DeliverUaz>& type) {
    type.Field("uazTransform", &DeliverUaz::uazTransform)
        .Field("krazTransform", &DeliverUaz::krazTransform)
        .Field("distance", &DeliverUaz::distance);
}

// Fixes the allowed gap from where the two trucks stand now: 12 m apart at the start gives a limit
// of 13 m. If either is missing, `distance` stays as it was and `Check` stops at the null
// reference.
void DeliverUaz::OnFirstFrame() {
    Physics::Trucks::Truck* uaz = FindTruckNamed(UAZ_TRUCK_NAME);
    Physics::Trucks::Truck* kraz = FindTruckNamed(KRAZ_TRUCK_NAME);
    uazTransform = uaz ? &uaz->Owner() : nullptr;
    krazTransform = kraz ? &kraz->Owner() : nullptr;
    if (uaz && kraz) {
        distance = glm::distance(uaz->Owner().Position(), kraz->Owner().Position()) + slack;
    }
}

// A completed main objective is a second way into `Check`, which compares only the gap between the
// trucks and so needs no new trigger entry.
void DeliverUaz::OnEnable() {
    if (LevelConfiguration* level = CurrentLevel()) {
        level->MainObjectives().OnObjectiveCompleted.Add(this, &DeliverUaz::Check);
    }
}

void DeliverUaz::OnDisable() {
    if (LevelConfiguration* level = CurrentLevel()) {
        level->MainObjectives().OnObjectiveCompleted.Remove(this, &DeliverUaz::Check);
    }
}

void DeliverUaz::OnTriggerEnter(Engine::Collider&, Engine::Collider& other) {
    const Engine::RigidBody* body = other.AttachedBody();
    // The collider may belong to a part of the truck, so the truck is sought upwards from the
    // object that owns the rigid body.
    const Physics::Trucks::Truck* truck = body ? body->Owner().GetInParents<Physics::Trucks::Truck>() : nullptr;
    if (truck && CatalogueName(*truck) == KRAZ_TRUCK_NAME) {
        Check();
    }
}

// Without both trucks from the first frame on, it never completes.
void DeliverUaz::Check() {
    const Goal goal = FindGoal(GoalType::DeliverUaz);
    if (!uazTransform || !krazTransform || !IsRunOpen() || !goal.IsExist() || !goal.IsInProcess()) {
        return;
    }
    // Both positions are read at this moment, and a gap of exactly the limit still counts.
    if (glm::distance(uazTransform->Position(), krazTransform->Position()) <= distance) {
        goal.Complete();
        ShowResultHint(goal, false);
        Owner().SetActive(false);
    }
}

// DoubleUaz

void DoubleUaz::Describe(Engine::Type<DoubleUaz>&) {}

void DoubleUaz::OnTruckEnter(Truck&) {
    if (!LevelManager::Instance()) {
        return;
    }
    // Counted afresh at each entry from the trucks held in `trucks`, skipping null references. One
    // roof scout beside some other truck gives 1, which is not enough.
    const auto roofs = std::ranges::count_if(trucks, [](const Engine::Ref<Truck>& inside) {
        return inside && inside->Owner().Name() == UAZ_ROOF_TRUCK_NAME;
    });
    if (roofs >= 2) {
        CompleteUnguarded(FindGoal(GoalType::DoubleUaz), false);
    }
}

// TrailerVagon

void TrailerVagon::Describe(Engine::Type<TrailerVagon>&) {}

void TrailerVagon::OnTruckEnter(Truck& truck) {
    if (!LevelManager::Instance()) {
        return;
    }
    const auto& placed = truck.AddonsManager().PlacedAddons();
    // The add-ons are read only as the truck enters, so a wagon hooked up inside the zone counts
    // at the next entry.
    const bool hasWagon = std::ranges::any_of(placed, [](const Engine::Ref<Physics::Trucks::TruckAddon>& addon) {
        return addon && addon->Name() == TRAILER_VAGON_ADDON_NAME;
    });
    if (hasWagon) {
        CompleteUnguarded(FindGoal(GoalType::TrailerVagon), true);
        Owner().SetActive(false);
    }
}

// RescueUral

void RescueUral::Describe(Engine::Type<RescueUral>& type) {
    type.Field("overlay", &RescueUral::overlay)
        .Field("mapMarkerTemplate", &RescueUral::mapMarkerTemplate)
        .Field("nameText", &RescueUral::nameText)
        .Field("unlockClip", &RescueUral::unlockClip)
        .Field("rescueTruck", &RescueUral::rescueTruck);
}

// Without the truck there is nothing to rescue, so the object is switched off before the routine
// starts or the winch event is joined.
void RescueUral::OnFirstFrame() {
    rescueUralObjective = FindGoal(GoalType::RescueUral);
    rescueTruck = FindTruckNamed(URAL_TRUCK_NAME);
    if (!rescueTruck) {
        Owner().SetActive(false);
        return;
    }
    if (rescueTruck->Locked()) {
        if (nameText) {
            const auto& trucks = TrucksManager::Instance();
            const TruckData* data = trucks ? trucks->GetTruckData(*rescueTruck) : nullptr;
            nameText->SetText(data ? Vek::Services::Localize(data->LocalizationID()) : rescueTruck->Owner().Name());
        }
    } else if (overlay) {
        // A truck that is already unlocked needs no marking on the ground.
        overlay->SetActive(false);
    }
    StartRoutine(WatchRescue());
    if (const auto& winches = WinchManager::Instance()) {
        winches->OnWinchCreated.Add(this, &RescueUral::OnWinchCreated);
    }
}

void RescueUral::OnDestroy() {
    StopListening();
}

void RescueUral::StopListening() {
    if (const auto& winches = WinchManager::Instance()) {
        winches->OnWinchCreated.Remove(this, &RescueUral::OnWinchCreated);
    }
}

void RescueUral::OnWinchCreated() {
    const Physics::Trucks::Truck* driven = Physics::Trucks::FindActiveTruck();
    // The null tests come first because the distance needs both trucks. Returning here keeps the
    // subscription, so a later winch can still count; exactly 30 m is near enough.
    if (!rescueTruck || !driven ||
        glm::distance(rescueTruck->Owner().Position(), driven->Owner().Position()) > winchDistance) {
        return;
    }
    if (Physics::Trucks::Truck::GetWinchTruck(true, true) != rescueTruck.Get()) {
        return;
    }
    // If the truck was unlocked already, nothing is announced or played and only the listening
    // ends.
    if (rescueTruck->Locked()) {
        rescueTruck->SetLocked(false);
        // Raised after the lock is cleared, so that listeners reading the truck find it unlocked.
        onDataChanged.Raise();
        if (const auto& audio = Audio::AudioManager::Instance()) {
            audio->PlayGameSound(unlockClip);
        }
        if (overlay) {
            overlay->SetActive(false);
        }
    }
    StopListening();
}

// Checks once at the start and then every half second of game time. The routine doesn't ask how
// the truck was unlocked, only that it is. Water 0.79 m deep passes and 0.8 m does not, and a
// missing terrain just means another wait.
Engine::Routine RescueUral::WatchRescue() {
    while (true) {
        const auto& terrain = GameTerrain::TerrainWorld::Instance();
        if (rescueTruck && !rescueTruck->Locked() && !rescueTruck->DamageData().IsFull() && terrain &&
            terrain->GetWaterLevel(XZ(rescueTruck->Owner().Position())) < shallowDepth) {
            CompleteWithHint(rescueUralObjective);
            Owner().SetActive(false);  // Ends this routine too.
            co_return;
        }
        co_await Engine::GameSeconds(checkInterval);
    }
}

}  // namespace Korvane::Level::Locator::BonusObjective
