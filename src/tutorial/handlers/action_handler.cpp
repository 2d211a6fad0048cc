/*
 * Readies the HUD, the truck and the station menus for each tutorial stage, through steps that
 * scene data calls by name. A step looks up the HUD buttons, menus or truck afresh, does nothing
 * with what it cannot find, then sets the controls and places an arrow. A station lesson runs in
 * two halves: the start step leaves a listener of this handler on one button of the menu, and the
 * click on it closes that menu. Steps that must wait run as routines, at the end of the frame or
 * in the next one. Flags are lowered here at a stage's start, so whatever raises them has to do so
 * afterwards.
 */
#include "tutorial/handlers/action_handler.h"

#include "engine/render/rig/orbit_rig.h"
#include "interface/functions/selector.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/guidance/tutorial_access.h"
#include "tutorial/hints/tutorial_arrow.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;

using namespace Guide;

namespace {

/// Where the garage lesson's truck stands after a restore.
const Vec3 garagePosition{133.95f, 19.9f, -156.565f};
// Forms one pose with the position above, so the two have to be changed together.
const Vec3 garageEuler{1.8f, -85.232f, -1.3f};

// Lowers a flag as its stage begins, so that a swipe or a turn made earlier does not count for the
// new stage.
void ClearFlag(PredicateFlags flag) {
    SequenceManager::SetPredicateFlag(flag, false);
}

// Null both when there is no trucks manager and when no truck is active. The raw pointer is meant
// for use at once; a routine that waits takes a Ref instead, as LookAlongTheBay does.
Physics::Trucks::Truck* ActiveTruck() {
    const auto& trucks = TrucksManager::Instance();
    return trucks ? trucks->ActiveTruck().Get() : nullptr;
}

/// The arrow placed on a switch follows it: gone while it is on, back while it is off.
void FollowSwitchWithArrow(const Gui::BaseToggledButton* toggle) {
    // The click handlers pass on what the HUD gives them unchecked, so a missing switch ends here.
    if (!toggle) {
        return;
    }
    // Inactive children are searched too: an arrow that was switched off while hidden must still
    // be found when it has to come back.
    auto* arrow = toggle->Owner().GetInChildren<TutorialArrow>(Search::WithInactive);
    if (!arrow) {
        return;
    }
    // Goes by the switch's state and not by the number of clicks. Starting from off with the arrow
    // visible, a click that turns the switch on hides the arrow, and the click that turns it off
    // again brings it back.
    if (toggle->Toggled()) {
        arrow->Hide(false);
    } else {
        arrow->UnHide();
    }
}

// Puts the truck under throttle without the player's help, so that the gear stages that call it
// start with the truck driving. Without a truck control it does nothing, and the stage still
// places its arrow.
void StartDriveOn() {
    if (const auto& control = TruckControl::Instance()) {
        control->SetAccelerating(true);
        control->SetAutoAccelerate(true);
    }
}

}  // namespace

