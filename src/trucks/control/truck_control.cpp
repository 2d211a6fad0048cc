/*
 * Moves the controlled truck's steering and pedals a little each frame towards what the interface
 * asked for. `OnFrame` first runs `ProcessTruck`, which settles the differential lock and gear
 * changes and then the steering and pedals; the winch step follows, because it reads the
 * acceleration limit and lock settled there. `steerCoef`, `targetSteer` and `deltaX` carry the
 * steering from one frame to the next. `OnActiveTruckChanged` swaps the truck and its camera, and
 * without a truck a frame does nothing.
 */
#include "trucks/control/truck_control.h"

#include "framework/services/services_manager.h"
#include "framework/shell/settings/settings_manager.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/ports.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using TruckTools::GetTimeScaled;
using Vek::Services::ServicesManager;

// In hard mode the steering drifts downhill: how strongly, and from, at most at, and less from which speeds.
constexpr float gravityMultiplierDefault = 0.02f;
constexpr float gravityMultiplierDamaged = 0.12f;
constexpr float gravityThresholdSpeed = 0.0f;
constexpr float gravityTopSpeed = 2.0f;
constexpr float gravityStopSpeed = 4.0f;

constexpr float deltaVelMin = 0.2f;  ///< Below this speed the wheels do not centre themselves.
constexpr float disabledEngineMult = 0.25f;
constexpr float steeringResponsivenessMult = 2.0f;

}  // namespace

void TruckControl::Describe(Type<TruckControl>& type) {
    type.Field("onWinchButtonPressed", &TruckControl::onWinchButtonPressed);
}

void TruckControl::OnInit() {
    // Takes up a truck that is already active, since the event tells only of later changes.
    OnActiveTruckChanged();
    TrucksManager::Instance()->OnActiveTruckChanged.Add(this, &TruckControl::OnActiveTruckChanged);
}

void TruckControl::OnFirstFrame() {
    if (auto* menuShown = Ports::MenuShownEvent()) {
        menuShown->Add(this, &TruckControl::ResetInput);
    }
    if (const auto& services = ServicesManager::Instance()) {
        services->FileSave().OnBeforeSave().Add(this, &TruckControl::OnBeforeSave);
        services->FileSave().OnAfterLoad().Add(this, &TruckControl::OnAfterLoad);
    }
}

/// Its own subscriptions end with it.
void TruckControl::OnRelease() {
    truck = nullptr;
    OnAccelerating.Clear();
    OnResetInput.Clear();
}

void TruckControl::OnActiveTruckChanged() {
    if (truck) {
        isHandbrakeInternal = truck->Input().isHandbrake;
        truck->OnDetachedTrailer().Remove(this, &TruckControl::ForceMainCamera);
    }
    truck = TrucksManager::Instance()->ActiveTruck();
    if (truck) {
        truck->OnDetachedTrailer().Add(this, &TruckControl::ForceMainCamera);
    }
    isAutoAccelerate = false;
    UpdateCamera();
}

void TruckControl::SetAccelerating(bool value) {
    // Listeners hear of a change only, so the interface may repeat the same value every frame.
    if (std::exchange(isAccelerating, value) != value) {
        OnAccelerating.Raise(value);
    }
}

void TruckControl::OnHandbrakePressed() {
    isHandbrakeInternal = !isHandbrakeInternal;
    if (isHandbrakeInternal) {
        Ports::TrackHandbrakeAchievement();
    }
}

void TruckControl::OnSteeringUp() {
    steerCoef = 0.0f;
    targetSteer = 0.0f;
    isSteering = false;
}

// The side sets the direction of turning and the value sets where it ends: 0.4 turns at the full
// rate for that side, and `ProcessSteering` stops it at 0.4.
void TruckControl::OnSteeringChanged(float value) {
    steerCoef = Sign(value);
    targetSteer = value;
}

void TruckControl::ResetInput() {
    isAutoAccelerate = false;
    SetAccelerating(false);
    isDecelerating = false;
    OnResetInput.Raise();
    if (truck) {
        truck->Input().fPedals = 0.0f;
    }
}

void TruckControl::SetAllWheelDrive(bool value) {
    if (truck->HasAllWheelDrive()) {
        truck->Input().isAllWheelDrive = value;
    }
}

void TruckControl::SetRobotGearbox(bool value) {
    TruckInput& input = truck->Input();
    // On a hard level the automatic gearbox and a switchable lock exclude each other: turning the
    // gearbox on opens the lock, and turning it off closes it. Setting false while it is already
    // off leaves the lock alone.
    if (Ports::IsHardLevel() && truck->GetDiffLockType() == Truck::DifflockType::Default && (value || input.isRobot)) {
        input.isDiffLock = !value;
    }
    input.isRobot = value;
    if (!value) {
        truck->SetGear(2);
    }
}

bool TruckControl::IsDiffLockSupported() const {
    if (truck->GetDiffLockType() == Truck::DifflockType::Default) {
        return !(Ports::IsHardLevel() && IsRobotGearbox());
    }
    return IsAlwaysDiffLock();
}

void TruckControl::OnFrame() {
    if (!truck) {
        return;
    }
    ProcessTruck(glm::length(truck->Chassis().Velocity()));
    ProcessWinch();
    // With the engine off the pedal flags do not outlive the frame, so they have to be set again
    // once it runs.
    if (!IsEngineStarted()) {
        isAccelerating = false;
        isDecelerating = false;
    }
}

