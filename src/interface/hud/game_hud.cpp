/*
 * Drives the HUD over a running level: buttons pass the player's commands to the truck control,
 * and two timed routines read its state back into the gauges, marks and text. Handlers are bound
 * by name in `Describe`. They work on the active truck and on `tc`, the cached truck control,
 * either of which may be missing, so they check before they act. A change of truck fetches `tc`
 * again and resets the controls. Gears go through `ChooseGear` whether they come from a press or a
 * pad's selection, and `UpdateInput` works the gear panel while the pad's stick button is held.
 */
#include "interface/hud/game_hud.h"

#include "engine/ui/events/event_system.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/birds_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/effects/truck_sound.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::TruckSound;
using Physics::Trucks::WinchManager;
using Vek::Services::ServicesManager;

namespace {

bool IsPadConnected() {
    const auto& services = ServicesManager::Instance();
    return services && services->Input().IsConnected();
}

template <class T>
void SetObjectActive(const Ref<T>& component, bool active) {
    if (component) {
        component->Owner().SetActive(active);
    }
}

void SetToggled(const Ref<ToggleGroup>& group, bool value) {
    if (group) {
        group->SetToggled(value);
    }
}

// For showing a state that the truck already has: raising the toggle's listeners here could send
// the same command back to the truck.
template <class T>
void SetToggledQuietly(const Ref<T>& button, bool value) {
    if (button) {
        button->SetToggledWithoutNotify(value);
    }
}

/// Opens a closed panel and closes an open one, and shows that on its button.
void FlipPanel(const Ref<ToggleGroup>& panel, const Ref<ToggleButton>& button) {
    if (panel) {
        panel->SetToggled(!panel->Toggled());
        if (button) {
            button->SetToggled(panel->Toggled());
        }
    }
}

}  // namespace