// The strings are the names that scene data binds to, so they must stay as they are spelled, odd
// ones included; renaming one cuts its binding. Handlers that are attached in code, such as
// OnAwdButtonClicked or OnGarageUnloadBtnClick, need no entry.
void ActionHandler::Describe(Type<ActionHandler>& type) {
    type.Field("onWinchRemoveIconHighlighted", &ActionHandler::onWinchRemoveIconHighlighted)
        .Method("OnCameraSwipeAnimationStageStart", &ActionHandler::OnCameraSwipeAnimationStageStart)
        .Method("OnCameraPinchAnimationStageStart", &ActionHandler::OnCameraPinchAnimationStageStart)
        .Method("OnCameraResetAnimationStageStart", &ActionHandler::OnCameraResetAnimationStageStart)
        .Method("OnSteeringAnimationStageStart", &ActionHandler::OnSteeringAnimationStageStart)
        .Method("OnAwdDifflockPopupStageStart", &ActionHandler::OnAwdDifflockPopupStageStart)
        .Method("OnAwdDifflockHintStageFinish", &ActionHandler::OnAwdDifflockHintStageFinish)
        .Method("OnSwitchTruckActionStageStart", &ActionHandler::OnSwitchTruckActionStageStart)
        .Method("OnCruiseControlSequenceStart", &ActionHandler::OnCruiseControlSequenceStart)
        .Method("OnGarageUnloadGaragePointsActionStageStart",
                &ActionHandler::OnGarageUnloadGaragePointsActionStageStart)
        .Method("OnGarageAddonInstallActionStageStart", &ActionHandler::OnGarageAddonInstallActionStageStart)
        .Method("OnGarageMenuLastMessageClose", &ActionHandler::OnGarageMenuLastMessageClose)
        .Method("OnLogStationActionStageStart", &ActionHandler::OnLogStationActionStageStart)
        .Method("OnLumberMillActionStageStart", &ActionHandler::OnLumberMillActionStageStart)
        .Method("SetTruckPositionOnRestoreInGarage", &ActionHandler::SetTruckPositionOnRestoreInGarage)
        .Method("ActivateWinchButton", &ActionHandler::ActivateWinchButton)
        .Method("OnWinchHintButtonClick", &ActionHandler::OnWinchHintButtonClick)
        .Method("OnWinhPopUpStageShowWinchSocket", &ActionHandler::OnWinhPopUpStageShowWinchSocket)
        .Method("OnWinchRemoveActionStageStart", &ActionHandler::OnWinchRemoveActionStageStart)
        .Method("OnWinchRemoveActionStageFinish", &ActionHandler::OnWinchRemoveActionStageFinish)
        .Method("OnRoadToGarageActionStageStart", &ActionHandler::OnRoadToGarageActionStageStart)
        .Method("SetWinchButtonInteractable", &ActionHandler::SetWinchButtonInteractable)
        .Method("ResetWinchStage", &ActionHandler::ResetWinchStage)
        .Method("OnTrailerStageCameraFlyStageStart", &ActionHandler::OnTrailerStageCameraFlyStageStart)
        .Method("OnAttachTrailerClick", &ActionHandler::OnAttachTrailerClick)
        .Method("ActivateMapButton", &ActionHandler::ActivateMapButton)
        .Method("DeactivateMapButton", &ActionHandler::DeactivateMapButton)
        .Method("OnTransmissionMenuOpenActionStageStart", &ActionHandler::OnTransmissionMenuOpenActionStageStart)
        .Method("OnTransmissionFirstGearActionStageStart", &ActionHandler::OnTransmissionFirstGearActionStageStart)
        .Method("OnTransmissionGearLevelActionStageStart", &ActionHandler::OnTransmissionGearLevelActionStageStart)
        .Method("OnTransmissionHighGearActionStageStart", &ActionHandler::OnTransmissionHighGearActionStageStart)
        .Method("OnTransmissionAutoActionStageStart", &ActionHandler::OnTransmissionAutoActionStageStart)
        .Method("OnTransmissionActionStageFinish", &ActionHandler::OnTransmissionActionStageFinish);
}

// Makes the subscriptions that last beyond a single stage. A manager or menu that is not there on
// the first frame is passed over, and this method does not try again.
void ActionHandler::OnFirstFrame() {
    if (const auto& winches = Physics::Trucks::WinchManager::Instance()) {
        winches->OnWinchCreated.Add(this, &ActionHandler::OnWinchCreated);
    }
    // The hitch entry is made at run time, so no scene data can bind its click.
    const auto& menus = Gui::MenuManager::Instance();
    if (Gui::MenuComponent* functions = menus ? menus->GetMenu("AdditionalFunctionsMenu") : nullptr) {
        functions->OnMenuShowed().Add(this, &ActionHandler::OnFunctionsMenuShowed);
    }
}

// Whatever the action captures must still exist when the frame ends. The callers in this file
// capture nothing and look up the HUD or the menus inside the action.
void ActionHandler::InvokeActionNextFrame(std::function<void()> action) {
    StartRoutine(RunAtEndOfFrame(std::move(action)));
}

// Takes the action by value, so that the routine owns it across the wait; a reference would point
// to a dead object once the caller had returned.
Routine ActionHandler::RunAtEndOfFrame(std::function<void()> action) {
    co_await EndOfFrame();
    action();
}

// Camera, steering and drive

void ActionHandler::OnCameraSwipeAnimationStageStart() {
    ClearFlag(PredicateFlags::CameraSwiped);
}

void ActionHandler::OnCameraPinchAnimationStageStart() {
    ClearFlag(PredicateFlags::CameraPinched);
}

void ActionHandler::OnCameraResetAnimationStageStart() {
    ClearFlag(PredicateFlags::CameraReseted);
}

void ActionHandler::OnSteeringAnimationStageStart() {
    ClearFlag(PredicateFlags::SteeringUsed);
}

