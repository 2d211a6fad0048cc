// The tutorial level's scripted set-up steps. Scene data binds each handler to the start or end of a stage, to a
// checkpoint's restore, to a hint's event or to a button: it resets a switch, locks or opens HUD controls, opens a
// station menu narrowed to its one button, places arrows, leads through making and releasing a winch, flies the camera
// over the trailer and clears the script's flags so that a stage waits for a fresh action.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/tween/tween.h"
#include "interface/functions/additional_function_ui_element.h"
#include "interface/hud/winch_socket_button.h"
#include "trucks/trailers/truck_trailer.h"
#include "tutorial/guidance/tutorial_menu_controller.h"

namespace Korvane::Tutorial {

class HUDButtons;

/// It decides nothing about when a lesson moves on, except at the end of the trailer fly-over.
class ActionHandler final : public Engine::Component {
public:
    static constexpr std::string_view winchTargetName = "pine";
    static constexpr float winchReleaseSeconds = 10.0f;  ///< Of pulling, before the release arrow shows anyway.
    static constexpr float winchReleaseDistance = 1.5f;  ///< Metres between the two sockets.

    static void Describe(Engine::Type<ActionHandler>& type);

    /// Runs `action` once, at the end of this frame.
    void InvokeActionNextFrame(std::function<void()> action);

    // Camera, steering and drive

    void OnCameraSwipeAnimationStageStart();
    void OnCameraPinchAnimationStageStart();
    void OnCameraResetAnimationStageStart();
    void OnSteeringAnimationStageStart();
    void OnAwdDifflockPopupStageStart();
    void OnAwdDifflockHintStageFinish();
    void OnAwdButtonClicked();
    void OnDifflockButtonClicked();
    void OnSwitchTruckActionStageStart();
    void OnCruiseControlSequenceStart();

    // Stations

    void OnGarageUnloadGaragePointsActionStageStart();
    void OnGarageUnloadBtnClick();
    void OnGarageAddonInstallActionStageStart();
    void OnGarageMenuLastMessageClose();
    void OnLogStationActionStageStart();
    void OnLogStationLoadBtnClick();
    void OnLumberMillActionStageStart();
    void OnUnloadLumberMillButtonClick();
    void SetTruckPositionOnRestoreInGarage();

    // The winch

    void ActivateWinchButton();
    void OnWinchHintButtonClick();
    void OnWinhPopUpStageShowWinchSocket();
    void OnWinchRemoveActionStageStart();
    void OnWinchRemoveActionStageFinish();
    void OnRoadToGarageActionStageStart();
    void SetWinchButtonInteractable();
    void ResetWinchStage();
    void OnWinchSocketsShow();
    void OnTruckWinchSocketsShowed();
    void OnSelectTruckWinchSocket();
    void OnPlantSocketFinded(std::string name);
    void OnSelectPlantWinchSocket();
    void OnWinchCreated();

    // The trailer, the map and the gearbox

    void OnTrailerStageCameraFlyStageStart();
    void OnAttachTrailerClick(Gui::AdditionalFunctionUIElement& element);
    void OnAttachedTrailer(Physics::Trucks::TruckTrailer* trailer);
    /// The truck-functions menu makes its entries anew: the hitch entry is followed on each of them.
    void OnFunctionsMenuShowed();
    void ActivateMapButton();
    void DeactivateMapButton();
    void OnTransmissionMenuOpenActionStageStart();
    void OnTransmissionFirstGearActionStageStart();
    void OnTransmissionGearLevelActionStageStart();
    void OnTransmissionHighGearActionStageStart();
    void OnTransmissionAutoActionStageStart();
    void OnTransmissionActionStageFinish();

    Gui::WinchSocketButton* PlantSocket() const { return plantSocket.Get(); }
    bool IsWaitingForSockets() const { return waitAvailableSocketsCoro.IsRunning(); }
    bool IsWatchingWinchRelease() const { return winchCoro.IsRunning(); }

    void OnFirstFrame() override;

    Engine::EventList<> onWinchRemoveIconHighlighted;

private:
    Engine::Routine RunAtEndOfFrame(std::function<void()> action);
    Engine::Routine WaitForAvailableWinchSocketsAndInvoke(void (ActionHandler::*action)());
    Engine::Routine FindTargetSocketCoro(std::string name);
    Engine::Routine LookAlongTheBay(Engine::Ref<Physics::Trucks::Truck> truck);
    Engine::Routine WinchNeedsReleaseCoro();
    void SetWinchControlEnabled(bool enabled);
    void FlyOverTrailer();
    /// Opens the station menu if it is closed, takes its one button of that name and gives it this handler alone.
    Gui::Button* TakeStationButton(TutorialMenuController::LocatorMenu& menu, std::string_view buttonName,
                                   void (ActionHandler::*onClick)());

    Engine::Ref<Gui::WinchSocketButton> plantSocket;
    Engine::RoutineHandle waitAvailableSocketsCoro;
    Engine::RoutineHandle winchCoro;
};

/// The offered socket's button, when it still exists and its body has a parent whose name contains `name`.
Gui::WinchSocketButton* SocketButtonOnBodyNamed(const Engine::Ref<Engine::Object>& button, std::string_view name);

/// The signed angle in degrees, counter-clockwise positive, from one ground-plane position vector to another, both
/// taken from the world origin.
float GroundAngleAboutOrigin(const Engine::Vec3& from, const Engine::Vec3& to);

}  // namespace Korvane::Tutorial
