/*
 * Turns the garage points of the active truck's add-ons into progress on an unlock objective and
 * takes those add-ons off the truck. The menu and the automatic action both look up the truck and
 * refresh the data first, then share OnUnloadBtnHandler for the handover. That handler works with
 * the list and the sum of the last refresh, so it must not run before one. The objective is set
 * from outside and may not exist, in which case the add-ons are still removed but nothing is
 * credited.
 */
#include "interface/stations/garage_menu_handler.h"

#include "engine/render/scene/camera.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/hud/notifications.h"
#include "levels/locators/garage.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using Engine::Format;
using Vek::Services::Localize;

void GarageMenuHandler::Describe(Engine::Type<GarageMenuHandler>& type) {
    type.Base<StationMenuHandler>()
        .Field("amountText", &GarageMenuHandler::amountText)
        .Field("infoText", &GarageMenuHandler::infoText)
        .Field("unloadBtn", &GarageMenuHandler::unloadBtn)
        .Method("OnMenuShowed", &GarageMenuHandler::OnMenuShowed)
        .Method("OnUnloadBtnHandler", &GarageMenuHandler::OnUnloadBtnHandler);
}

void GarageMenuHandler::OnWake() {
    Level::Locator::Garage::TryAutoAction().Add(*this, [this] { return TryAutoAction(); });
}

void GarageMenuHandler::OnDestroy() {
    Level::Locator::Garage::TryAutoAction().RemoveOwnedBy(*this);
}

void GarageMenuHandler::OnMenuShowed() {
    DisableHudButtons();
    truck = Physics::Trucks::FindActiveTruck();
    RefreshData();
    RefreshUI();
}

// Sets the list, canUnload and the sum together so that they agree. Two add-ons worth 2 and 3
// points give a sum of 5.
void GarageMenuHandler::RefreshData() {
    truckAddons =
        PlacedAddons(truck.Get(), [](const TruckAddon& addon) { return addon.GetAddonData().GaragePoints() > 0; });
    canUnload = !truckAddons.empty();
    garagePointsSum = 0;
    for (const auto& addon : truckAddons) {
        garagePointsSum += addon->GetAddonData().GaragePoints();
    }
}

void GarageMenuHandler::RefreshUI() {
    SetText(infoText, garagePointsSum <= 0 ? Localize("game_receiving_garage_locked")
                                           : Format(Localize("game_receiving_garage_points"), garagePointsSum));
    // Without an objective the amount reads (0/0), and neither its value nor its configuration is
    // touched.
    const bool exists = garageUnlockObjective.IsExist();
    const std::string amount = Format("<color=white>({0}/{1})</color>", exists ? garageUnlockObjective.Value() : 0,
                                      exists ? garageUnlockObjective.Configuration().completeValue : 0);
    SetText(amountText, Format(Localize("game_garage_unavailable"), amount));
    ShowButton(unloadBtn, canUnload);
}

void GarageMenuHandler::OnUnloadBtnHandler() {
    if (!truck) {
        return;
    }
    // Walks this handler's own list while the add-ons leave the truck's manager; an entry whose
    // add-on is gone is passed over.
    for (const auto& addon : truckAddons) {
        if (addon) {
            truck->AddonsManager().RemoveAddonFromSlot(*addon, true);
        }
    }
    GameNotificationsManager::ShowMessageNotification(
        Format("{0} {1}", garagePointsSum, Localize("game_garage_points")), truck->Owner().Position(),
        Engine::Camera::Main(), true);
    if (garageUnlockObjective.IsExist()) {
        garageUnlockObjective.SetValue(garageUnlockObjective.Value() + garagePointsSum);
        // Compared with >= because a handover can overshoot the goal: 8 of 10 plus 3 points asks
        // for 11.
        if (garageUnlockObjective.Value() >= garageUnlockObjective.Configuration().completeValue) {
            garageUnlockObjective.Complete();
            GameNotificationsManager::ShowInfoNotification(
                Format(Localize("game_item_unlocked"), Localize("game_locator_garage")), {}, true);
        }
    }
    // Cleared only now, since the notification and the objective above both need the sum.
    garagePointsSum = 0;
    // Collects again after the removal, so that the unload button goes away once no add-on with
    // points is left.
    RefreshData();
    RefreshUI();
}

bool GarageMenuHandler::TryAutoAction() {
    truck = Physics::Trucks::FindActiveTruck();
    RefreshData();
    if (!canUnload) {
        return false;
    }
    OnUnloadBtnHandler();
    return true;
}

}  // namespace Korvane::Gui