// Turns both drives off on the truck and both switches off on the HUD, so the lesson starts from
// the same state whatever the player had engaged before, and the truck and its switches agree.
void ActionHandler::OnAwdDifflockPopupStageStart() {
    if (const auto& control = TruckControl::Instance()) {
        control->SetDiffLock(false);
        control->SetAllWheelDrive(false);
    }
    HUDButtons* buttons = Buttons();
    if (!buttons) {
        return;
    }
    const std::array<Gui::BaseToggledButton*, 2> switches{buttons->AwdBtn(), buttons->DifflockBtn()};
    for (Gui::BaseToggledButton* toggle : switches) {
        if (toggle) {
            toggle->SetInteractable(true);
            toggle->SetEnabled(true);
            toggle->SetToggled(false);
        }
    }
    // The click is taken from the plain button on the same object as the switch.
    // OnAwdDifflockHintStageFinish finds it the same way to take the listener off again.
    if (auto* awd = buttons->AwdBtn() ? buttons->AwdBtn()->Owner().Get<Ui::PlainButton>() : nullptr) {
        awd->onClick.Add(this, &ActionHandler::OnAwdButtonClicked);
    }
    if (auto* diff = buttons->DifflockBtn() ? buttons->DifflockBtn()->Owner().Get<Ui::PlainButton>() : nullptr) {
        diff->onClick.Add(this, &ActionHandler::OnDifflockButtonClicked);
    }
}

// Counterpart of OnAwdDifflockPopupStageStart: it has to name the same buttons and the same
// methods, or the arrows would go on following the switches after the hint is over.
void ActionHandler::OnAwdDifflockHintStageFinish() {
    HUDButtons* buttons = Buttons();
    if (!buttons) {
        return;
    }
    if (auto* awd = buttons->AwdBtn() ? buttons->AwdBtn()->Owner().Get<Ui::PlainButton>() : nullptr) {
        awd->onClick.Remove(this, &ActionHandler::OnAwdButtonClicked);
    }
    if (auto* diff = buttons->DifflockBtn() ? buttons->DifflockBtn()->Owner().Get<Ui::PlainButton>() : nullptr) {
        diff->onClick.Remove(this, &ActionHandler::OnDifflockButtonClicked);
    }
}

void ActionHandler::OnAwdButtonClicked() {
    if (HUDButtons* buttons = Buttons()) {
        FollowSwitchWithArrow(buttons->AwdBtn());
    }
}

void ActionHandler::OnDifflockButtonClicked() {
    if (HUDButtons* buttons = Buttons()) {
        FollowSwitchWithArrow(buttons->DifflockBtn());
    }
}

// Looks for the selector at the end of the frame and not when the stage starts. The search does
// not ask for inactive objects, so a selector that is switched off gets no arrow.
void ActionHandler::OnSwitchTruckActionStageStart() {
    InvokeActionNextFrame([] {
        const auto& hud = Gui::GameHud::Instance();
        Object* marks = hud ? hud->WorldToScreenParent() : nullptr;
        if (auto* selector = marks ? marks->GetInChildren<Gui::Selector>() : nullptr) {
            Highlight(selector->Owner(), ArrowSide::TOP, 5.0f);
        }
    });
}

// Auto-acceleration may still be on from an earlier step, StartDriveOn being one that sets it; the
// sequence begins with it off.
void ActionHandler::OnCruiseControlSequenceStart() {
    if (const auto& control = TruckControl::Instance()) {
        control->SetAutoAccelerate(false);
    }
}

// Stations

Gui::Button* ActionHandler::TakeStationButton(TutorialMenuController::LocatorMenu& menu, std::string_view buttonName,
                                              void (ActionHandler::*onClick)()) {
    // A missing menu and a missing button are both logged and both give null, which tells the
    // caller that no listener was placed and that there is nothing to point an arrow at.
    Gui::MenuComponent* component = menu.MenuComponent();
    if (!component) {
        Log::Error("The tutorial finds no menu \"{}\"", menu.MenuName());
        return nullptr;
    }
    // A menu that was made transparent by Hide stays open and may be passed over here, which is
    // why the callers that need it visible call Show themselves afterwards.
    if (!component->IsShowing()) {
        menu.Show();
    }
    Gui::Button* found = nullptr;
    // The search goes on after the first match only to report a duplicate. With two buttons named
    // "UnloadBtn", the first is kept, the second causes the log line, and the loop ends there.
    for (Gui::Button* button : menu.MenuButtons()) {
        if (button->Owner().Name() == buttonName) {
            if (found) {
                Log::Error("The menu \"{}\" has more than one \"{}\"; the tutorial takes the first", menu.MenuName(),
                           buttonName);
                break;
            }
            found = button;
        }
    }
    if (!found) {
        Log::Error("The menu \"{}\" has no \"{}\" for the tutorial", menu.MenuName(), buttonName);
        return nullptr;
    }
    // Only the code-added listeners go: the station's own action, bound in its scene data, still runs.
    found->OnClick().RemoveAll();
    // Added after the clearing, so a stage that starts twice still leaves one listener, and a
    // click runs it once.
    found->OnClick().Add(this, onClick);
    return found;
}

