/*
 * Sets a truck up from its data and then runs it on two clocks. Frames handle sound, lamps, start
 * requests, fuel and the idle shut-off, while physics steps turn the pedals and the steering input
 * into work for the gearbox, engine, brakes and wheel joints. The two share the state bits, the
 * starting countdown and the gear. Waking gathers the wheels and bodies, and the first frame then
 * configures them and shares out the weight.
 */
#include "trucks/vehicle/truck.h"

#include "engine/physics/physics.h"
#include "trucks/control/truck_control.h"
#include "trucks/effects/truck_effects.h"
#include "trucks/effects/truck_sound.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using LampSet = ModelAttachments::Set;

constexpr float maxWheelAngularVelocity = 100.0f;
constexpr float idleShutOffSeconds = 120.0f;
constexpr float fOuterMult = 0.8f;  ///< How far the outer wheel of a turn steers, beside the inner one.

}  // namespace

void Truck::TruckWinchSocketData::Describe(Type<TruckWinchSocketData>& type) {
    type.Field("socketPosition", &TruckWinchSocketData::socketPosition)
        .Field("socketBody", &TruckWinchSocketData::socketBody)
        .Field("isTrailerAttachPoint", &TruckWinchSocketData::isTrailerAttachPoint);
}

void Truck::Describe(Type<Truck>& type) {
    type.Field("gears", &Truck::gears)
        .Field("difflockType", &Truck::difflockType)
        .Field("steerSpeed", &Truck::steerSpeed)
        .Field("responsiveness", &Truck::responsiveness)
        .Field("backSteerSpeed", &Truck::backSteerSpeed)
        .Field("engineStartDelay", &Truck::engineStartDelay)
        .Field("engineTorque", &Truck::engineTorque)
        .Field("maxDeltaAngVel", &Truck::maxDeltaAngVel)
        .Field("brakesDelay", &Truck::brakesDelay)
        .Field("lockClothOrg", &Truck::lockClothOrg)
        .Field("exhaustStartTime", &Truck::exhaustStartTime)
        .Field("damageData", &Truck::damageData)
        .Field("fuel", &Truck::fuel)
        .Field("truckWinchSocketsData", &Truck::truckWinchSocketsData)
        .Field("truckSound", &Truck::truckSound)
        .Field("truckEffects", &Truck::truckEffects)
        .Field("exhausts", &Truck::exhausts)
        .Field("intakes", &Truck::intakes)
        .Field("steams", &Truck::steams)
        .Field("hiss", &Truck::hiss)
        .Field("wheelsTransform", &Truck::wheelsTransform)
        .Field("suspentionTransform", &Truck::suspentionTransform)
        .Field("physicsModelsTransform", &Truck::physicsModelsTransform)
        .Field("modelAttachments", &Truck::modelAttachments)
        .Field("winchSocketsTransform", &Truck::winchSocketsTransform)
        .Field("addonsContainerTransform", &Truck::addonsContainerTransform)
        .Field("trailerAttachBody", &Truck::trailerAttachBody)
        .Field("addonsManager", &Truck::addonsManager)
        .Field("chassisLocalBounds", &Truck::chassisLocalBounds)
        .Field("asphaltSlowdownTime", &Truck::asphaltSlowdownTime)
        .Field("onActivate", &Truck::onActivate)
        .Field("onDeactivate", &Truck::onDeactivate)
        .AfterRead(&Truck::Validate);
}

// Runs after the fields are read. The test for wheelsTransform comes first because the next test
// and OnWake follow that reference. Having no wheels under it is accepted, and UpdateMass then
// never reaches its division.
void Truck::Validate() {
    if (!wheelsTransform) {
        throw DataError("a truck needs a wheelsTransform");
    }
    if (const size_t count = wheelsTransform->GetAllInChildren<TruckWheel>().size(); count > maxWheels) {
        throw DataError("a truck may have {} wheels, not {}", maxWheels, count);
    }
    // Written as a negation so that NaN is refused too. Trailers, which have two or fewer entries
    // in gears, are exempt.
    if (!IsTrailer() && !(maxDeltaAngVel > 0.0f)) {
        throw DataError("a truck with gears needs a maxDeltaAngVel above 0");
    }
}