// The strings are the names that data uses for these members, so renaming one means changing that
// data too.
void GameHud::Describe(Type<GameHud>& type) {
    type.Field("cameraToggleBtn", &GameHud::cameraToggleBtn)
        .Field("allWheelsBtn", &GameHud::allWheelsBtn)
        .Field("diffLockBtn", &GameHud::diffLockBtn)
        .Field("diffLockToggleGroup", &GameHud::diffLockToggleGroup)
        .Field("diffLockIconImage", &GameHud::diffLockIconImage)
        .Field("diffLockBkgImage", &GameHud::diffLockBkgImage)
        .Field("diffLockGlowImage", &GameHud::diffLockGlowImage)
        .Field("diffLockMinStressColor", &GameHud::diffLockMinStressColor)
        .Field("diffLockMaxStressColor", &GameHud::diffLockMaxStressColor)
        .Field("winchBtn", &GameHud::winchBtn)
        .Field("winchActivator", &GameHud::winchActivator)
        .Field("steeringStickContainer", &GameHud::steeringStickContainer)
        .Field("steeringButtonsContainer", &GameHud::steeringButtonsContainer)
        .Field("steeringStick", &GameHud::steeringStick)
        .Field("accelerateBtn", &GameHud::accelerateBtn)
        .Field("brakeBtn", &GameHud::brakeBtn)
        .Field("ignitionBtn", &GameHud::ignitionBtn)
        .Field("ignitionProgressBar", &GameHud::ignitionProgressBar)
        .Field("parkingBrakeBtn", &GameHud::parkingBrakeBtn)
        .Field("parkingBrakeAnimator", &GameHud::parkingBrakeAnimator)
        .Field("cruiseControlToggleGroup", &GameHud::cruiseControlToggleGroup)
        .Field("fuelDamageBtn", &GameHud::fuelDamageBtn)
        .Field("fuelDamageToggleGroup", &GameHud::fuelDamageToggleGroup)
        .Field("fuelProgressBar", &GameHud::fuelProgressBar)
        .Field("damageProgressBar", &GameHud::damageProgressBar)
        .Field("transmissionToggledTabs", &GameHud::transmissionToggledTabs)
        .Field("transmissionToggleGroup", &GameHud::transmissionToggleGroup)
        .Field("transmissionBtn", &GameHud::transmissionBtn)
        .Field("transmissionText", &GameHud::transmissionText)
        .Field("transmissionMinusToggleGroup", &GameHud::transmissionMinusToggleGroup)
        .Field("transmissionReverseToggleGroup", &GameHud::transmissionReverseToggleGroup)
        .Field("transmissionPlusBtn", &GameHud::transmissionPlusBtn)
        .Field("transmissionMinusBtns", &GameHud::transmissionMinusBtns)
        .Field("transmissionReverseBtns", &GameHud::transmissionReverseBtns)
        .Field("transmissionAutoBtn", &GameHud::transmissionAutoBtn)
        .Field("transmissionCanvasGroup", &GameHud::transmissionCanvasGroup)
        .Field("mapBtn", &GameHud::mapBtn)
        .Field("functionBtn", &GameHud::functionBtn)
        .Field("functionToggleGroup", &GameHud::functionToggleGroup)
        .Field("locatorMunusToggleGroup", &GameHud::locatorMunusToggleGroup)
        .Field("switchToNightToggleBtn", &GameHud::switchToNightToggleBtn)
        .Field("worldToScreenParent", &GameHud::worldToScreenParent)
        .Field("truckLocatorTemplate", &GameHud::truckLocatorTemplate)
        .Field("truckSelectionLocatorTemplate", &GameHud::truckSelectionLocatorTemplate)
        .Field("craneActivator", &GameHud::craneActivator)
        .Field("topLeftContainer", &GameHud::topLeftContainer)
        .Field("bottomContainer", &GameHud::bottomContainer)
        .Field("rightContainer", &GameHud::rightContainer)
        .Field("leftContainer", &GameHud::leftContainer)
        .Field("activeMessageTemplate", &GameHud::activeMessageTemplate)
        .Field("gameMessageParent", &GameHud::gameMessageParent)
        .Field("gameMessageTemplate", &GameHud::gameMessageTemplate)
        .Field("engineStallingMessageTemplate", &GameHud::engineStallingMessageTemplate)
        .Field("timerHud", &GameHud::timerHud)
        .Field("achievementNotificationTemplate", &GameHud::achievementNotificationTemplate)
        .Field("vignette", &GameHud::vignette)
        .Method("OnAccelerationBtnDownHandler", &GameHud::OnAccelerationBtnDownHandler)
        .Method("OnAccelerationBtnUpHandler", &GameHud::OnAccelerationBtnUpHandler)
        .Method("OnBrakeBtnDownHandler", &GameHud::OnBrakeBtnDownHandler)
        .Method("OnBrakeBtnUpHandler", &GameHud::OnBrakeBtnUpHandler)
        .Method("OnParkBrakesBtnHandler", &GameHud::OnParkBrakesBtnHandler)
        .Method("OnIgnitionBtnHandler", &GameHud::OnIgnitionBtnHandler)
        .Method("OnAllWheelsDriveChangedBtnHandler", &GameHud::OnAllWheelsDriveChangedBtnHandler)
        .Method("OnDifflockStateChangedBtnHandler", &GameHud::OnDifflockStateChangedBtnHandler)
        .Method("OnCameraToggleBtnHandler", &GameHud::OnCameraToggleBtnHandler)
        .Method("OnFuelDamageBtnClickHandler", &GameHud::OnFuelDamageBtnClickHandler)
        .Method("OnHornBtnDownHandler", &GameHud::OnHornBtnDownHandler)
        .Method("OnWinchBtnDownHandler", &GameHud::OnWinchBtnDownHandler)
        .Method("OnTransmissionBtnHandler", &GameHud::OnTransmissionBtnHandler)
        .Method("OnTransmissionPlusBtnHandler", &GameHud::OnTransmissionPlusBtnHandler)
        .Method("OnTransmissionMinusBtnHandler", &GameHud::OnTransmissionMinusBtnHandler)
        .Method("OnTransmissionReverseBtnHandler", &GameHud::OnTransmissionReverseBtnHandler)
        .Method("OnTransmissionAutoBtnHandler", &GameHud::OnTransmissionAutoBtnHandler)
        .Method("OnTransmissionPlusBtnSelectHandler", &GameHud::OnTransmissionPlusBtnSelectHandler)
        .Method("OnTransmissionMinusBtnSelectHandler", &GameHud::OnTransmissionMinusBtnSelectHandler)
        .Method("OnTransmissionReverseBtnSelectHandler", &GameHud::OnTransmissionReverseBtnSelectHandler)
        .Method("OnTransmissionAutoBtnSelectHandler", &GameHud::OnTransmissionAutoBtnSelectHandler)
        .Method("OnMapBtnHandler", &GameHud::OnMapBtnHandler)
        .Method("OnCompassToMainMenuBtnHandler", &GameHud::OnCompassToMainMenuBtnHandler)
        .Method("OnPauseBtnHandler", &GameHud::OnPauseBtnHandler)
        .Method("OnShowLocatorMenuHandler", &GameHud::OnShowLocatorMenuHandler)
        .Method("OnAdditionalFunctionsBtnHandler", &GameHud::OnAdditionalFunctionsBtnHandler)
        .Method("OnSwitchToNightToggled", &GameHud::OnSwitchToNightToggled)
        .Method("SetSteeringSliderControlMethod", &GameHud::SetSteeringSliderControlMethod);
}