void ActionHandler::OnGarageUnloadGaragePointsActionStageStart() {
    TutorialMenuController* menus = Menus();
    if (!menus) {
        return;
    }
    TutorialMenuController::LocatorMenu& garage = menus->LocatorMenus().Garage;
    if (Gui::Button* unload = TakeStationButton(garage, "UnloadBtn", &ActionHandler::OnGarageUnloadBtnClick)) {
        // Reached only when the button was found, whereas the log station and the mill are shown
        // either way.
        garage.Show();
        Highlight(unload->Owner(), ArrowSide::RIGHT, -40.0f);
    }
}

// Runs beside the station's own unload action, which stays bound; this listener only clears the
// screen.
void ActionHandler::OnGarageUnloadBtnClick() {
    if (TutorialMenuController* menus = Menus()) {
        CloseMenu(menus->LocatorMenus().Garage.MenuComponent());
    }
    // Stands outside the check, so the arrows go even when there is no menu controller.
    DestroyArrows();
}

void ActionHandler::OnGarageAddonInstallActionStageStart() {
    if (TutorialMenuController* menus = Menus()) {
        menus->LocatorMenus().Addons.Show();
    }
}

// Shows the add-ons menu at the end of the frame, after what the closing message sets off earlier
// in it; OnGarageAddonInstallActionStageStart shows the same menu at once.
void ActionHandler::OnGarageMenuLastMessageClose() {
    InvokeActionNextFrame([] {
        if (TutorialMenuController* menus = Menus()) {
            menus->LocatorMenus().Addons.Show();
        }
    });
}

void ActionHandler::OnLogStationActionStageStart() {
    TutorialMenuController* menus = Menus();
    if (!menus) {
        return;
    }
    TutorialMenuController::LocatorMenu& station = menus->LocatorMenus().LogStation;
    // Taken before anything is locked, because this call also opens the menu and because the loop
    // below needs to know which button to spare. If it is null, that loop spares none.
    Gui::Button* load = TakeStationButton(station, "LoadBtn", &ActionHandler::OnLogStationLoadBtnClick);
    if (Gui::MenuComponent* component = station.MenuComponent()) {
        // The kinds of logs are chosen for the player: only the one that the truck takes stays lit.
        for (Gui::ToggleGroupButton* toggle :
             component->Owner().GetAllInChildren<Gui::ToggleGroupButton>(Search::WithInactive)) {
            // Every toggle is locked, the chosen one too, but only those not chosen are faded.
            toggle->SetInteractable(false);
            if (!toggle->Toggled()) {
                HUDButtons::SetNonInteractableFade(toggle->Owner(), 0.9f);
            }
        }
    }
    // The station's other buttons, the choice of the kind of logs among them, stay out of reach: a kind that the
    // bunk does not take would be refused, and the menu would close on a lesson that then waits for a load for good.
    for (Gui::Button* button : station.MenuButtons()) {
        // Controls that are already locked keep the look they have. This covers any that the
        // toggle loop has just handled, so the chosen kind of logs is not faded here.
        if (button != load && button->IsInteractable()) {
            button->SetInteractable(false);
            HUDButtons::SetNonInteractableFade(button->Owner(), 0.9f);
        }
    }
    if (load) {
        Highlight(load->Owner(), ArrowSide::RIGHT, 0.0f);
    }
    // Comes last, so the menu is revealed with its other controls already locked.
    station.Show();
}

void ActionHandler::OnLogStationLoadBtnClick() {
    DestroyArrows();
    if (const auto& hud = Gui::GameHud::Instance()) {
        hud->Show();
    }
    if (TutorialMenuController* menus = Menus()) {
        CloseMenu(menus->LocatorMenus().LogStation.MenuComponent());
    }
}

void ActionHandler::OnLumberMillActionStageStart() {
    TutorialMenuController* menus = Menus();
    if (!menus) {
        return;
    }
    TutorialMenuController::LocatorMenu& mill = menus->LocatorMenus().LumberMill;
    if (Gui::Button* unload = TakeStationButton(mill, "UnloadBtn", &ActionHandler::OnUnloadLumberMillButtonClick)) {
        Highlight(unload->Owner(), ArrowSide::RIGHT, -40.0f);
    }
    mill.Show();
}

