// Turns the player's controls into the active truck's input, and chooses the camera rig that follows it.
#pragma once

#include "framework/services/save/save_service.h"
#include "framework/shell/camera/orbit_camera_controller.h"
#include "framework/singletons/singletons.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

using Tools::OrbitCamera::OrbitCameraController;

/// The interface sets flags here and never touches a truck. Whatever reads or changes the truck needs one to be
/// controlled; the plain flags and the camera do not. It must wake after the `TrucksManager`.
class TruckControl final : public Vek::Singletons::SceneSingletonBehaviour<TruckControl> {
public:
    static constexpr std::string_view mainCameraSaveKey = "MainCamera";
    static constexpr std::string_view mainCameraScaleSaveKey = "MainCameraScale";

    static void Describe(Engine::Type<TruckControl>& type);

    // Pedals and steering

    /// The members that read or write the truck's state need one.
    bool HasTruck() const { return static_cast<bool>(truck); }
    bool IsBlockUserInput() const { return isBlockUserInput; }
    void SetBlockUserInput(bool value) { isBlockUserInput = value; }
    bool IsAccelerating() const { return isAccelerating; }
    void SetAccelerating(bool value);
    bool IsDecelerating() const { return isDecelerating; }
    void SetDecelerating(bool value) { isDecelerating = value; }
    /// Cruise control.
    bool IsAutoAccelerate() const { return isAutoAccelerate; }
    void SetAutoAccelerate(bool value) { isAutoAccelerate = value; }
    /// 0..1; it counts only with the manual gearbox.
    float AccelerationLimit() const { return accelLimit; }
    void SetAccelerationLimit(float value) { accelLimit = value; }
    bool IsHanbrakeEnabled() const { return isBlockUserInput || isHandbrakeInternal; }
    void OnHandbrakePressed();
    void SetHandbrakeInternal(bool value) { isHandbrakeInternal = value; }
    void OnSteeringDown() { isSteering = true; }
    void OnSteeringUp();
    /// -1..1
    void OnSteeringChanged(float value);
    /// Lets go of the pedals and of cruise control.
    void ResetInput();

    Engine::Event<bool> OnAccelerating;
    Engine::Event<> OnResetInput;

    // Engine and transmission

    bool IsEngineStarted() const { return truck->IsEngineEnabled(true); }
    float EngineStartDelay() const { return truck->GetEngineStartDelay(); }
    float EngineStartingTimeLeft() const { return truck->GetEngineStartingTimeLeft(); }
    void OnIgnitionPressed() { truck->EnableEngine(true, false); }
    bool IsAllWheelDriveSupported() const { return truck->HasAllWheelDrive(); }
    bool IsAllWheelDrive() const { return truck->Input().isAllWheelDrive; }
    void SetAllWheelDrive(bool value);
    bool IsRobotGearbox() const { return truck->Input().isRobot; }
    void SetRobotGearbox(bool value);
    bool IsDiffLockSupported() const;
    bool IsAlwaysDiffLock() const { return truck->GetDiffLockType() == Truck::DifflockType::Always; }
    bool IsDiffLock() const { return truck->Input().isDiffLock || IsAlwaysDiffLock(); }
    void SetDiffLock(bool value) { truck->Input().isDiffLock = value && IsDiffLockSupported(); }
    bool IsDiffLockStressed() const { return !IsDiffLock() && truck->DamageData().DiffStressDelay() > 0.4f; }
    void SetManualReverseEnabled(bool value) { SetGear(value ? -1 : 1); }
    int Gear() const { return truck->GetGear(); }
    void SetGear(int gear) { truck->SetGear(gear); }
    int GearsCount() const { return truck->GetNumGears(); }
    float Speed() const { return 1.0f; }
    TruckFuel& Fuel() const { return truck->Fuel(); }
    DamageData& Damage() const { return truck->DamageData(); }

    // Winch

    /// While winching: the other truck drives along, instead of being dragged.
    bool IsWinchDriveMode() const { return isWinchDriveMode; }
    void SetWinchDriveMode(bool value) { isWinchDriveMode = value; }
    Engine::EventList<>& OnWinchButtonPressed() { return onWinchButtonPressed; }
    void OnWinchDown() { onWinchButtonPressed.Raise(); }

    // Camera

    /// The truck's own rig, and not its trailer's.
    bool IsMainCamera() const { return isMainCamera; }
    /// The driven truck has a trailer hooked, and with it a second camera rig.
    bool WithTrailer() const { return truck && truck->GetActiveTrailer(); }
    /// Back to the truck's own rig, when its trailer goes.
    void ForceMainCamera(TruckTrailer* trailer);
    void SetMainCamera(bool value);
    bool CameraInputEnable() const { return freeLookController && freeLookController->IsEnabled(); }
    /// The rig of the crane that the HUD works, instead of the truck's or its trailer's.
    bool IsCraneCamera() const { return isCraneCamera; }
    void SetCraneCamera(bool value);
    void SetCameraInputEnable(bool value);

private:
    void OnInit() override;
    void OnRelease() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnActiveTruckChanged();

    void ProcessTruck(float speed);
    float SteeringPull() const;
    float SteeringStep(float speed) const;
    void ProcessSteering(float speed);
    void ProcessPedals();
    void ProcessWinch();
    /// The change of the winched truck's pedal in this frame: negative speeds it up.
    float WinchedPedalStep(const Truck& winched, float ownLimit) const;
    void DriveWinchedTruck(Truck& winched, float step);

    OrbitCameraController* GetTruckFreeLook(bool isMain) const;
    /// The first rig below the truck's active crane.
    OrbitCameraController* GetCraneFreeLook() const;
    void SetFreeLookController(OrbitCameraController* freeLook);
    void UpdateCamera();
    void OnBeforeSave(Vek::Services::ISaveKeys& keys);
    void OnAfterLoad(Vek::Services::ISaveKeys& keys);

    Engine::Ref<Truck> truck;
    int prevGear = 0;
    float deltaX = 0.0f;          ///< The last frame's steering step.
    bool wasTryingAccel = false;  ///< The winched truck was asked to move while its engine was off or starting.
    bool isWinchedTruckMessageShowed = false;
    bool isHandbrakeInternal = true;
    bool isBlockUserInput = false;
    bool isAccelerating = false;
    bool isDecelerating = false;
    bool isAutoAccelerate = false;
    bool isSteering = false;
    bool isWinchDriveMode = true;
    float steerCoef = 0.0f;  ///< The side of the held control: -1, +1, or 0 when it is let go.
    float targetSteer = 0.0f;
    float accelLimit = 1.0f;
    Engine::EventList<> onWinchButtonPressed;
    Engine::Ref<OrbitCameraController> freeLookController;
    bool isMainCamera = true;
    bool isCraneCamera = false;
};

}  // namespace Korvane::Physics::Trucks