// Lifecycle

void GameHud::OnEnable() {
    // Each routine refreshes before its first wait, so a HUD that is shown again does not sit on
    // old values for an interval.
    updateUITextRoutine = StartRoutine(RefreshTextEvery());
    updateUIElementsRoutine = StartRoutine(RefreshElementsEvery());
}

void GameHud::OnDisable() {
    updateUITextRoutine.Stop();
    updateUIElementsRoutine.Stop();
    updateUITextRoutine = {};
    updateUIElementsRoutine = {};
}

void GameHud::OnFirstFrame() {
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Add(this, &GameHud::OnActiveTruckChanged);
    }
    if (const auto& menus = MenuManager::Instance()) {
        menus->OnShowed.Add(this, &GameHud::OnMenuShowed);
    }
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        achievements->AddOnAchievementCompleted({this, &GameHud::OnAchievementCompleted});
    }
    // Set after subscribing and read in `OnRelease`, which may run on a HUD that never had a first
    // frame.
    isSubscribed = true;
    tc = TruckControl::Instance();
    ResetUIElements();
    InitInput();
}

void GameHud::OnRelease() {
    nightSwitchTween.Kill();
    // These go before the early return, as others may have subscribed even if this HUD never did.
    OnCraneActivate.Clear();
    OnCraneDeactivate.Clear();
    if (!isSubscribed) {
        return;
    }
    if (const auto& trucks = TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Remove(this, &GameHud::OnActiveTruckChanged);
    }
    if (const auto& menus = MenuManager::Instance()) {
        menus->OnShowed.Remove(this, &GameHud::OnMenuShowed);
    }
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        achievements->RemoveOnAchievementCompleted({this, &GameHud::OnAchievementCompleted});
    }
}

Routine GameHud::RefreshTextEvery() {
    // The loop has no end of its own; `OnDisable` stops it through the handle.
    for (;;) {
        RefreshUIText();
        co_await GameSeconds(refreshSeconds);
    }
}

Routine GameHud::RefreshElementsEvery() {
    for (;;) {
        RefreshUIElements();
        co_await GameSeconds(refreshSeconds);
    }
}

Truck* GameHud::ActiveTruck() const {
    const auto& trucks = TrucksManager::Instance();
    return trucks ? trucks->ActiveTruck().Get() : nullptr;
}

bool GameHud::IsEngineRunning() const {
    return tc && ActiveTruck() && tc->IsEngineStarted();
}

bool GameHud::HasWinch() const {
    const auto& winch = WinchManager::Instance();
    return winch && winch->HasCurrentWinch();
}

void GameHud::SetSteeringSliderControlMethod(bool value) {
    isSteeringControlMethod = value;
    if (steeringStickContainer) {
        steeringStickContainer->SetActive(value);
    }
    if (steeringButtonsContainer) {
        steeringButtonsContainer->SetActive(!value);
    }
}

// Pedals and cruise control

void GameHud::StopCruise() {
    // Both have to go: the accelerator's release leaves `SetAccelerating` on during cruise, so
    // clearing only the first would keep the truck driving.
    tc->SetAutoAccelerate(false);
    tc->SetAccelerating(false);
}

// A second press within `autoAccelerateTime` turns on cruise, provided the engine runs. With a
// window of 0.3 seconds, for example, presses at 10.0 and 10.2 set it, while one at 11.0 clears it
// again, so a single press is also a way out of cruise.
void GameHud::OnAccelerationBtnDownHandler() {
    if (!tc || !ActiveTruck()) {
        return;
    }
    const float now = Time::Now();
    tc->SetAutoAccelerate(now - autoAccelerateLastClickTime < autoAccelerateTime ? tc->IsEngineStarted() : false);
    autoAccelerateLastClickTime = now;
    tc->SetAccelerating(true);
}

void GameHud::OnAccelerationBtnUpHandler() {
    if (tc && !tc->IsAutoAccelerate()) {
        tc->SetAccelerating(false);
    }
}

void GameHud::OnBrakeBtnDownHandler() {
    if (!tc) {
        return;
    }
    if (tc->IsAutoAccelerate()) {
        StopCruise();
    }
    tc->SetDecelerating(true);
}

void GameHud::OnBrakeBtnUpHandler() {
    if (tc) {
        tc->SetDecelerating(false);
    }
}