void ActionHandler::OnUnloadLumberMillButtonClick() {
    if (TutorialMenuController* menus = Menus()) {
        CloseMenu(menus->LocatorMenus().LumberMill.MenuComponent());
    }
}

void ActionHandler::SetTruckPositionOnRestoreInGarage() {
    if (Physics::Trucks::Truck* truck = ActiveTruck()) {
        // The truck is turned first and moved second, so it arrives already in line with the bay.
        truck->Owner().SetRotation(FromEuler(garageEuler));
        Physics::Trucks::TruckTools::MoveTruck(*truck, garagePosition, true, false);
        StartRoutine(LookAlongTheBay(*truck));
    }
}

// Holds a Ref and not a raw pointer, since the truck may be gone by the time the wait is over; the
// check after the wait covers that.
Routine ActionHandler::LookAlongTheBay(Ref<Physics::Trucks::Truck> truck) {
    // The map tows a truck into the garage and, at the end of that frame, turns its camera to the truck's side. Now
    // that the truck stands along the bay, that camera would stand beyond a side wall: it goes behind the truck.
    co_await NextFrame();
    if (OrbitRig* rig = truck ? truck->Owner().GetInChildren<OrbitRig>() : nullptr) {  // The camera in use.
        rig->xAxis.SetValue(0.0f);
    }
}

// The map and the gearbox

void ActionHandler::ActivateMapButton() {
    if (HUDButtons* buttons = Buttons()) {
        HUDButtons::SetButtonEnabled(buttons->MapBtn(), true);
    }
}

void ActionHandler::DeactivateMapButton() {
    if (HUDButtons* buttons = Buttons()) {
        HUDButtons::SetButtonEnabled(buttons->MapBtn(), false);
    }
}

void ActionHandler::OnTransmissionMenuOpenActionStageStart() {
    HUDButtons* buttons = Buttons();
    if (!buttons) {
        return;
    }
    // The preset goes first and the lock on the high gear after it, so the lock has the last word.
    // It holds until OnTransmissionHighGearActionStageStart lifts it.
    buttons->SetPresetState(HUDButtons::Preset::Transmission, true);
    if (Gui::ToggleButton* high = buttons->TransmissionHighGearBtn()) {
        high->SetInteractable(false);
        HUDButtons::SetNonInteractableFade(high->Owner(), 0.5f);
    }
    Highlight(buttons->TransmissionBtn(), ArrowSide::TOP, 100.0f);
}

// The gears stand in a grid, H and A over the low ones: each arrow comes in from the panel's outer side, where it
// covers no other gear.

void ActionHandler::OnTransmissionFirstGearActionStageStart() {
    if (HUDButtons* buttons = Buttons()) {
        Highlight(buttons->TransmissionFirstGearBtn(), ArrowSide::LEFT, 24.0f);
    }
}

void ActionHandler::OnTransmissionGearLevelActionStageStart() {
    // Done before the HUD is looked up, so the truck drives on even when there is no button to
    // point at.
    StartDriveOn();
    if (HUDButtons* buttons = Buttons()) {
        Highlight(buttons->TransmissonThirdGearBtn(), ArrowSide::RIGHT, 24.0f);
    }
}

void ActionHandler::OnTransmissionHighGearActionStageStart() {
    StartDriveOn();
    HUDButtons* buttons = Buttons();
    if (Gui::ToggleButton* high = buttons ? buttons->TransmissionHighGearBtn() : nullptr) {
        // Undoes both halves of the lock from OnTransmissionMenuOpenActionStageStart, the input
        // and the fade; lifting only one would leave a gear that looks usable and is not, or the
        // reverse.
        high->SetInteractable(true);
        HUDButtons::ResetNonInteractable(high->Owner());
        Highlight(high->Owner(), ArrowSide::TOP, 24.0f);
    }
}

void ActionHandler::OnTransmissionAutoActionStageStart() {
    if (HUDButtons* buttons = Buttons()) {
        Highlight(buttons->TransmissionAutoBtn(), ArrowSide::TOP, 24.0f);
    }
}

// DestroyArrows is given no target, so an arrow meant for the next lesson has to be placed after
// this step.
void ActionHandler::OnTransmissionActionStageFinish() {
    DestroyArrows();
}

}  // namespace Korvane::Tutorial