void Truck::OnWake() {
    chassisBody = Owner().Require<RigidBody>();
    chassisReset = {*chassisBody, false};
    std::ranges::copy(wheelsTransform->GetAllInChildren<TruckWheel>(), std::back_inserter(wheels));
    if (physicsModelsTransform) {
        std::ranges::copy(physicsModelsTransform->GetAllInChildren<RigidBody>(), std::back_inserter(physicsModels));
    }
    addonsManager.Initialize(*this);
    boundWrapper.SetNew(Owner(), chassisLocalBounds);
}

void Truck::OnDestroy() {
    DetachTrailer();
    boundWrapper.Dispose();
}

void Truck::OnFirstFrame() {
    const std::vector<Collider*> colliders = Owner().GetAllInChildren<Collider>(Search::WithInactive);
    for (const Ref<TruckWheel>& wheel : wheels) {
        wheel->Body().SetMaxAngularVelocity(maxWheelAngularVelocity);
        wheel->Body().SetSolverIterations(solverIterations);
        // Inactive colliders are included so that a part switched on later does not knock against
        // the wheels. Wheels also ignore one another; only a wheel's own collider is passed over.
        for (Collider* collider : colliders) {
            if (collider != &wheel->Collider()) {
                Engine::Physics::IgnoreCollision(*collider, wheel->Collider());
            }
        }
    }
    if (truckEffects) {
        truckEffects->Initialize(*this);
    }
    UpdateMass();
    CreateWinchSockets();
    damageData.OnChanged.Add(this, &Truck::OnDamageChanged);
    // Covers damage that was there before the handler was added: followedDamage starts at 0, so
    // another value sets the torque here.
    FollowDamage();
}

void Truck::UpdateMass() {
    chassisMass = chassisBody->Mass();
    for (const Ref<RigidBody>& body : physicsModels) {
        chassisMass += body->Mass();
    }
    // chassisMass stops at the truck's own bodies, and add-ons count only towards the wheels. With
    // 4500 of its own and an add-on of 1500, four wheels get 1500 each.
    float carried = chassisMass;
    for (const Ref<TruckAddon>& addon : addonsManager.PlacedAddons()) {
        if (addon && !addon->IsTrailer()) {
            carried += addon->AddonMass();
        }
    }
    for (const Ref<TruckWheel>& wheel : wheels) {
        wheel->SetPressureMass(carried / static_cast<float>(wheels.size()));
    }
}

void Truck::OnDamageChanged() {
    if (damageData.Capacity() > 0 && damageData.IsFull()) {
        EnableEngine(false, false);
    }
    FollowDamage();
}

/// Torque falls to a half between 70 % and 90 % of damage. Repairs and restores raise no event, so each step looks.
void Truck::FollowDamage() {
    // The exchange stores the new value and yields the old one, so the multiplier is worked out
    // only on a change, and one set through SetEngineForceMultiplier lasts until then. A Progress
    // of 0.8 gives 1 - 0.5 * 0.5 = 0.75.
    if (std::exchange(followedDamage, damageData.Value()) != damageData.Value() && damageData.Capacity() > 0) {
        engineTorqueMultiplier = 1.0f - 0.5f * Clamp01((damageData.Progress() - 0.7f) / 0.2f);
    }
}

void Truck::SetActive(bool active) {
    isActive = active;
    const Ref<TruckControl>& control = TruckControl::Instance();
    if (active) {
        if (control) {
            // Clearing the list leaves the button to this truck alone. Deactivating removes just
            // the truck's own handler, so a truck that has already taken over keeps the button.
            control->OnWinchButtonPressed().RemoveAll();
            control->OnWinchButtonPressed().Add(this, &Truck::ShowWinchSockets);
        }
        onActivate.Raise();
    } else {
        EnableHeadLight(false);
        if (control) {
            control->OnWinchButtonPressed().Remove(this, &Truck::ShowWinchSockets);
        }
        onDeactivate.Raise();
    }

    if (control) {
        control->ResetInput();
    }
    // Set after ResetInput so that the reset cannot undo it. The control has a handbrake state of
    // its own, which is pressed only if it is off.
    input.isHandbrake = true;
    if (control && !control->IsHanbrakeEnabled()) {
        control->OnHandbrakePressed();
    }
}