void GameHud::OnParkBrakesBtnHandler() {
    if (!tc) {
        return;
    }
    tc->OnHandbrakePressed();
    if (tc->IsHanbrakeEnabled() && tc->IsAutoAccelerate()) {
        StopCruise();
    }
    if (parkingBrakeBtn) {
        parkingBrakeBtn->SetToggled(tc->IsHanbrakeEnabled());
    }
}

// The engine and the drive train

void GameHud::OnIgnitionBtnHandler() {
    if (!tc || !ActiveTruck()) {
        return;
    }
    tc->OnIgnitionPressed();
    // On the truck control, so that the bar still fills while the HUD is hidden.
    tc->StartRoutine(FollowIgnition(Ref<GameHud>(this), tc));
}

// Follows one start of the engine in two stages: the first waits until the engine runs or its
// countdown shows, the second fills the bar until the countdown is over. The references are taken
// by value because the routine runs across frames, and the HUD, the control or the truck may go in
// the meantime; the second loop checks all three on each pass.
Routine GameHud::FollowIgnition(Ref<GameHud> hud, Ref<TruckControl> tc) {
    // Holds while the press has shown no effect yet: the engine is off and no time is left on the
    // countdown.
    const auto isStarting = [&tc] { return !tc->IsEngineStarted() && tc->EngineStartingTimeLeft() == 0.0f; };
    while (tc && TrucksManager::Instance() && TrucksManager::Instance()->ActiveTruck() && isStarting()) {
        co_await NextFrame();
    }
    while (hud && tc && TrucksManager::Instance() && TrucksManager::Instance()->ActiveTruck()) {
        if (tc->IsEngineStarted() || tc->EngineStartingTimeLeft() == 0.0f) {
            if (hud->ignitionProgressBar) {
                hud->ignitionProgressBar->SetPercent(0.0f);
            }
            if (tc->IsEngineStarted()) {
                hud->RefreshUIElements();
            }
            co_await NextFrame();
            co_return;
        }
        if (hud->ignitionProgressBar) {
            // With a delay of 2 seconds and 0.5 left, the bar stands at 1 - 0.25 = 0.75. A delay
            // of zero can't be divided by, so it counts as full.
            const float delay = tc->EngineStartDelay();
            hud->ignitionProgressBar->SetPercent(delay > 0.0f ? 1.0f - tc->EngineStartingTimeLeft() / delay : 1.0f);
        }
        co_await NextFrame();
    }
}

void GameHud::OnAllWheelsDriveChangedBtnHandler() {
    if (!tc || !ActiveTruck()) {
        return;
    }
    tc->SetAllWheelDrive(!tc->IsAllWheelDrive());
    if (allWheelsBtn) {
        allWheelsBtn->SetToggled(tc->IsAllWheelDrive());
    }
}

void GameHud::OnDifflockStateChangedBtnHandler() {
    Truck* truck = ActiveTruck();
    // While the lock is stressed the press is dropped, whichever way it would turn.
    if (!tc || !truck || tc->IsDiffLockStressed()) {
        return;
    }
    // The truck is asked about the value it would get, not the one it has. The button shows the
    // real state afterwards, even if the change was refused.
    if (truck->IsDiffLockValueSupported(!tc->IsDiffLock())) {
        tc->SetDiffLock(!tc->IsDiffLock());
    }
    if (diffLockBtn) {
        diffLockBtn->SetToggled(tc->IsDiffLock());
    }
}

void GameHud::OnCameraToggleBtnHandler() {
    if (tc) {
        tc->SetMainCamera(!tc->IsMainCamera());
    }
}

void GameHud::OnFuelDamageBtnClickHandler() {
    FlipPanel(fuelDamageToggleGroup, fuelDamageBtn);
}

// A honk also disturbs the world. The foam grows with the chassis mass, so 12000 gives 0.5 and
// 24000 gives 1, and the birds get the truck's place as x and z, without the height. Sound, water
// and birds are each skipped if their system is absent.
void GameHud::OnHornBtnDownHandler() {
    Truck* truck = ActiveTruck();
    if (!truck) {
        return;
    }
    if (TruckSound* sound = truck->GetTruckSound()) {
        sound->PlayHonk();
    }
    if (const auto& terrain = GameTerrain::TerrainWorld::Instance()) {
        terrain->SetWaterFoamExplosion(truck->Owner().Position(), truck->GetChassisMass() / 24000.0f);
    }
    if (const auto& birds = BirdsManager::Instance()) {
        const Vec3 place = truck->Owner().Position();
        birds->SpawnBirds({place.x, place.z});
    }
}

// The winch

