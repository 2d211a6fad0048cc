/*
 * Puts the active truck's add-ons and logs, the level's points, the routes and the trailer attach
 * zone into the state that a place in the script needs. The truck and the level are looked up anew
 * on each call, and a call that finds none changes nothing. Order matters for the logs:
 * SetLogsAddonStatus has to place the add-on before SetLoadLogsStatus can load it, since the
 * latter returns quietly when the add-on is not in a slot.
 */
#include "tutorial/triggers/checkpoint_handler.h"

#include "levels/core/level_manager.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "tutorial/controller/tutorial_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TruckAddonData;

namespace {

TruckAddon* FindPlaced(const Physics::Trucks::Truck& truck, const TruckAddonData* data) {
    return data ? truck.AddonsManager().FindPlaced(*data) : nullptr;
}

/// Sets the value even of a sub-objective that is already complete, which would otherwise keep it: a restore must
/// be able to lock the tutorial's garage again.
template <class SubObjective>
void ForceValue(const SubObjective& sub, int points) {
    if (!sub.IsExist()) {
        Log::Error("Tutorial: the level has no sub-objective for its points");
        return;
    }
    // A completed sub-objective is reset first and then takes the points; one still in process is
    // simply overwritten, so its value can go down as well as up.
    if (!sub.IsInProcess()) {
        sub.Reset();
    }
    sub.SetValue(points);
}

}  // namespace

void CheckPointHandler::Describe(Type<CheckPointHandler>& type) {
    using Self = CheckPointHandler;
    type.Field("logsAddon", &Self::logsAddon)
        .Field("garageAddon", &Self::garageAddon)
        .Field("routesParent", &Self::routesParent)
        .Method("SetLoadLogsStatus", &Self::SetLoadLogsStatus)
        .Method("SetLogsAddonStatus", &Self::SetLogsAddonStatus)
        .Method("SetGarageAddonStatus", &Self::SetGarageAddonStatus)
        .Method("SetGaragePoints", &Self::SetGaragePoints)
        .Method("SetLogPoints", &Self::SetLogPoints)
        .Method("SetAllRoutesInactive", &Self::SetAllRoutesInactive)
        .Method("DisableTrailerAttachZone", &Self::DisableTrailerAttachZone);
}

// Acts only when the wanted state differs from the present one, so repeating a call is harmless:
// installing a placed add-on or removing an absent one does nothing.
void CheckPointHandler::SetAddonStatus(const std::shared_ptr<TruckAddonData>& addonData, bool isActive) {
    Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    if (!truck || !addonData) {
        return;
    }
    Physics::Trucks::TruckAddonsManager& addons = truck->AddonsManager();
    TruckAddon* placed = FindPlaced(*truck, addonData.get());
    if (isActive && !placed) {
        for (const Ref<TruckAddon>& addon : addons.AddonsList()) {
            // Matches by address: the truck's add-on must refer to this very data object, not to
            // one with equal contents.
            if (addon && &addon->GetAddonData() == addonData.get()) {
                addons.SetAddonToSlot(*addon);
                return;
            }
        }
        Log::Error("Tutorial: {} has no add-on {} to install", truck->Owner().Name(), addonData->Name());
    } else if (!isActive && placed) {
        addons.RemoveAddonFromSlot(*placed, true);
    }
}

void CheckPointHandler::SetLogsAddonStatus(bool isActive) {
    // The other add-on goes first whatever the argument is. With true only the logs add-on of the
    // two remains; with false neither does. SetGarageAddonStatus mirrors this.
    SetAddonStatus(garageAddon, false);
    SetAddonStatus(logsAddon, isActive);
}

void CheckPointHandler::SetGarageAddonStatus(bool isActive) {
    SetAddonStatus(logsAddon, false);
    SetAddonStatus(garageAddon, isActive);
}

void CheckPointHandler::SetLoadLogsStatus(bool isActive) {
    Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck();
    TruckAddon* addon = truck ? FindPlaced(*truck, logsAddon.get()) : nullptr;
    if (!addon) {
        return;
    }
    if (isActive && !addon->IsHasPlacedLog()) {
        const Physics::Trucks::LogsResult result =
            addon->TryLogsLoadAutomatic(TruckAddon::LogsType::SHORT, TruckAddon::LogsResultMessageType::All);
        // A load that the placement check refused has no logs to watch.
        if (result != Physics::Trucks::LogsResult::Done || !addon->PlacedLogs()) {
            Log::Error("Tutorial: the logs could not be loaded ({})", EnumName(result));
            return;
        }
        TutorialManager::WatchLogsLoss(*addon->PlacedLogs(), true);
    } else if (!isActive && addon->IsHasPlacedLog()) {
        // The watch ends while PlacedLogs still has logs to give, and before they are removed, so
        // this deliberate removal is not watched as a loss.
        TutorialManager::WatchLogsLoss(*addon->PlacedLogs(), false);
        addon->RemovePlacedLogs();
    }
}

void CheckPointHandler::SetGaragePoints(int points) {
    if (Level::LevelConfiguration* level = Level::CurrentLevel()) {
        ForceValue(level->BonusObjectives().GetSubObjective(Level::LevelBonusObjectives::ObjectiveType::Garages, 1),
                   points);
    }
}

void CheckPointHandler::SetLogPoints(int points) {
    if (Level::LevelConfiguration* level = Level::CurrentLevel()) {
        ForceValue(level->MainObjectives().GetSubObjective(0, 0), points);
    }
}

void CheckPointHandler::SetAllRoutesInactive() {
    if (!routesParent) {
        return;
    }
    // Switches off the children and leaves the parent as it is, so a single route can be turned on
    // again by itself.
    for (const auto& route : routesParent->Children()) {
        route->SetActive(false);
    }
}

void CheckPointHandler::DisableTrailerAttachZone() {
    if (const auto& trailers = Physics::Trucks::TrailersManager::Instance()) {
        trailers->DestroyActiveAttachZone();
    }
}

}  // namespace Korvane::Tutorial