// Default takes both values, None only false and Always only true.
bool Truck::IsDiffLockValueSupported(bool diffLock) const {
    return difflockType == DifflockType::Default || diffLock == GetDiffLockDefaultValue();
}

bool Truck::HasAllWheelDrive() const {
    return std::ranges::any_of(wheels,
                               [](const auto& wheel) { return wheel->Torque() == TruckWheel::TorqueType::Full; });
}

void Truck::SetStateStatus(State bits, bool on) {
    state = on ? state | static_cast<int>(bits) : state & ~static_cast<int>(bits);
}

bool Truck::IsEngineEnabled(bool isFullyEnabled) const {
    return IsEngineIgnited() && !(isFullyEnabled && engineStartingTimeLeft > 0.0001f);
}

void Truck::EnableEngine(bool doEnable, bool isInstant) {
    if (doEnable == IsEngineIgnited()) {
        return;
    }
    // A start is only queued here, for ProcessStartRequest to carry out; a second request before
    // then replaces the first.
    if (doEnable) {
        engineWantEnable = isInstant ? StartRequest::Instant : StartRequest::WithDelay;
        return;
    }
    EnableHeadLight(false);
    SetStateStatus(State::EngineIs, false);
    engineWantEnable = StartRequest::None;
    engineStartingTimeLeft = 0.0f;
}

void Truck::EnableHeadLight(bool enable) {
    // Cranking counts as ignited, so the lamps may come on before the engine fully runs. Switching
    // off passes in any state.
    if (IsEngineIgnited() || !enable) {
        SetStateStatus(State::HeadlightIs, enable);
        ActivateAllAttachments(LampSet::HeadLight, enable);
    }
}

bool Truck::IsModelAttachmentEnabled(LampSet set) const {
    return modelAttachments && modelAttachments->IsActive(set);
}

void Truck::ActivateAllAttachments(LampSet set, bool doActivate) {
    if (modelAttachments) {
        modelAttachments->Activate(set, doActivate);
    }
    for (const Ref<TruckAddon>& addon : addonsManager.PlacedAddons()) {
        if (addon) {
            addon->ActivateAttachments(set, doActivate);
        }
    }
}

void Truck::OnFrame() {
    if (truckSound) {
        truckSound->ProcessTruck(*this);
    }
    // Counted down before ProcessStartRequest, so a new start keeps its whole delay: one of 2 s
    // still has 2 s left when this frame ends. ProcessAttachments also comes before it, so the
    // ignition lamps follow a start in the next frame at the earliest.
    engineStartingTimeLeft = std::max(engineStartingTimeLeft - Time::Delta(), 0.0f);
    ProcessAttachments();
    ProcessStartRequest();
    fuel.Process(*this);
    ProcessIdleShutOff();
}

void Truck::ProcessAttachments() {
    const auto follow = [&](LampSet set, State was, bool isOn) {
        if (isOn != GetStateStatus(was)) {
            ActivateAllAttachments(set, isOn);
            SetStateStatus(was, isOn);
        }
    };
    const bool isRunning = IsEngineIgnited() && engineStartingTimeLeft < 0.0001f;
    follow(LampSet::Ignition, State::EngineWas, isRunning);
    follow(LampSet::HeadLight, State::HeadlightWas, IsHeadLightEnabled());
    follow(LampSet::ReverseSignals, State::ReversesignalsWas, isRunning && m_nGear < 0);
    follow(LampSet::StopSignals, State::StopsignalsWas, GetPedalsInput(false).brake > 0.0001f);
}