void GameHud::OnWinchBtnDownHandler() {
    if (!tc) {
        return;
    }
    // One button has two jobs: with no current winch the truck control gets the press, and with
    // one the press starts or stops the pull.
    if (!HasWinch()) {
        tc->OnWinchDown();
        return;
    }
    WinchManager& winch = *WinchManager::Instance();
    winch.SetWinchPulling(!winch.IsWinchPulling());
    if (winchBtn) {
        winchBtn->SetToggledWithoutNotify(winch.IsWinchPulling());
    }
}

// The button is touched only if it is on, and the flag chooses whether its listeners hear of the
// change. The activator closes in both cases, until a later refresh opens it again for a current
// winch.
void GameHud::ResetWinchState(bool isNeedToInvokeHandler) {
    if (winchBtn && winchBtn->Toggled()) {
        if (isNeedToInvokeHandler) {
            winchBtn->SetToggled(false);
        } else {
            winchBtn->SetToggledWithoutNotify(false);
        }
    }
    SetToggled(winchActivator, false);
}

// The refreshes

void GameHud::SetPedalsShown(bool isShown) {
    for (const Ref<HudButton>& pedal : {accelerateBtn, brakeBtn}) {
        if (pedal) {
            pedal->Owner().SetActive(isShown);
            pedal->SetInteractable(isShown);
        }
    }
}

void GameHud::RefreshDiffLockStress(float t) {
    // A stress outside 0 to 1 is clamped, so 1.4 looks like 1. At 0.5 the colours stand halfway
    // and the glow has an alpha of 0.25.
    t = Clamp(t, 0.0f, 1.0f);
    if (diffLockIconImage) {
        diffLockIconImage->SetColor(Lerp(diffLockMinStressColor, diffLockMaxStressColor, t));
    }
    if (diffLockBkgImage) {
        diffLockBkgImage->SetColor(Lerp(Color::White(), diffLockMaxStressColor, t));
    }
    if (diffLockGlowImage) {
        diffLockGlowImage->SetAlpha(Lerp(0.0f, 0.5f, t));
    }
}

// The timed pass that copies the truck's state to the controls. It is also called directly where a
// change should show at once, so it has to bear being run at any moment. With no truck it leaves
// the controls as they were.
void GameHud::RefreshUIElements() {
    Truck* truck = ActiveTruck();
    if (!tc || !truck) {
        return;
    }
    if (winchBtn && !Ports::IsTutorialLevel()) {
        winchBtn->Owner().SetActive(truck->IsEngineEnabled(true));
    }
    SetToggled(winchActivator, HasWinch());
    if (parkingBrakeBtn) {
        parkingBrakeBtn->SetToggled(tc->IsHanbrakeEnabled());
    }
    if (fuelProgressBar) {
        fuelProgressBar->SetPercent(tc->Fuel().Percentage());
    }
    if (damageProgressBar) {
        // Shows what is left: a damage progress of 0.3 fills the bar to 0.7.
        damageProgressBar->SetPercent(1.0f - tc->Damage().Progress());
    }
    RefreshDiffLockStress(tc->Damage().DiffStressDelay());
    const bool isRunning = tc->IsEngineStarted();
    SetPedalsShown(isRunning);
    if (ignitionBtn) {
        ignitionBtn->Owner().SetActive(!isRunning);
        ignitionBtn->SetToggled(isRunning);
    }
    // Cruise is dropped before the next line reads it, so a stopped engine neither shows cruise
    // nor takes it up again when it is restarted.
    if (!isRunning) {
        tc->SetAutoAccelerate(false);
    }
    SetToggled(cruiseControlToggleGroup, tc->IsAutoAccelerate());
    SetObjectActive(allWheelsBtn, tc->IsAllWheelDriveSupported());
    if (diffLockBtn) {
        diffLockBtn->Owner().SetActive(tc->IsDiffLockSupported());
        diffLockBtn->SetToggled(tc->IsDiffLock());
        // Only hard levels lock the button itself; elsewhere the handler still refuses a press
        // under stress.
        if (Ports::IsHardLevel()) {
            diffLockBtn->SetInteractable(!tc->IsDiffLockStressed());
        }
    }
    // Draws the eye to the handbrake when it is on and the driver accelerates, or decelerates in
    // the robot gearbox.
    if (parkingBrakeAnimator) {
        parkingBrakeAnimator->SetBool(
            "Highlighted",
            tc->IsHanbrakeEnabled() && (tc->IsAccelerating() || (tc->IsDecelerating() && tc->IsRobotGearbox())));
    }
    if (cameraToggleBtn) {
        cameraToggleBtn->SetToggledWithoutNotify(!tc->IsMainCamera());
        // Only a truck with a trailer has a second camera, and the crane's camera takes the place of both.
        cameraToggleBtn->Owner().SetActive(tc->WithTrailer() && !tc->IsCraneCamera());
    }
    // The handler flips the pull, so it is called only while the winch is pulling; at other times
    // it could start one.
    if (const auto& winch = WinchManager::Instance();
        winch && winch->IsWinchPulling() && !truck->IsEngineEnabled(false)) {
        OnWinchBtnDownHandler();  // A stalled engine stops the pull.
    }
}

