// The half of the HUD that leads elsewhere: truck selection, the menu buttons, the night switch, the timer and the
// messages over trucks.
#include "interface/functions/selector.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/trailer_attach_zone.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/vehicle/truck_damage.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::Truck;

namespace {

// These names are the keys by which `MenuManager` finds its menus, and this one is also compared
// with `availableLocatorMenuName`. A changed spelling here would break the lookup without a
// compile error.
constexpr std::string_view addonsMenuName = "AddonsMenu";
constexpr std::string_view functionsMenuName = "AdditionalFunctionsMenu";
constexpr std::string_view craneMenuName = "CraneMenu";

// A region that is unset or has no `CanvasGroup` is skipped, so a layout may leave either out.
void SetRegionInteractable(const Ref<Object>& region, bool interactable) {
    if (region) {
        if (auto* group = region->Get<Ui::CanvasGroup>()) {
            group->SetInteractable(interactable);
        }
    }
}

}  // namespace

// The name is stored even on a tutorial level; only the button is held back there. With
// "AddonsMenu" the button shows on an ordinary level and stays off in a tutorial, yet
// `AvailableLocatorMenuName` returns the name in both.
void GameHud::SetAvailableLocatorMenuName(const std::string& name) {
    availableLocatorMenuName = name;
    if (locatorMunusToggleGroup) {
        locatorMunusToggleGroup->SetToggled(!name.empty() && !Ports::IsTutorialLevel());
    }
}

// Switches the HUD between driving and choosing something in the world. The marker exists only for
// (true, true, ...); (true, false) enters the mode but takes the clean-up branch, removing any
// earlier marker and selectors. On leaving, the last two arguments change nothing, because the
// clean-up runs whatever they are.
void GameHud::SetSelectionModeActive(bool isActive, bool isLocatorNeeded, bool isTruckSelection) {
    if (bottomContainer) {
        bottomContainer->SetActive(!isActive);
    }
    if (rightContainer) {
        rightContainer->SetActive(!isActive);
    }
    Truck* truck = ActiveTruck();
    const Ref<Object>& marker = isTruckSelection ? truckSelectionLocatorTemplate : truckLocatorTemplate;
    if (isActive && isLocatorNeeded) {
        // Without an active truck or a template the mode still starts, only without a marker.
        if (truck && marker) {
            // Parented to the truck so that the marker moves along with it.
            truckLockator = &Instantiate(*marker, {.parent = &truck->Owner()});
        }
    } else {
        if (truckLockator) {
            truckLockator->Destroy();
            // Cleared at once, so a second call that leaves the mode finds nothing to destroy.
            truckLockator = nullptr;
        }
        if (worldToScreenParent) {
            // Inactive selectors are included, since one that is merely hidden would otherwise
            // outlive the mode.
            for (Selector* selector : worldToScreenParent->GetAllInChildren<Selector>(Search::WithInactive)) {
                selector->Owner().Destroy();
            }
        }
    }
    isSelectionModeActive = isActive;
    if (functionToggleGroup) {
        functionToggleGroup->SetToggled(isActive);
    }
    // The truck must not react to the controls while the player is choosing. Each way out of the
    // mode therefore has to pass through this method, or the input would stay blocked.
    if (tc) {
        tc->SetBlockUserInput(isActive);
    }
}

// On a tutorial level the call is ignored for both values, so the two buttons keep whatever state
// they had.
void GameHud::SetActiveMapAndAddFuncBtn(bool value) {
    if (Ports::IsTutorialLevel()) {
        return;
    }
    if (functionBtn) {
        functionBtn->SetButtonEnabled(value);
    }
    if (mapBtn) {
        mapBtn->SetInteractable(value);
    }
}

void GameHud::SetRegionsInteractable(bool interactable) {
    SetRegionInteractable(topLeftContainer, interactable);
    SetRegionInteractable(leftContainer, interactable);
}

