// The cockpit of every level: the controls that drive the active truck, the indicators of its state, and the buttons
// that lead to the menus, the map and the pause menu.
#pragma once

#include <array>

#include "engine/render/animation/animator.h"
#include "engine/ui/controls/plain_button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/singletons/singletons.h"
#include "interface/hotkeys/hotkey.h"
#include "interface/hud/hud_button.h"
#include "interface/hud/notifications.h"
#include "interface/hud/steering.h"
#include "interface/hud/world_marks.h"
#include "interface/widgets/button.h"
#include "interface/widgets/progress_bar.h"
#include "interface/widgets/toggle_group.h"
#include "interface/widgets/toggled_buttons.h"
#include "interface/widgets/toggled_tabs.h"
#include "trucks/addons/crane.h"
#include "trucks/control/truck_control.h"

namespace Korvane::Gui {

/// The HUD never drives a truck itself: each control calls `TruckControl` and then shows what became of it. Two
/// routines re-read the truck and redraw the indicators four times a second of game time while the HUD shows.
class GameHud final : public Vek::Singletons::SceneSingletonBehaviour<GameHud> {
public:
    static constexpr float autoAccelerateTime = 0.25f;  ///< Two presses of the pedal within this turn on cruise.
    // Equals 1 / 0.25 = 4 passes per second, so an indicator can lag the truck by up to a quarter
    // of a second unless `RefreshUIElements` is called directly.
    static constexpr float refreshSeconds = 0.25f;
    // The limits rise with the index, 0.1 to 0.7 here and 0.5 to 1.0 in reverse. Both arrays hold
    // three entries, so an index into either must be 0, 1 or 2; `std::array` does not check it in
    // `operator[]`.
    static constexpr std::array<float, 3> lowGearLimits{0.1f, 0.4f, 0.7f};
    static constexpr std::array<float, 3> reverseGearLimits{0.5f, 0.8f, 1.0f};

    static void Describe(Engine::Type<GameHud>& type);

    // Showing

    void Show() { Owner().SetActive(true); }
    // Deactivates the HUD's own object rather than single controls, so whatever is parented below
    // it disappears as well. `OnShowLocatorMenuHandler` uses this before it opens the add-ons
    // menu.
    void Hide() { Owner().SetActive(false); }
    // Reads back the flag that `Show` and `Hide` set on the owner, so no separate field has to be
    // kept in step.
    bool IsShow() const { return Owner().IsActiveSelf(); }
    // May be null when the reference is unset; the HUD's own code tests it before searching its
    // children, and callers need the same check.
    Engine::Object* WorldToScreenParent() const { return worldToScreenParent.Get(); }
    Engine::Ui::Image* Vignette() const { return vignette.Get(); }

    bool IsSteeringSliderControlMethod() const { return isSteeringControlMethod; }
    void SetSteeringSliderControlMethod(bool value);

    // Pedals, engine and drive train

    void OnAccelerationBtnDownHandler();
    void OnAccelerationBtnUpHandler();
    void OnBrakeBtnDownHandler();
    void OnBrakeBtnUpHandler();
    void OnParkBrakesBtnHandler();
    void OnIgnitionBtnHandler();
    void OnAllWheelsDriveChangedBtnHandler();
    void OnDifflockStateChangedBtnHandler();
    void OnCameraToggleBtnHandler();
    void OnFuelDamageBtnClickHandler();
    void OnHornBtnDownHandler();
    void OnWinchBtnDownHandler();
    // Called with true when a truck selection is cancelled and again before the functions menu
    // opens.
    void ResetWinchState(bool isNeedToInvokeHandler = true);

    // The gearbox

    void OnTransmissionBtnHandler();
    void OnTransmissionPlusBtnHandler();
    void OnTransmissionMinusBtnHandler(int index);
    void OnTransmissionReverseBtnHandler(int index);
    void OnTransmissionAutoBtnHandler();
    /// The gear tabs back to the first, without telling their listeners; the tutorial does it when it restores.
    void ResetTransmissionTabs();
    void OnTransmissionPlusBtnSelectHandler();
    void OnTransmissionMinusBtnSelectHandler(int index);
    void OnTransmissionReverseBtnSelectHandler(int index);
    void OnTransmissionAutoBtnSelectHandler();
    void SetSteeringStickAxisValue(float value);
    bool IsIgnoreSelectTransmission() const { return ignoreSelectTransmission; }
    // Only stores the object for later; nothing is selected or redrawn by this call.
    void SetSelectedTransmission(Engine::Object* selected) { selectedTransmission = selected; }

    void RefreshUIElements();
    void RefreshUIText();
    void ResetUIElements();

    // Modes, menus and overlays