void GameHud::RefreshUIText() {
    if (!tc || !ActiveTruck() || !transmissionText) {
        return;
    }
    // Reverse comes first because it shows alike in both gearboxes. With six gears, the robot
    // gearbox in third shows "3/6"; without it, gear 7 is above the count and takes the high
    // gear's text, and gear 1 shows nothing.
    if (tc->Gear() < 0) {
        transmissionText->SetText("R");
    } else if (tc->IsRobotGearbox()) {
        transmissionText->SetText(Format("{0}/{1}", tc->Gear(), tc->GearsCount()));
    } else if (tc->Gear() > tc->GearsCount()) {
        // The low gears have their own mark over the text; the high gear has none, and would leave the face blank.
        transmissionText->SetText(Vek::Services::Localize("hud_gear_high"));
    } else {
        transmissionText->SetText("");
    }
}

void GameHud::ResetTransmissionTabs() {
    if (transmissionToggledTabs) {
        transmissionToggledTabs->SetIndexWithoutNotify(0);
    }
}

// Sets the controls to the truck's state, or to their resting look without a truck. `hasTruck`
// stands first in each condition because `tc` may be null. The buttons are set quietly, so that a
// reset does not act as a row of presses.
void GameHud::ResetUIElements() {
    const bool hasTruck = tc && ActiveTruck();
    const bool isRunning = hasTruck && tc->IsEngineStarted();
    ResetTransmissionTabs();
    SetToggled(transmissionToggleGroup, false);
    SetToggledQuietly(transmissionBtn, false);
    SetToggled(transmissionMinusToggleGroup, false);
    SetToggled(transmissionReverseToggleGroup, false);
    SetPedalsShown(isRunning);
    SetToggledQuietly(ignitionBtn, isRunning);
    if (ignitionProgressBar) {
        ignitionProgressBar->SetPercent(0.0f);
    }
    SetToggled(cruiseControlToggleGroup, hasTruck && tc->IsAutoAccelerate());
    SetToggled(fuelDamageToggleGroup, false);
    SetToggledQuietly(fuelDamageBtn, false);
    SetToggledQuietly(parkingBrakeBtn, hasTruck && tc->IsHanbrakeEnabled());
    SetToggledQuietly(allWheelsBtn, hasTruck && tc->IsAllWheelDrive());
    SetToggledQuietly(diffLockBtn, hasTruck && tc->IsDiffLock());
    SetToggledQuietly(winchBtn, false);
    SetToggled(diffLockToggleGroup, hasTruck && tc->IsAlwaysDiffLock());
    if (diffLockIconImage) {
        diffLockIconImage->SetColor(diffLockMinStressColor);
    }
    if (diffLockGlowImage) {
        diffLockGlowImage->SetAlpha(0.0f);
    }
    if (diffLockBkgImage) {
        diffLockBkgImage->SetColor(Color::White());
    }
    SetToggledQuietly(cameraToggleBtn, hasTruck && !tc->IsMainCamera());
    SetToggled(functionToggleGroup, isSelectionModeActive);
}

void GameHud::OnActiveTruckChanged() {
    tc = TruckControl::Instance();
    if (Truck* truck = ActiveTruck()) {
        if (steeringStick) {
            // The stick takes over the steering input that the truck already has, instead of
            // keeping the last truck's.
            steeringStick->SetAxisValue(truck->Input().fSteer);
        }
        // A newly active truck goes to the robot gearbox, whichever was in use before.
        if (tc && !tc->IsRobotGearbox()) {
            tc->SetRobotGearbox(true);
        }
    }
    RefreshUIText();
    ResetUIElements();
}

void GameHud::OnMenuShowed(const std::string&) {
    // The winch button's listeners are told of this reset, so that they can act on it. The
    // tutorial is left out, and keeps its winch as it is when a menu shows.
    if (!Ports::IsTutorialLevel()) {
        ResetWinchState(true);
    }
}

// The gearbox

