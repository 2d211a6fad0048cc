/*
 * Hands the logs on the active truck over to the lumber mill's objective, either from the menu or
 * through an offer made by the automatic action. RefreshData finds the truck, lists the add-ons
 * that carry logs and totals their points; OnUnloadBtnHandler works with that state, so a refresh
 * has to come first. After an unload with no menu showing, the HUD is asked to open the locator
 * menu.
 */
#include "interface/stations/lumber_mill_menu_handler.h"

#include "engine/render/scene/camera.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "levels/locators/lumber_mill.h"
#include "progress/achievements_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using Engine::Format;
using Physics::Trucks::TruckAddonData;
using Vek::Services::Localize;

void LumberMillMenuHandler::Describe(Engine::Type<LumberMillMenuHandler>& type) {
    type.Base<StationMenuHandler>()
        .Field("unloadBtn", &LumberMillMenuHandler::unloadBtn)
        .Field("captionText", &LumberMillMenuHandler::captionText)
        .Field("infoText", &LumberMillMenuHandler::infoText)
        .Method("OnMenuShowed", &LumberMillMenuHandler::OnMenuShowed)
        .Method("OnUnloadBtnHandler", &LumberMillMenuHandler::OnUnloadBtnHandler);
}

void LumberMillMenuHandler::OnWake() {
    Level::Locator::LumberMill::TryAutoAction().Add(*this, [this] { return TryAutoAction(); });
}

void LumberMillMenuHandler::OnDestroy() {
    Level::Locator::LumberMill::TryAutoAction().RemoveOwnedBy(*this);
}

void LumberMillMenuHandler::OnMenuShowed() {
    DisableHudButtons();
    RefreshData();
    RefreshUI();
}

void LumberMillMenuHandler::RefreshData() {
    truck = Physics::Trucks::FindActiveTruck();
    // Two sorts of add-on count: those that can take logs and hold some now, and those with
    // embedded logs, whatever they have available.
    truckAddons = PlacedAddons(truck.Get(), [](const TruckAddon& addon) {
        return (!addon.AvailableLogs().empty() && addon.IsHasPlacedLog()) || addon.IsEmbeddedLogs();
    });
    // Starts from zero at each refresh; loads worth 4 and 6 points give 10.
    currentTruckValue = 0;
    for (const auto& addon : truckAddons) {
        currentTruckValue += TruckAddonData::GetLoadPoints(addon->PlacedLogsType(), addon->Name());
    }
}

void LumberMillMenuHandler::RefreshUI() {
    const bool exists = lumberMillObjective.IsExist();
    const int value = exists ? lumberMillObjective.Value() : 0;
    // Completion is checked before the load, so a finished mill says so even to a full truck, and
    // the unload button below stays hidden.
    if (IsObjectiveCompleted()) {
        SetText(captionText, Localize("game_objective_complete"));
        SetText(infoText, Format(Localize("game_lumber_mill_done"), CompleteValue()));
    } else {
        const std::string_view caption =
            currentTruckValue <= 0 ? "game_lumber_mill_unavailable" : "game_lumber_mill_unload_truck";
        SetText(captionText, Format("{0} <color=white>({1}/{2})</color>", Localize(caption), value, CompleteValue()));
        SetText(infoText, currentTruckValue <= 0 ? Localize("game_receiving_load_no_loads")
                                                 : Format(Localize("game_receiving_load_load"), currentTruckValue));
    }
    ShowButton(unloadBtn, currentTruckValue > 0 && !IsObjectiveCompleted());
}

void LumberMillMenuHandler::OnUnloadBtnHandler() {
    if (!truck) {
        return;
    }
    // Whether each mill has had only long, only short or only old trucks' logs, and whether this load came with care.
    if (const auto& achievements = Achievements::AchievementsManager::Instance();
        achievements && lumberMillObjective.IsExist()) {
        // Has to run before the loop below, while the add-ons still carry the logs that are being
        // judged.
        achievements->UpdateLumberMillAchievementData(lumberMillObjective.ObjectiveIndex(), truckAddons, *truck);
        achievements->OnDriveCareFullyAchievement();
    }
    int points = 0;
    for (const auto& addon : truckAddons) {
        if (!addon) {
            continue;
        }
        // Read before the removal, because the points depend on the type of the logs in place.
        points += TruckAddonData::GetLoadPoints(addon->PlacedLogsType(), addon->Name());
        // Embedded logs leave together with their add-on, while placed logs come off and the
        // add-on stays on the truck.
        if (addon->IsEmbeddedLogs()) {
            truck->AddonsManager().RemoveAddonFromSlot(*addon, true);
        } else {
            addon->RemovePlacedLogs();
        }
    }
    if (lumberMillObjective.IsExist()) {
        // Credits the total of the last refresh, so this has to come before the RefreshData below,
        // which counts the truck again after the removal.
        lumberMillObjective.SetValue(lumberMillObjective.Value() + currentTruckValue);
    }
    GameNotificationsManager::ShowMessageNotification(Format("{0} {1}", points, Localize("game_load_points")),
                                                      truck->Owner().Position(), Engine::Camera::Main(), false);
    RefreshData();
    // The unload can also come from the offer while this menu is not active; OnMenuShowed then
    // draws the new state later.
    if (Owner().IsActiveInTree()) {
        RefreshUI();
    }
    if (const auto& menus = MenuManager::Instance(); menus && !menus->IsMenuShowing()) {
        ShowPopup();
    }
}

// Needs no handler object, so it can be given to the offer below as a plain function.
void LumberMillMenuHandler::ShowPopup() {
    if (const auto& hud = GameHud::Instance()) {
        hud->OnShowLocatorMenuHandler();
    }
}

bool LumberMillMenuHandler::TryAutoAction() {
    RefreshData();
    if (currentTruckValue == 0) {
        return false;
    }
    const auto& menus = MenuManager::Instance();
    if (!menus) {
        return false;
    }
    // A finished mill gets a notice only: no unload is offered and the logs stay on the truck.
    if (IsObjectiveCompleted()) {
        menus->ShowOfferOk(Format(Localize("game_lumber_mill_done"), CompleteValue()));
    } else {
        // Only the offer is made here; the logs leave the truck when its first handler runs, which
        // uses the truck and the total refreshed above.
        menus->ShowOfferYesNo(Localize("game_lumber_mill_offer_unload"),
                              MenuManager::Handler(this, &LumberMillMenuHandler::OnUnloadBtnHandler),
                              MenuManager::Handler(&LumberMillMenuHandler::ShowPopup));
    }
    return true;
}

}  // namespace Korvane::Gui