    const std::string& AvailableLocatorMenuName() const { return availableLocatorMenuName; }
    // An empty name means that no menu is on offer: the button goes off and
    // `OnShowLocatorMenuHandler` opens nothing.
    void SetAvailableLocatorMenuName(const std::string& name);
    bool IsSelectionModeActive() const { return isSelectionModeActive; }
    void SetSelectionModeActive(bool isActive, bool isLocatorNeeded = true, bool isTruckSelection = false);
    void SetActiveMapAndAddFuncBtn(bool value);
    void OnShowLocatorMenuHandler();
    void OnHideLocatorMenuHandler();
    void OnAdditionalFunctionsBtnHandler();
    void OnMapBtnHandler();
    void OnCompassToMainMenuBtnHandler();
    void OnPauseBtnHandler();
    /// Opens the crane menu on the add-on's crane, with the crane's camera; nothing for an add-on without one.
    void ShowCraneControl(Engine::Object& addon);
    void HideCraneControl(Physics::Trucks::Crane& crane);
    /// Raised with the crane's object as its control opens and closes.
    Engine::Event<Engine::Object&> OnCraneActivate;
    Engine::Event<Engine::Object&> OnCraneDeactivate;
    void ShowNightSwitcher(Engine::Handler<Gui::IToggledButton&> callback);
    void HideNightSwitcher();
    // The first press also dismisses the button, so the offer is used up once it has been taken.
    void OnSwitchToNightToggled() { HideNightSwitcher(); }
    void SetActiveTimer(bool value);
    void UpdateTimer(float value);
    bool ShowActiveMessage(const std::string& messageText, Physics::Trucks::Truck& truck,
                           ActiveMessage::CheckAction checkActiveMessageConditons, Engine::Handler<> endAction);
    // Returns null when no template is set. The message is parented to the world-to-screen
    // overlay, so the returned pointer is for access and not for ownership.
    EngineStallingMessage* ShowEngineStallingMessage(Engine::Object& worldTransform, Engine::Camera* gameCamera);
    /// A line that rises from a point of the world and fades away.
    void ShowGameMessage(const std::string& message, const Engine::Vec3& position, Engine::Camera* gameCamera,
                         bool isWarning = false, bool isHidenIcon = false);
    /// Posts the achievement's toast, after any toast that is playing.
    void OnAchievementCompleted(Achievements::AchievementData& data);

    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    // Input is polled each frame, not on the quarter-second beat of the indicators, where a short
    // key press could fall between two passes.
    void OnFrame() override { UpdateInput(); }

private:
    void OnInit() override {}
    void OnRelease() override;

    Physics::Trucks::TruckControl* Control() const { return tc.Get(); }
    // Can be null, so test the result; `SetSelectionModeActive` does so before it hangs a marker
    // on the truck.
    Physics::Trucks::Truck* ActiveTruck() const;
    bool IsEngineRunning() const;
    bool HasWinch() const;
    void StopCruise();
    void OnActiveTruckChanged();
    void OnMenuShowed(const std::string& menuName);
    // An empty `limit` is a different thing from a limit of 0.0f, so test `has_value()` and not
    // the number when changing this.
    void ChooseGear(bool isRobot, bool isManualReverse, std::optional<float> limit, int gear, bool isLow,
                    bool isReverse, Engine::Object* chosen);
    void MarkChosenGear();
    void RefreshDiffLockStress(float t);
    void SetPedalsShown(bool isShown);
    void InitInput();
    void UpdateInput();
    void SelectSelectedTransmission(bool ignore = true);
    void DeselectSelectedTransmission();
    void SetTransmissionNavigation(bool isExplicit);
    void SetSteeringHotkeysEnabled(bool enabled);
    void SetRegionsInteractable(bool interactable);

    Engine::Routine RefreshTextEvery();
    Engine::Routine RefreshElementsEvery();
    // Static, so it has no `this` and reaches the HUD and the control through the two references.
    // After a wait either object may have been destroyed, and the references let the routine test
    // for that.
    static Engine::Routine FollowIgnition(Engine::Ref<GameHud> hud, Engine::Ref<Physics::Trucks::TruckControl> tc);