void GameHud::ChooseGear(bool isRobot, bool isManualReverse, std::optional<float> limit, int gear, bool isLow,
                         bool isReverse, Object* chosen) {
    // The gear handlers all end here: the truck control is set first, then the low and reverse
    // groups, and last the switch is remembered and marked. Without a truck nothing changes, the
    // mark included.
    if (!tc || !ActiveTruck()) {
        return;
    }
    tc->SetRobotGearbox(isRobot);
    tc->SetManualReverseEnabled(isManualReverse);
    // With no limit given the present one is left alone; only the automatic gearbox calls it that
    // way.
    if (limit) {
        tc->SetAccelerationLimit(*limit);
    }
    tc->SetGear(gear);
    SetToggled(transmissionMinusToggleGroup, isLow);
    SetToggled(transmissionReverseToggleGroup, isReverse);
    selectedTransmission = chosen;
    MarkChosenGear();
}

template <class T>
static Object* OwnerOf(const Ref<T>& component) {
    return component ? &component->Owner() : nullptr;
}

// The limits and the buttons come from two lists, so an index good for the one may lie beyond the
// other, and gives null here.
template <class T>
static Object* OwnerAt(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? OwnerOf(list[index]) : nullptr;
}

void GameHud::MarkChosenGear() {
    // Each gear's switch shows whether it is the one in use; the tutorial's gear lesson reads them. None chosen yet
    // is the automatic gearbox, as the truck starts.
    const Object* inUse = selectedTransmission ? selectedTransmission.Get() : OwnerOf(transmissionAutoBtn);
    // The marks are set quietly, or marking a gear could choose it again through its own
    // listeners.
    for (const Ref<Ui::PlainButton>& button : transmissionButtons) {
        if (ToggleButton* gear = button ? button->Owner().Get<ToggleButton>() : nullptr) {
            gear->SetToggledWithoutNotify(&button->Owner() == inUse);
        }
    }
}

// High gear is one above the count: with six gears it is 7, which `RefreshUIText` recognises. The
// limit of 1 replaces whatever a low or reverse gear had set.
void GameHud::OnTransmissionPlusBtnHandler() {
    if (tc && ActiveTruck()) {
        ChooseGear(false, false, 1.0f, tc->GearsCount() + 1, false, false, OwnerOf(transmissionPlusBtn));
    }
}

// The low gears are all gear 1 and differ only in the acceleration limit, which the index picks.
// An index outside the table does nothing.
void GameHud::OnTransmissionMinusBtnHandler(int index) {
    if (index >= 0 && index < static_cast<int>(lowGearLimits.size())) {
        ChooseGear(false, false, lowGearLimits[index], 1, true, false, OwnerAt(transmissionMinusBtns, index));
    }
}

void GameHud::OnTransmissionReverseBtnHandler(int index) {
    if (index >= 0 && index < static_cast<int>(reverseGearLimits.size())) {
        ChooseGear(false, true, reverseGearLimits[index], -1, false, true, OwnerAt(transmissionReverseBtns, index));
    }
}

void GameHud::OnTransmissionAutoBtnHandler() {
    ChooseGear(true, false, std::nullopt, 1, false, false, OwnerOf(transmissionAutoBtn));
    // This flips the panel, so the open one closes after the choice, while a closed one would
    // open.
    OnTransmissionBtnHandler();
}

void GameHud::OnTransmissionBtnHandler() {
    FlipPanel(transmissionToggleGroup, transmissionBtn);
    RefreshUIElements();
}

// The four select handlers answer a selection landing on a switch, so moving over the gears with
// the pad already changes gear. The flag can silence them while the HUD sets the selection itself.
void GameHud::OnTransmissionPlusBtnSelectHandler() {
    if (!ignoreSelectTransmission) {
        OnTransmissionPlusBtnHandler();
    }
}

void GameHud::OnTransmissionMinusBtnSelectHandler(int index) {
    if (!ignoreSelectTransmission) {
        OnTransmissionMinusBtnHandler(index);
    }
}

void GameHud::OnTransmissionReverseBtnSelectHandler(int index) {
    if (!ignoreSelectTransmission) {
        OnTransmissionReverseBtnHandler(index);
    }
}

void GameHud::OnTransmissionAutoBtnSelectHandler() {
    if (!ignoreSelectTransmission) {
        OnTransmissionAutoBtnHandler();
    }
}

void GameHud::SetSteeringStickAxisValue(float value) {
    if (steeringStick) {
        steeringStick->SetAxisValue(value);
    }
}

// The gearbox with a pad: hold the stick button and move the stick over the gears