void TruckControl::ProcessTruck(float speed) {
    TruckInput& input = truck->Input();
    // A lock that was allowed earlier is dropped as soon as the gearbox or level rules it out.
    input.isDiffLock = input.isDiffLock && IsDiffLockSupported();
    // Going into or out of reverse clears the pedals, so that throttle built up one way does not
    // carry over to the other. From 1 to -1 clears them; from 1 to 2 does not.
    if (const int gearBefore = std::exchange(prevGear, Gear()); (gearBefore == -1) != (Gear() == -1)) {
        input.fPedals = 0.0f;
    }
    if (isBlockUserInput) {
        input.fPedals = 0.0f;
        input.isHandbrake = true;
        return;
    }
    if (Ports::IsHardLevel() && Damage().Capacity() > 0) {
        input.fSteer += GetTimeScaled(SteeringPull());
    }
    ProcessSteering(speed);
    ProcessPedals();
}

// Averages the sideways lean over the wheels that steer, then scales it by damage and speed. The
// strength is 0.02 at a damage progress of 0.7, 0.07 at 0.75 and 0.12 at 0.8. The speed factor
// rises from 0 at rest to 1 at speed 2, then falls to 0.5 at speed 4.
float TruckControl::SteeringPull() const {
    const Vec3 forward = truck->Owner().Forward();
    const Vec3 left = Normalized(glm::cross(Vec3(forward.x, 0.0f, forward.z), Axis::up));
    float lean = 0.0f;
    int steered = 0;
    for (const Ref<TruckWheel>& wheel : truck->Wheels()) {
        if (wheel->SteeringAngle() >= 0.0001f) {
            lean += glm::dot(left, wheel->WheelSusp()) * wheel->ContactCoef();
            ++steered;
        }
    }
    if (steered == 0) {
        return 0.0f;
    }
    const float strength =
        Lerp(gravityMultiplierDefault, gravityMultiplierDamaged, (Damage().Progress() - 0.7f) / 0.1f);
    const float speed = std::abs(truck->GetForwardLinVel());
    const float bySpeed = speed < gravityTopSpeed ? InverseLerp(gravityThresholdSpeed, gravityTopSpeed, speed)
                                                  : 1.0f - 0.5f * InverseLerp(gravityTopSpeed, gravityStopSpeed, speed);
    return lean * strength / static_cast<float>(steered) * bySpeed;
}

float TruckControl::SteeringStep(float speed) const {
    const float steer = truck->Input().fSteer;
    const float sensitivity = SettingsManager::Instance()->SteeringSensitivity();
    if (isSteering || (Ports::IsSteeringStickInUse() && steer != 0.0f)) {
        // Steering gets slower with speed: at 20 the divisor is 2, which halves the rate.
        const float rate = GetTimeScaled(truck->GetSteerSpeed()) * sensitivity / (1.0f + 0.05f * speed);
        return rate * (steerCoef != 0.0f ? steerCoef : -steer);
    }
    // The wheels centre themselves in proportion to how far they are turned. The speed factor is 0
    // up to 0.2, a half at 2.2 and full from 4.2.
    return -GetTimeScaled(truck->GetBackSteerSpeed() * (sensitivity + 1.0f)) * Clamp01((speed - deltaVelMin) * 0.25f) *
           steer;
}

void TruckControl::ProcessSteering(float speed) {
    float& steer = truck->Input().fSteer;
    float step = SteeringStep(speed) * (IsEngineStarted() ? 1.0f : disabledEngineMult);
    // A step that leads away from the target is turned round: at 0.5 with target 0, a step of +0.1
    // becomes -0.1.
    if (Sign(steer - targetSteer) == Sign(step) && steer != targetSteer) {
        step = -step;
    }
    if (std::abs(step) > std::abs(deltaX)) {  // The wheel is slow to get going, but stops at once.
        step = Lerp(deltaX, step, steeringResponsivenessMult * truck->GetResponsiveness());
    }
    deltaX = step;
    // The target bounds the move, so a step cannot overshoot and make the wheels swing about it:
    // from 0.95 with target 1, a step of 0.1 ends at 1.
    if (targetSteer > steer) {
        steer = Clamp(steer + step, -1.0f, targetSteer);
    } else if (targetSteer < steer) {
        steer = Clamp(steer + step, targetSteer, 1.0f);
    }
}

void TruckControl::ProcessPedals() {
    TruckInput& input = truck->Input();
    input.fAccelLimit = input.isRobot ? 1.0f : accelLimit;
    // Comes after the gearbox's choice, so the slowdown limits the automatic gearbox as well.
    if (truck->AsphaltSlowdownTime() > 0.0f) {
        input.fAccelLimit = 0.33f;
    }

    const float easing = truck->GetResponsiveness();
    // Negative is throttle and positive is brake. With both held the two pulls are applied in
    // turn, the brake last.
    if (isAccelerating) {
        input.fPedals = Lerp(input.fPedals, -1.0f, easing);
    }
    if (isDecelerating) {
        input.fPedals = Lerp(input.fPedals, 1.0f, easing);
    }
    if (!isAccelerating && !isDecelerating) {
        // Released pedals fall back faster than they were pressed; an easing of 0.25 or more
        // zeroes them in one frame.
        input.fPedals *= Clamp01(1.0f - 4.0f * easing);
    }
    // With the manual gearbox the brake pedal also holds the handbrake, without changing the
    // player's own handbrake setting.
    input.isHandbrake = (isDecelerating && !input.isRobot) || isHandbrakeInternal;
}

}  // namespace Korvane::Physics::Trucks