    // The driving controls
    Engine::Ref<ToggleButton> cameraToggleBtn;
    Engine::Ref<ToggleButton> allWheelsBtn;
    Engine::Ref<ToggleGroupButton> diffLockBtn;
    Engine::Ref<ToggleGroup> diffLockToggleGroup;
    Engine::Ref<Engine::Ui::Image> diffLockIconImage;
    Engine::Ref<Engine::Ui::Image> diffLockBkgImage;
    Engine::Ref<Engine::Ui::Image> diffLockGlowImage;
    // The yellow end of the differential lock's stress colours; the red one below is the other
    // end. Both are opaque, so they differ in hue and not in visibility.
    Engine::Color diffLockMinStressColor{1.0f, 0.9216f, 0.0157f, 1.0f};
    Engine::Color diffLockMaxStressColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Ref<ToggleGroupButton> winchBtn;
    Engine::Ref<ToggleGroup> winchActivator;
    Engine::Ref<Engine::Object> steeringStickContainer;
    Engine::Ref<Engine::Object> steeringButtonsContainer;
    Engine::Ref<Steering> steeringStick;
    Engine::Ref<HudButton> accelerateBtn;
    Engine::Ref<HudButton> brakeBtn;
    Engine::Ref<ToggleButton> ignitionBtn;
    Engine::Ref<ProgressBar> ignitionProgressBar;
    Engine::Ref<ToggleButton> parkingBrakeBtn;
    Engine::Ref<Engine::Animator> parkingBrakeAnimator;
    Engine::Ref<ToggleGroup> cruiseControlToggleGroup;
    Engine::Ref<ToggleButton> fuelDamageBtn;
    Engine::Ref<ToggleGroup> fuelDamageToggleGroup;
    Engine::Ref<ProgressBar> fuelProgressBar;
    Engine::Ref<ProgressBar> damageProgressBar;
    Engine::Ref<ToggledTabs> transmissionToggledTabs;
    Engine::Ref<ToggleGroup> transmissionToggleGroup;
    Engine::Ref<ToggleButton> transmissionBtn;
    Engine::Ref<Engine::Ui::Text> transmissionText;
    Engine::Ref<ToggleGroup> transmissionMinusToggleGroup;
    Engine::Ref<ToggleGroup> transmissionReverseToggleGroup;
    Engine::Ref<Engine::Ui::PlainButton> transmissionPlusBtn;
    std::vector<Engine::Ref<Engine::Ui::PlainButton>> transmissionMinusBtns;
    std::vector<Engine::Ref<Engine::Ui::PlainButton>> transmissionReverseBtns;
    Engine::Ref<Engine::Ui::PlainButton> transmissionAutoBtn;
    Engine::Ref<Engine::Ui::CanvasGroup> transmissionCanvasGroup;

    // The menu buttons and overlays
    Engine::Ref<HudButton> mapBtn;
    Engine::Ref<Button> functionBtn;
    // Toggled on for as long as selection mode lasts, when a press of the functions button cancels
    // the selection instead of opening the menu.
    Engine::Ref<ToggleGroup> functionToggleGroup;
    // Toggled on while a locator menu is available, except on a tutorial level, where it stays
    // off.
    Engine::Ref<ToggleGroup> locatorMunusToggleGroup;
    Engine::Ref<ToggleGroupButton> switchToNightToggleBtn;
    // The overlay for things pinned to points of the world. Active and stalling messages are
    // created under it, and selectors and trailer attach zones are found by searching its
    // children, so one parented elsewhere would be missed by the clean-up.
    Engine::Ref<Engine::Object> worldToScreenParent;
    // Copied onto the active truck when selection mode starts with a locator; the template below
    // takes its place when trucks themselves are being selected.
    Engine::Ref<Engine::Object> truckLocatorTemplate;
    Engine::Ref<Engine::Object> truckSelectionLocatorTemplate;
    Engine::Ref<ToggleGroup> craneActivator;
    // This region and the left one stay visible but lose their interactivity behind a non-modal
    // locator menu. The bottom and right regions are instead switched off during selection mode.
    Engine::Ref<Engine::Object> topLeftContainer;
    Engine::Ref<Engine::Object> bottomContainer;
    Engine::Ref<Engine::Object> rightContainer;
    Engine::Ref<Engine::Object> leftContainer;
    Engine::Ref<ActiveMessage> activeMessageTemplate;
    // Optional: without it, game messages are parented to `worldToScreenParent`.
    Engine::Ref<Engine::Ui::Rectangle> gameMessageParent;
    Engine::Ref<GameMessage> gameMessageTemplate;
    Engine::Ref<EngineStallingMessage> engineStallingMessageTemplate;
    Engine::Ref<TimerHud> timerHud;
    Engine::Ref<AchievementGameNotification> achievementNotificationTemplate;
    Engine::Ref<Engine::Ui::Image> vignette;

    // Can be null, so the HUD tests it before each use in the selection and crane code.
    Engine::Ref<Physics::Trucks::TruckControl> tc;
    Engine::RoutineHandle updateUITextRoutine;
    Engine::RoutineHandle updateUIElementsRoutine;
    // Starts far in the past so that the very first press cannot pass for the second of a pair: at
    // game time 0 the gap is 0 - (-1000) = 1000 seconds, far above the 0.25 allowed.
    float autoAccelerateLastClickTime = -1000.0f;
    bool isSteeringControlMethod = true;
    Engine::Ref<Engine::Object> selectedTransmission;
    std::vector<Engine::Ref<Engine::Ui::PlainButton>> transmissionButtons;
    std::vector<Engine::Ref<Hotkey>> steeringHotkeys;
    bool ignoreSelectTransmission = false;
    bool isSelectionModeActive = false;
    // The marker created for the current selection, not a template. It is destroyed and cleared
    // when the mode ends, and is null if there was no truck or no template.
    Engine::Ref<Engine::Object> truckLockator;
    std::string availableLocatorMenuName;
    // Shared by the fade in and the fade out of the night button. Each kills the other before it
    // starts, so two tweens never write the same alpha.
    Engine::Tween nightSwitchTween;
    bool isSubscribed = false;
};

}  // namespace Korvane::Gui