// Selection mode is left before the menu opens, which gives the truck its input back and restores
// the bottom and right regions. This happens even when no menu name is set and the method then
// returns early.
void GameHud::OnShowLocatorMenuHandler() {
    if (availableLocatorMenuName == addonsMenuName) {
        Hide();
    }
    if (isSelectionModeActive) {
        SetSelectionModeActive(false, true, false);
    }
    const auto& menus = MenuManager::Instance();
    if (availableLocatorMenuName.empty() || !menus) {
        return;
    }
    // The menu is shown first and queried afterwards, because the regions are locked only for a
    // menu that is still open and not modal.
    menus->Show(availableLocatorMenuName);
    // Whoever watches the menu may have closed it again as it showed; the regions then stay as they are.
    if (MenuComponent* menu = menus->GetMenu(availableLocatorMenuName);
        menu && !menu->IsModal() && menus->IsMenuShowing(availableLocatorMenuName)) {
        SetRegionsInteractable(false);
    }
}

// Undoes the lock from `OnShowLocatorMenuHandler`. It is harmless when nothing was locked, as it
// only sets both regions interactable again.
void GameHud::OnHideLocatorMenuHandler() {
    SetRegionsInteractable(true);
}

// One button with four meanings, tried in order: cancel a selection, give up hitching, close the
// open functions menu, or open it. A press does just one of them, so cancelling a selection while
// attach zones exist leaves the zones for the next press.
void GameHud::OnAdditionalFunctionsBtnHandler() {
    const auto& menus = MenuManager::Instance();
    // Collected into a vector up front, so destroying the zones below does not disturb the search
    // that found them.
    const std::vector<TrailerAttachZone*> hitching = worldToScreenParent
                                                         ? worldToScreenParent->GetAllInChildren<TrailerAttachZone>()
                                                         : std::vector<TrailerAttachZone*>{};
    if (isSelectionModeActive) {
        SetSelectionModeActive(false, true, false);
        ResetWinchState(true);
    } else if (!hitching.empty()) {
        // The player gives up backing onto a trailer.
        for (TrailerAttachZone* zone : hitching) {
            zone->Owner().Destroy();
        }
    } else if (menus && menus->IsMenuShowing(functionsMenuName)) {
        menus->Hide(std::string(functionsMenuName));
    } else if (menus) {
        ResetWinchState(true);
        menus->Show(std::string(functionsMenuName));
    }
}

void GameHud::OnMapBtnHandler() {
    if (const auto& menus = MenuManager::Instance()) {
        menus->Show("MapMenu");
    }
}

void GameHud::OnCompassToMainMenuBtnHandler() {
    // The mode is ended before the map is shown, so the truck's input block and the hidden regions
    // do not last beyond it.
    if (isSelectionModeActive) {
        SetSelectionModeActive(false, true, false);
    }
    Ports::ShowMap();
}

void GameHud::OnPauseBtnHandler() {
    Ports::ShowPauseMenu();
}

// Fades the button in from alpha 0 to 1 over one second. The button itself is enabled at once,
// while its canvas group gets interactivity and raycasts back at the end of the fade, since
// `HideNightSwitcher` turns both off.
void GameHud::ShowNightSwitcher(Handler<IToggledButton&> callback) {
    if (!switchToNightToggleBtn) {
        return;
    }
    Object& button = switchToNightToggleBtn->Owner();
    button.SetActive(true);
    switchToNightToggleBtn->SetInteractable(true);
    switchToNightToggleBtn->OnToggled().Add(callback);
    if (auto* group = button.Get<Ui::CanvasGroup>()) {
        nightSwitchTween.Kill();
        group->SetAlpha(0.0f);
        // The callback holds a `Ref` and tests it because the group may be destroyed during the
        // second the fade takes.
        nightSwitchTween = Tweens::To(*group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 1.0f, 1.0f)
                               .OnComplete([group = Ref<Ui::CanvasGroup>(group)] {
                                   if (group) {
                                       group->SetInteractable(true);
                                       group->SetBlocksRaycasts(true);
                                   }
                               });
    }
}

