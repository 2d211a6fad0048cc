/*
 * Runs a level from its first frame to its end. The first frame subscribes to the main objectives
 * and to truck changes, then loads the per-level file; from then on each frame checks the active
 * truck for runaway speed, adds to the statistics and, outside the tutorial, saves when one is
 * due. The numbers go into the state record of the current LevelConfiguration, which the saves
 * later write out. A completed challenge and a failed level of whichever mode end with their saves
 * erased, while a completed single-player level is saved.
 */
#include "levels/core/game_logic.h"

#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "levels/locators/garage.h"
#include "levels/ports.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Game {

using namespace Engine;
using Level::LevelConfiguration;
using Level::LevelManager;
using Level::LevelMode;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;
using Vek::Services::ServicesManager;

namespace {

// Needs a live LevelManager, so callers that may run while the level is unloading test the
// instance first.
LevelConfiguration& Configuration() {
    return LevelManager::Instance()->Configuration();
}

void StopBody(RigidBody* body) {
    if (body) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

}  // namespace

void GameLogic::OnFirstFrame() {
    LevelConfiguration& level = Configuration();
    Level::Ports::ReportLevelStart(level.SceneName());
    // The bound matches the 0.0001 that SetNotNew stores: a challenge marked as started but not
    // yet played still gets the welcome, while one resumed at 35 seconds does not.
    if (level.Mode() == LevelMode::Challenge && level.Status().Time() <= 0.0001f) {
        Level::Ports::ShowMenu("ChallengeWelcomeMenu");
    }
    level.MainObjectives().OnAllObjectivesCompleted.Add(this, &GameLogic::OnLevelCompleted);
    level.MainObjectives().OnObjectiveFailed.Add(this, &GameLogic::OnLevelFailed);
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Add(this, &GameLogic::OnActiveTruckChanged);
    }
    // Called by hand for the truck that is already active, so that lastFuel starts at its real
    // level instead of 0.
    OnActiveTruckChanged();
    ServicesManager& services = *ServicesManager::Instance();
    services.SetFileSaveName(level.SceneName());
    services.FileSave().Load();
    lastAutoSaveTime = Time::Now();
    // Until this is set, OnApplicationPause saves nothing, so a pause before the load above cannot
    // write a level that has not been read yet.
    isStarted = true;
}

void GameLogic::OnFrame() {
    if (!LevelManager::Instance()) {
        return;  // The level is being unloaded.
    }
    // Comes before the statistics, so the speed of a thrown truck is already zeroed and adds
    // nothing to the distance travelled.
    RescueRunaway();
    GatherStatistics();
    if (Configuration().Mode() != LevelMode::Tutorial) {
        AutoSave();
    }
}

void GameLogic::RescueRunaway() {
    Truck* truck = Physics::Trucks::FindActiveTruck();
    // Compares squares to spare a root: 50 m/s gives 2500 against 3600 and is left alone, 61 m/s
    // gives 3721 and is rescued.
    if (!truck || LengthSquared(truck->Chassis().Velocity()) <= runawaySpeed * runawaySpeed) {
        return;
    }
    Log::Error("Truck moving very fast");
    // Speeds are cleared as well as poses, since a body put back with its old velocity would fly
    // off again and trip the same test on a later frame.
    StopBody(&truck->Chassis());
    for (const auto& reset : truck->ChassisReset()) {
        StopBody(reset.Body.Get());
    }
    truck->ChassisReset().ResetToStart();
    for (const Ref<Physics::Trucks::TruckAddon>& addon : truck->AddonsManager().PlacedAddons()) {
        if (!addon) {
            continue;
        }
        // The add-on's own body alone, then everything that it carries.
        if (const auto& own = addon->BodyReset(); own.Length() > 0) {
            StopBody(own[0].Body.Get());
            own[0].ResetToStart();
        }
        for (const auto* bodies : {&addon->BodiesReset(), &addon->LogsReset()}) {
            for (const auto& reset : *bodies) {
                StopBody(reset.Body.Get());
            }
            bodies->ResetToStart();
        }
    }
    Rescue(*truck);
}

/// Into the nearest unlocked garage, turned across its box.
void GameLogic::Rescue(Truck& truck) {
    std::vector<Level::Locator::Garage*> garages =
        Level::Locator::UnlockedGarages(LevelManager::Instance()->Locators());
    // The box is dereferenced below, so garages without one must go before the nearest is chosen.
    std::erase_if(garages, [](const Level::Locator::Garage* garage) { return !garage->Box(); });
    // With no garage to go to, the truck stays where it was stopped and keeps its loads, and the
    // winch is not reset.
    if (garages.empty()) {
        return;
    }
    const Vec3 from = truck.Owner().Position();
    const auto nearest = std::ranges::min_element(garages, {}, [&](const Level::Locator::Garage* garage) {
        return LengthSquared(garage->Owner().Position() - from);
    });
    const BoxCollider& box = *(*nearest)->Box();
    // Only a successful move costs the loads and counts as a rescue; the winch reset at the end
    // follows a failed move too.
    if (Physics::Trucks::TruckTools::MoveTruckRotated90InBox(truck, box.Owner(), box.Size(), true)) {
        // The rescue costs the add-ons their loads and supplies.
        for (const Ref<Physics::Trucks::TruckAddon>& addon : truck.AddonsManager().PlacedAddons()) {
            if (!addon) {
                continue;
            }
            if (!addon->AvailableLogs().empty() && addon->IsHasPlacedLog()) {
                addon->RemovePlacedLogs();
            }
            addon->SetFuel(0.0f);
            addon->SetRepair(0);
        }
        LevelConfiguration& level = Configuration();
        // The cast relies on the mode, which only SinglePlayerConfiguration reports as
        // SinglePlayer. Rescues after the objectives are complete are not counted.
        if (level.Mode() == LevelMode::SinglePlayer && !level.MainObjectives().IsAllCompleted()) {
            auto& state = static_cast<Level::SinglePlayerConfiguration&>(level).SingleState();
            state.SetNumTimesRescued(state.NumTimesRescued() + 1);
        }
    }
    Level::Ports::ResetWinchState(true);
}