void Truck::ProcessStartRequest() {
    // Taking the request clears it, so it is carried out once. Both kinds set EngineIs straight
    // away; a delayed start counts as cranking until the countdown ends.
    const StartRequest request = std::exchange(engineWantEnable, StartRequest::None);
    if (request == StartRequest::None) {
        return;
    }
    if (request == StartRequest::WithDelay) {
        engineStartingTimeLeft = engineStartDelay;
        if (truckSound) {
            truckSound->StopTruckEngine();
        }
    } else if (truckSound) {
        truckSound->SkipTruckEngineStart();
    }
    SetStateStatus(State::EngineIs, true);
}

void Truck::ProcessIdleShutOff() {
    // Being driven, or being at the target end of the winch, holds the count at 0. After the
    // shut-off the count stays over the limit, and the repeated calls return early while the
    // engine is off.
    idleElapsedTime = isActive || GetWinchTruck() == this ? 0.0f : idleElapsedTime + Time::Delta();
    if (idleElapsedTime > idleShutOffSeconds) {
        EnableEngine(false, false);
    }
}

void Truck::OnStep() {
    FollowDamage();
    ProcessContactCoefs();
    ProcessSteering();

    Pedals pedals = GetPedalsInput(true);
    if (m_fEngineLockTime > 0.0001f) {
        m_fEngineLockTime -= Time::step;
        pedals = {.brake = 1.0f};
    }
    // The gearbox goes first so that the engine and brakes work with this step's gear, and the
    // previous gear is noted only after all three.
    ProcessGearbox(pedals.brake, Time::step);
    ProcessEngine(pedals.accelerate, Time::step);
    ProcessBrake(pedals.brake, Time::step);
    m_nPrevGear = m_nGear;

    // Comes last because ProcessContactCoefs needs the contacts gathered since the previous step,
    // which an earlier reset would lose.
    for (const Ref<TruckWheel>& wheel : wheels) {
        wheel->Reset();
    }
    if (isActive) {
        const Vec3 velocity = chassisBody->Velocity();
        // Adds a speed for each step, not a distance: at 10 m/s, ten steps raise GetTravel by 1.
        travel += std::hypot(velocity.x, velocity.z);
    }
}

/// A wheel is in full contact when it has at least the average load or the average number of contact points.
void Truck::ProcessContactCoefs() {
    float points = 0.0f;
    float impulse = 0.0f;
    for (const Ref<TruckWheel>& wheel : wheels) {
        points += static_cast<float>(wheel->GetNumContactPoints(true));
        impulse += wheel->GetTotalImpulse();
    }
    const auto count = static_cast<float>(wheels.size());
    for (const Ref<TruckWheel>& wheel : wheels) {
        float contact = 0.0f;
        // With no wheel touching, the averages below would be 0 and could not be divided by, so
        // contact stays 0.
        if (points > 0.0f && impulse > 0.0001f) {
            const float byLoad = wheel->GetTotalImpulse() / (impulse / count);
            const float byPoints = static_cast<float>(wheel->GetNumContactPoints(true)) / (points / count);
            contact = std::min(std::max(byLoad, byPoints), 1.0f);
        }
        // Smooths the change: a wheel that lands goes 0, 0.4, 0.64, and one that lifts off goes 1,
        // 0.6, 0.36.
        wheel->SetContactCoef(Lerp(wheel->ContactCoef(), contact, 0.4f));
    }
}

void Truck::ProcessSteering() {
    m_fTruckSteeringAngle = 0.0f;
    for (const Ref<TruckWheel>& wheel : wheels) {
        float angle = wheel->SteeringAngle() * input.fSteer;
        // A negative angle makes the right-hand wheels the outer ones, a positive one the
        // left-hand wheels. At 30 degrees the right wheel keeps 30 and the left gets 24, and the
        // angle reported for the truck is 30, the largest by size with its sign kept.
        if (wheel->IsRightSided() ? angle < 0.0f : angle > 0.0f) {
            angle *= fOuterMult;
        }
        wheel->SteeringJoint().Edit().targetRotation = AngleAxis(angle, Axis::up);
        if (std::abs(angle) > std::abs(m_fTruckSteeringAngle)) {
            m_fTruckSteeringAngle = angle;
        }
    }
}

}  // namespace Korvane::Physics::Trucks