void GameHud::InitInput() {
    transmissionButtons.clear();
    if (transmissionToggledTabs) {
        for (Ui::PlainButton* button :
             transmissionToggledTabs->Owner().GetAllInChildren<Ui::PlainButton>(Search::WithInactive)) {
            transmissionButtons.emplace_back(button);
        }
    }
    // Needs the list filled above, as it marks only the switches found there.
    MarkChosenGear();
    SetTransmissionNavigation(false);
    steeringHotkeys.clear();
    if (steeringButtonsContainer) {
        for (Hotkey* hotkey : steeringButtonsContainer->GetAllInChildren<Hotkey>(Search::WithInactive)) {
            steeringHotkeys.emplace_back(hotkey);
        }
    }
}

void GameHud::SetTransmissionNavigation(bool isExplicit) {
    for (const Ref<Ui::PlainButton>& button : transmissionButtons) {
        if (button) {
            button->navigation.mode = isExplicit ? Ui::Navigation::Mode::Explicit : Ui::Navigation::Mode::None;
        }
    }
}

void GameHud::SetSteeringHotkeysEnabled(bool enabled) {
    for (const Ref<Hotkey>& hotkey : steeringHotkeys) {
        if (hotkey) {
            hotkey->SetEnabled(enabled);
        }
    }
}

// Holding the stick button opens the panel, selects the gear in use and lets the pad move over the
// switches; releasing it takes the selection away and gives the steering hotkeys back. Without a
// pad nothing is read.
void GameHud::UpdateInput() {
    if (!IsPadConnected()) {
        return;
    }
    auto& input = ServicesManager::Instance()->Input();
    // Guards only the press. The release is handled regardless, so hotkeys switched off by the
    // press come back even if the button was disabled meanwhile. A missing canvas group does not
    // block.
    const bool canOpen =
        transmissionBtn && transmissionBtn->Interactable() &&
        (!transmissionCanvasGroup || Ui::CanvasGroup::EffectOn(transmissionCanvasGroup->Owner()).isInteractable);
    if (input.GetButtonDown("LeftStickButton") && canOpen) {
        // The panel has to open before the selection below, which works only on an open one.
        if (transmissionToggleGroup && !transmissionToggleGroup->Toggled()) {
            OnTransmissionBtnHandler();
        }
        // Selecting the automatic switch would run its handler and flip the panel shut at once, so
        // the handlers are silenced when that gear is in use or none is chosen. For another gear
        // the handler merely sets the same gear again.
        SelectSelectedTransmission(!selectedTransmission || selectedTransmission == OwnerOf(transmissionAutoBtn));
        // The stick now moves over the gears, so the steering hotkeys must not answer it.
        SetSteeringHotkeysEnabled(false);
        SetTransmissionNavigation(true);
    } else if (input.GetButtonUp("LeftStickButton")) {
        DeselectSelectedTransmission();
        SetSteeringHotkeysEnabled(true);
        SetTransmissionNavigation(false);
        // With the automatic gearbox the panel closes on release; with another gear it stays open.
        // The toggled check matters because choosing automatic during the hold has already closed
        // the panel, and a second flip would open it again.
        if (selectedTransmission == OwnerOf(transmissionAutoBtn) && transmissionToggleGroup &&
            transmissionToggleGroup->Toggled()) {
            OnTransmissionBtnHandler();
        }
    }
}

void GameHud::SelectSelectedTransmission(bool ignore) {
    // Relies on `SetSelected` calling the select handlers before it returns, as the flag is
    // cleared at the end of the method.
    ignoreSelectTransmission = ignore;
    if (!selectedTransmission) {
        selectedTransmission = OwnerOf(transmissionAutoBtn);
    }
    Ui::EventSystem* events = Ui::EventSystem::Current();
    if (events && selectedTransmission && transmissionToggleGroup && transmissionToggleGroup->Toggled() &&
        transmissionAutoBtn && transmissionAutoBtn->Owner().IsActiveInTree() && transmissionAutoBtn->IsInteractable() &&
        events->Selected() != selectedTransmission.Get()) {
        events->SetSelected(selectedTransmission.Get());
    }
    ignoreSelectTransmission = false;
}

void GameHud::DeselectSelectedTransmission() {
    Ui::EventSystem* events = Ui::EventSystem::Current();
    // Clears the selection only if it lies inside the gear tabs, so one elsewhere in the interface
    // survives the release.
    if (events && events->Selected() && transmissionToggledTabs &&
        events->Selected()->IsWithin(transmissionToggledTabs->Owner())) {
        events->SetSelected(nullptr);
    }
}

}  // namespace Korvane::Gui