void GameLogic::GatherStatistics() {
    LevelConfiguration::State& status = Configuration().Status();
    const float dt = Time::Delta();
    status.SetTime(status.Time() + dt);
    // The clock is copied on each frame so that whichever save comes next holds the current hour,
    // which ChallengeConfiguration::OnAfterLoad gives back to the clock.
    if (auto* challenge = dynamic_cast<Level::ChallengeConfiguration::State*>(&status)) {
        if (const auto& clock = DayTime::DayTimeManager::Instance()) {
            challenge->SetDayTime(clock->DayTime());
            challenge->SetIsDayTimeFreeze(clock->IsDayTimeFreeze());
        }
    }
    if (Truck* truck = Physics::Trucks::FindActiveTruck()) {
        status.SetDistanceTraveled(status.DistanceTraveled() + dt * glm::length(truck->Chassis().Velocity()));
        const float fuel = truck->Fuel().Current();
        // Only a drop counts as consumption. From 50 to 49.5 adds 0.5; refuelling to 80 adds
        // nothing, and the next drop is measured from 80.
        if (lastFuel - fuel > 0.0f) {
            status.SetFuelConsumed(status.FuelConsumed() + (lastFuel - fuel));
        }
        lastFuel = fuel;
    }
}

void GameLogic::AutoSave() {
    const auto& services = ServicesManager::Instance();
    // An open menu only postpones the save: lastAutoSaveTime is left as it is, so an overdue save
    // happens on the first frame without a menu.
    if (!services || Time::Now() - lastAutoSaveTime <= autoSaveTime || Level::Ports::IsMenuShowing()) {
        return;
    }
    lastAutoSaveTime = Time::Now();
    services->Save().Save();
    services->CloudSave().Save();
}

void GameLogic::OnApplicationPause(bool isPaused) {
    const auto& services = ServicesManager::Instance();
    if (isPaused && isStarted && services && LevelManager::Instance() &&
        Configuration().Mode() != LevelMode::Tutorial) {
        services->CloudSave().Save();
        services->FileSave().Save();
    }
}

void GameLogic::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && !Level::Ports::IsMenuShowing("GameMenu")) {
        Level::Ports::ShowMenu("GameMenu");
    }
}

void GameLogic::OnLevelCompleted() {
    Level::Ports::CloseAllMenus();
    LevelConfiguration& level = Configuration();
    if (level.Mode() == LevelMode::Challenge) {
        Level::Ports::ShowMenu("ChallengeCompleteMenu");  // Its handlers see the run before it is reset.
        // Must follow the menu, because it clears the time, fuel and distance of the run in memory
        // as well as in the store.
        level.ResetSaves();
    } else if (level.Mode() == LevelMode::SinglePlayer) {
        Level::Ports::ShowMenu("SinglePlayerCompleteMenu");
        ServicesManager::Instance()->CloudSave().Save();
        ServicesManager::Instance()->FileSave().Save();
    }
    Owner().SetActive(false);
}

void GameLogic::OnLevelFailed(Level::MainObjective) {
    LevelConfiguration& level = Configuration();
    if (level.Mode() == LevelMode::Challenge) {
        Level::Ports::ShowMenu("ChallengeFailMenu");
    }
    Owner().SetActive(false);
    level.ResetSaves();
}

// Takes the new truck's level as the baseline. Without this, switching from a truck with 80 units
// to one with 30 would count 50 as burnt.
void GameLogic::OnActiveTruckChanged() {
    const Truck* truck = Physics::Trucks::FindActiveTruck();
    lastFuel = truck ? truck->Fuel().Current() : 0.0f;
}

// Each singleton is tested separately, so one that is already gone does not stop the cleanup of
// the others.
void GameLogic::OnRelease() {
    if (const auto& level = LevelManager::Instance()) {
        level->Configuration().MainObjectives().OnAllObjectivesCompleted.RemoveOwnedBy(this);
    }
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.RemoveOwnedBy(this);
    }
    if (const auto& services = ServicesManager::Instance()) {
        services->SetFileSaveName("");
    }
}

}  // namespace Korvane::Game