// Presses are refused immediately, but the button stays in sight for 0.75 seconds and then fades
// for 0.5, so it is gone 1.25 seconds after the call. Its object is left active.
void GameHud::HideNightSwitcher() {
    if (!switchToNightToggleBtn) {
        return;
    }
    switchToNightToggleBtn->SetInteractable(false);
    if (auto* group = switchToNightToggleBtn->Owner().Get<Ui::CanvasGroup>()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        nightSwitchTween.Kill();
        nightSwitchTween = Tweens::Sequence(*this).AppendInterval(0.75f).Append(
            Tweens::To(*group, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, 0.0f, 0.5f));
    }
}

void GameHud::SetActiveTimer(bool value) {
    if (timerHud) {
        timerHud->Activate(value);
    }
}

void GameHud::UpdateTimer(float value) {
    if (timerHud) {
        timerHud->UpdateText(value);
    }
}

// Returns false when there is no template; neither callback is then handed on, so the caller must
// not wait for `endAction`.
bool GameHud::ShowActiveMessage(const std::string& messageText, Truck& truck,
                                ActiveMessage::CheckAction checkActiveMessageConditons, Handler<> endAction) {
    if (!activeMessageTemplate) {
        return false;
    }
    // Over the part of the truck that takes the damage, which may lie below its root.
    const auto* damage = truck.Owner().GetInChildren<Physics::Trucks::TruckDamage>(Search::WithInactive);
    auto& message = Instantiate(*activeMessageTemplate, {.parent = worldToScreenParent.Get()});
    message.InitializeWorldToScreen(damage ? &damage->Owner() : &truck.Owner(), Camera::Main());
    message.Initialize(messageText, truck, std::move(checkActiveMessageConditons), std::move(endAction));
    return true;
}

// The message is dropped silently when no template is set.
void GameHud::ShowGameMessage(const std::string& message, const Vec3& position, Camera* gameCamera, bool isWarning,
                              bool isHidenIcon) {
    if (gameMessageTemplate) {
        Object* parent = gameMessageParent ? &gameMessageParent->Owner() : worldToScreenParent.Get();
        Instantiate(*gameMessageTemplate, {.parent = parent})
            .Init(message, position, gameCamera, isWarning, isHidenIcon);
    }
}

void GameHud::OnAchievementCompleted(Achievements::AchievementData& data) {
    if (const auto& toasts = GameNotificationsManager::Instance()) {
        toasts->AddNotification(achievementNotificationTemplate.Get(),
                                std::make_shared<AchievementGameNotification::AchievementGameNotificationData>(&data),
                                true);
    }
}

EngineStallingMessage* GameHud::ShowEngineStallingMessage(Object& worldTransform, Camera* gameCamera) {
    if (!engineStallingMessageTemplate) {
        return nullptr;
    }
    auto& message = Instantiate(*engineStallingMessageTemplate, {.parent = worldToScreenParent.Get()});
    message.InitializeWorldToScreen(&worldTransform, gameCamera);
    return &message;
}

// The crane control

void GameHud::ShowCraneControl(Object& addon) {
    auto* crane = addon.Get<Physics::Trucks::Crane>();
    if (!crane) {
        return;
    }
    if (craneActivator) {
        craneActivator->SetToggled(true);
    }
    // The crane makes itself the truck's active one, which the camera and the menu then find.
    OnCraneActivate.Raise(crane->Owner());
    if (tc) {
        tc->SetCraneCamera(true);
    }
    if (const auto& menus = MenuManager::Instance()) {
        menus->Show(std::string(craneMenuName));
    }
    // Redraws now, so the indicators match the crane's state without waiting for the next timed
    // pass.
    RefreshUIElements();
}

// The camera and the menu are dismissed before the event is raised, so listeners to
// `OnCraneDeactivate` run when the crane's view is already closed. Opening goes the other way
// round, with the event first.
void GameHud::HideCraneControl(Physics::Trucks::Crane& crane) {
    if (craneActivator) {
        craneActivator->SetToggled(false);
    }
    if (tc) {
        tc->SetCraneCamera(false);
    }
    if (const auto& menus = MenuManager::Instance()) {
        menus->Close(std::string(craneMenuName));
    }
    OnCraneDeactivate.Raise(crane.Owner());
    RefreshUIElements();
}

}  // namespace Korvane::Gui
