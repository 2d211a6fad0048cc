// From the pedals to impulses on the wheels: engine, differentials and brakes.
#include "engine/math/random.h"
#include "framework/tools/math.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using TorqueType = TruckWheel::TorqueType;

constexpr float idleManualAccelerate = 0.2f;
// In seconds. A forward pulse comes half way through the period and a backward one after its end.
constexpr float fJerkPeriod = 0.2f;
constexpr float fJerkScale = 2.0f;
constexpr float maxResistanceForce = 1024.0f;

// Between these speeds the drive changes over from torque on the wheels to a push on what carries them.
constexpr float triggerLinVelMin = 3.0f;
constexpr float triggerLinVelMax = 9.0f;
constexpr float wheelAngVelMin = 4.0f;
constexpr float wheelAngVelMax = 10.0f;

// Both ramps must rise before the push takes over: wheels at 7 and a truck at 6 give 0.5 * 0.5 =
// 0.25. Below a forward speed of 3 the share is 0, however fast the wheels spin.
float PushShare(float wheelSpeed, float forwardSpeed) {
    return Clamp((wheelSpeed - wheelAngVelMin) / (wheelAngVelMax - wheelAngVelMin), 0.01f, 1.0f) *
           Clamp01((std::abs(forwardSpeed) - triggerLinVelMin) / (triggerLinVelMax - triggerLinVelMin));
}

/// Rises smoothly to 1 at the gear's best speed, and falls again.
float PowerAt(float wheelSpeed, const Truck::GearParams& gear) {
    // Equal neighbouring limits cause no division by zero, because the branch between them can
    // then not be reached.
    if (wheelSpeed < gear.angVelMin) {
        return 0.0f;
    }
    if (wheelSpeed < gear.angVelOpt) {
        return Tools::Math::Herp(0.0f, 1.0f, (wheelSpeed - gear.angVelMin) / (gear.angVelOpt - gear.angVelMin));
    }
    if (wheelSpeed < gear.angVelMax) {
        return Tools::Math::Herp(1.0f, 0.0f, (wheelSpeed - gear.angVelOpt) / (gear.angVelMax - gear.angVelOpt));
    }
    return 0.0f;
}

void Drive(TruckWheel& wheel, float drive, float pushShare, float seconds) {
    if (std::abs(drive) <= 0.0001f) {
        return;
    }
    // A wheel in the air keeps 0.2 of the torque, so it still spins up. Mud 0.4 deep counts as
    // full contact.
    const float bite = 0.8f * std::max(wheel.ContactCoef(), std::min(wheel.Mud().depth / 0.4f, 1.0f)) + 0.2f;
    wheel.Body().AddAngularImpulse(wheel.WheelAxle() * (drive * seconds * bite * (1.0f - pushShare)));
    if (wheel.IsOnGround()) {
        const Vec3 along = Normalized(glm::cross(wheel.WheelAxle(), wheel.GroundNormal()) - 0.1f * wheel.WheelSusp());
        // The rest of the drive goes straight to the body that carries the wheel, at half strength
        // and only on the ground. At a push share of 1 the wheel itself gets no spin.
        const float push = drive * wheel.ContactCoef() * seconds * 0.5f * pushShare;
        wheel.Parent().AddImpulseAt(along * push, wheel.WheelOrg());
    }
}

}  // namespace

Truck::Pedals Truck::GetPedalsInput(bool isUseManualIdle) const {
    // A negative pedal value means forward: -0.6 gives 0.6 throttle and no brake. In reverse with
    // `isRobot` the sign turns, so the same pedal becomes 0.6 brake.
    const float forward = m_nGear < 0 && input.isRobot ? input.fPedals : -input.fPedals;
    Pedals pedals{.brake = std::max(0.0f, -forward), .accelerate = std::max(0.0f, forward)};
    if (input.isManualIdle && isUseManualIdle) {
        pedals.manualAccelerate = m_fManualClutchCoef * idleManualAccelerate;
        // Idling only lifts the throttle, to at most 0.2 with the clutch coefficient at 1, and
        // never weakens a pedal pressed further.
        pedals.accelerate = std::max(pedals.accelerate, pedals.manualAccelerate);
    }
    return pedals;
}

bool Truck::IsDriven(const TruckWheel& wheel) const {
    return wheel.Torque() == TorqueType::Default || (wheel.Torque() == TorqueType::Full && input.isAllWheelDrive);
}

// Speed in the direction of the gear. Wheels that are not driven, or that turn against the gear,
// count as 0.
float Truck::DrivenSpeedOf(const TruckWheel& wheel) const {
    return IsDriven(wheel) ? std::max(0.0f, m_nGear < 0 ? -wheel.WheelAngVel() : wheel.WheelAngVel()) : 0.0f;
}

Truck::DrivenSpeeds Truck::GetAvgAngVel() const {
    DrivenSpeeds speeds;
    float sum = 0.0f;
    for (const Ref<TruckWheel>& wheel : wheels) {
        if (IsDriven(*wheel)) {
            const float speed = DrivenSpeedOf(*wheel);
            // The two kinds keep separate maxima because an open differential compares a wheel
            // only with its own kind.
            float& maxOfKind = wheel->Torque() == TorqueType::Full ? speeds.maxFull : speeds.maxDefault;
            maxOfKind = std::max(maxOfKind, speed);
            speeds.max = std::max(speeds.max, speed);
            speeds.min = std::min(speeds.min, speed);
            sum += speed;
            ++speeds.count;
        }
    }
    // Without driven wheels the mean is 0 and so is the count, which the engine update tests
    // before it divides by it.
    speeds.mean = speeds.count > 0 ? sum / static_cast<float>(speeds.count) : 0.0f;
    return speeds;
}

float Truck::GetForwardLinVel() const {
    return glm::dot(Owner().Forward(), chassisBody->Velocity());
}

float Truck::GetTorqueFactor(bool doIncludeSpeed, bool doIncludeIdle) const {
    if (!IsEngineIgnited()) {
        return 0.0f;
    }
    const std::optional<GearParams> gear = GetGearParams(m_nGear);
    if (!gear) {
        return doIncludeIdle ? GetPedalsInput(false).accelerate : 0.0f;
    }
    const float accelerate = GetPedalsInput(doIncludeIdle).accelerate;
    if (accelerate <= 0.01f) {
        return 0.0f;
    }
    // The fourth root makes a light pedal pull strongly: a throttle of 0.1 gives about 0.81, and
    // from about 0.32 the pedal term is at its full 1.
    const float load = m_fEngineCoef * std::min(std::pow(accelerate, 0.25f) + 0.25f, 1.0f);
    if (!doIncludeSpeed) {
        return load;
    }
    const DrivenSpeeds speeds = GetAvgAngVel();
    const float revs = Lerp(speeds.max, speeds.mean, 0.25f) / gear->angVelMax;
    // Taking the larger value means that speed can raise the factor but never lower it below the
    // plain load.
    return std::max(load, accelerate * Clamp01(revs * 0.75f + m_fEngineCoef * 0.25f));
}

float Truck::GetEngineCoefStalling() const {
    if (robotGearbox.fClutchElapsedTime > 0.0f) {
        return 0.0f;
    }
    float strain = 0.0f;
    if (const auto gear = GetGearParams(m_nGear);
        input.isRobot && m_nGear > 1 && gear && GetAvgAngVel().mean < gear->angVelOpt) {
        // Labouring below the gear's best speed strains the engine only while its coefficient is
        // under 0.25; at 0.1 the strain is 0.6.
        strain = 1.0f - Clamp01(m_fEngineCoef * 4.0f);
    }
    // Nearly empty means full strain, but a dry tank does not take this path.
    if (fuel.Current() > 0.0001f && fuel.Percentage() < truckFuelCritical) {
        strain = 1.0f;
    }
    return strain * GetPedalsInput(false).accelerate;
}

float Truck::GetFuelConsumption() const {
    const std::optional<GearParams> gear = GetGearParams(m_nGear);
    if (!gear) {
        return 0.0f;
    }
    float forWheels = 0.0f;
    for (const Ref<TruckWheel>& wheel : wheels) {
        if (wheel->Torque() != TorqueType::None) {
            // Wheels of the `Full` kind add their rolling cost even while all-wheel drive is off;
            // only `None` is left out.
            forWheels += std::abs(wheel->WheelAngVel()) * wheel->Friction().substanceFriction * 0.00036f;
        }
    }
    float forEngine = gear->engineTorque * 0.000002f * (input.isAllWheelDrive ? 2.0f : 1.0f);
    if (damageData.Capacity() > 0 && damageData.Progress() > 0.7f) {
        forEngine *= 1.4f;
    }
    // Idle throttle is included, so a truck idling in gear burns fuel, while an engine that is not
    // ignited burns none.
    return (forWheels + forEngine) * GetTorqueFactor(false, true);
}

void Truck::ProcessEngine(float fPedalInput, float fElapsedTime) {
    const std::optional<GearParams> gear = GetGearParams(m_nGear);
    if (IsTrailer() || !gear) {
        return;
    }
    const Jerk jerk = NextJerk(fPedalInput, fElapsedTime);
    const DrivenSpeeds speeds = GetAvgAngVel();
    if (speeds.count == 0) {
        return;
    }
    const float pushShare = PushShare(speeds.mean, GetForwardLinVel());
    // Comes before the loop because it refreshes the speed changes that the grip is worked out
    // from, as well as the ratios. The engine coefficient must likewise be current before `pull`
    // reads it.
    const float ratioSum = ShareTorque(speeds);
    UpdateEngineCoef(*gear, speeds, fPedalInput);

    const float torque = m_fManualClutchCoef * gear->engineTorque;
    const float kick = jerk.pulse * jerk.strength * fJerkScale * torque / static_cast<float>(speeds.count);
    // The coefficient lags behind the pedal. Taking the smaller of the two makes lifting off act
    // at once, while pressing down still builds up slowly.
    const float pull = std::min(m_fEngineCoef, fPedalInput) * engineTorqueMultiplier * (m_nGear < 0 ? -torque : torque);
    for (const Ref<TruckWheel>& wheel : wheels) {
        // While a jerk has any strength, its kick replaces the steady pull and goes entirely into
        // the push, so a wheel off the ground gets nothing from it.
        if (jerk.strength > 0.0001f) {
            Drive(*wheel, kick, 1.0f, fElapsedTime);
        } else if (!(input.isHandbrake && wheel->ConnectedToHandbrake())) {
            // Dividing by the sum turns the ratios into parts of one pull. The grip then scales
            // each part down, and what a slipping wheel loses is not handed to the others.
            const float share = GripOf(*wheel) * wheel->CurrentTorqueRatio() / std::max(ratioSum, 0.01f);
            Drive(*wheel, pull * share, pushShare, fElapsedTime);
        }
        ResistOverspeed(*wheel, *gear, speeds, fElapsedTime);
    }
}

Truck::Jerk Truck::NextJerk(float accelerate, float seconds) {
    Jerk jerk{m_fEngineJerkMultiplier};
    // True only in the step in which the timer crosses 0.1 seconds, so each period gives a single
    // forward pulse however short the steps are.
    if (m_fEngineJerkDelay < fJerkPeriod / 2.0f && m_fEngineJerkDelay + seconds >= fJerkPeriod / 2.0f) {
        jerk.pulse = 1.0f;
    } else if (m_fEngineJerkDelay > fJerkPeriod) {
        m_fEngineJerkDelay = 0.0f;
        jerk.pulse = -1.0f;
    }
    m_fEngineJerkDelay += seconds;

    const float fill = fuel.Percentage();
    // The chance grows as the tank empties: at half the critical level it is one step in two.
    const bool sputters = fill < truckFuelCritical && Random().Value() < 1.0f - fill / truckFuelCritical;
    if (sputters) {
        jerk.strength = std::max(jerk.strength, accelerate * 1.25f);
    }

    const bool engagesHard = m_nGear == -1 || m_nGear == 1 || IsHighGear();
    // Replaces any sputter worked out above. It repeats in each step for as long as the previous
    // gear differs from the current one.
    if (m_nPrevGear != m_nGear && IsEngineIgnited() && engagesHard) {
        jerk = {Random().Range(0.4f, 0.8f), m_nGear >= 0 ? 1.0f : -1.0f};
    }
    return jerk;
}

/// Moves each wheel's torque ratio towards its share, and returns their sum.
float Truck::ShareTorque(const DrivenSpeeds& speeds) {
    float sum = 0.0f;
    for (const Ref<TruckWheel>& wheel : wheels) {
        const float speed = DrivenSpeedOf(*wheel);
        // The change has to be taken before the next line overwrites the previous speed, or it
        // would always be 0.
        wheel->SetDeltaAngVel(Lerp(wheel->DeltaAngVel(), speed - wheel->PrevAngVel(), 0.7f));
        wheel->SetPrevAngVel(speed);
        // A driven wheel moves a fifth of the way each step, so towards a share of 1 it goes 0,
        // 0.2, 0.36. One that is no longer driven drops to 0 at once.
        wheel->SetCurrentTorqueRatio(
            IsDriven(*wheel) ? Lerp(wheel->CurrentTorqueRatio(), TorqueShareOf(*wheel, speeds), 0.2f) : 0.0f);
        sum += wheel->CurrentTorqueRatio();
    }
    return sum;
}

/// A locked differential favours the slowest wheel. An open one favours the fastest, until that runs away.
float Truck::TorqueShareOf(const TruckWheel& wheel, const DrivenSpeeds& speeds) const {
    const float speed = DrivenSpeedOf(wheel);
    if (input.isDiffLock) {
        // With speeds from 4 to 6 and a mean of 5, the reference is 4.11. A steady wheel at 4.2
        // leads by 0.09 of the allowed 0.3 and gets 0.7, while one at 6 gets the floor of 0.01.
        // Adding half the speed change catches a wheel as it starts to spin up.
        const float lead = speed + 0.5f * wheel.DeltaAngVel() - (Lerp(speeds.min, speeds.mean, 0.1f) + 0.01f);
        return std::max(1.0f - std::max(lead, 0.0f) / Clamp(0.05f * speeds.max, 0.05f, 0.5f), 0.01f);
    }
    // At a mean of 4, a wheel 0.5 behind the fastest of its kind gets half. The floor keeps a slow
    // wheel from being cut off entirely.
    const float lag = (wheel.Torque() == TorqueType::Full ? speeds.maxFull : speeds.maxDefault) - speed;
    const float least = difflockType == DifflockType::None ? 0.25f : 0.1f;
    const float share = std::max(1.0f - std::max(lag, 0.0f) / Clamp(0.25f * speeds.mean, 0.1f, 2.0f), least);
    // A wheel more than 4 faster than the slowest starts to lose its share, and at 6 faster it
    // gets none.
    return share * (1.0f - Clamp01((speed - speeds.min - 4.0f) * 0.5f));
}

void Truck::UpdateEngineCoef(const GearParams& params, const DrivenSpeeds& speeds, float accelerate) {
    if (robotGearbox.fClutchElapsedTime > 0.0f) {
        m_fEngineCoef = 0.0f;
        return;
    }
    const float speed = (speeds.max + speeds.min) / 2.0f;
    float power = PowerAt(speed, params);
    if (input.fAccelLimit < 0.9999f) {
        // The limiter fades the power out over the last unit of speed: with a limit of 0.5 and a
        // top speed of 20, from 9 to 10.
        power *= 1.0f - Clamp01(speed + 1.0f - input.fAccelLimit * params.angVelMax);
    }
    // Moves 4 percent of the way each step. With the clutch coefficient at 0 the wheel speed has
    // no say, and the engine follows the throttle alone.
    m_fEngineCoef = Lerp(m_fEngineCoef, Lerp(1.0f, power, m_fManualClutchCoef) * accelerate, 0.04f);
}

/// Eases off a wheel that is spinning up, unless it barely turns or the truck is well under way.
float Truck::GripOf(const TruckWheel& wheel) const {
    // A steady wheel turning at 3 or more has a grip of 0.5. Moving at 7 adds another 0.5 and
    // restores it in full, as does turning no faster than 1.
    const float steadiness = Clamp01(0.5f - 2.0f * wheel.DeltaAngVel() / maxDeltaAngVel);
    const float underWay = std::max(wheel.WheelLinVel() - 2.0f, 0.0f) / 10.0f;
    return Clamp01(steadiness + underWay + 1.0f - Clamp01((std::abs(wheel.WheelAngVel()) - 1.0f) * 0.5f));
}

void Truck::ResistOverspeed(TruckWheel& wheel, const GearParams& params, const DrivenSpeeds& speeds,
                            float seconds) const {
    // With an open differential the limit lies 0.5 below the fastest wheel, so that wheel is
    // always held back slightly: an excess of 0.5 gives a hundredth of the full resistance.
    const float byOthers = input.isDiffLock ? speeds.mean + 0.5f * speeds.min : speeds.max - 0.5f;
    const float limit =
        Clamp(std::min(byOthers, params.angVelMax - 0.5f), 0.0f, params.angVelMax * input.fAccelLimit + 0.5f);
    // A wheel that is not driven has a speed of 0 here and the limit is never negative, so such a
    // wheel is never slowed.
    if (const float excess = DrivenSpeedOf(wheel) - limit; excess > 0.0f) {
        const float resistance =
            Square(std::min(1.0f, excess / 5.0f)) * maxResistanceForce * seconds * wheel.Body().InertiaTensor().x;
        wheel.Body().AddAngularImpulse(wheel.WheelAxle() * (m_nGear < 0 ? resistance : -resistance));
    }
}

void Truck::ProcessBrake(float fPedalInput, float /*fElapsedTime*/) {
    // Read before the loop, so that braking one wheel does not change the test for the next.
    const float wheelSpeed = GetAvgAngVel().mean;
    for (const Ref<TruckWheel>& wheel : wheels) {
        bool holds = false;
        if (wheel->ConnectedToHandbrake() && input.isHandbrake) {
            wheel->Body().SetAngularVelocity(Vec3());
            holds = wheelSpeed < 1.0f;
        } else if (fPedalInput > 0.0001f) {
            // Takes a part of the spin on each call, so a pedal at 0.25 leaves three quarters
            // after one step and about 0.56 after two.
            wheel->Body().SetAngularVelocity(wheel->Body().AngularVelocity() * (1.0f - fPedalInput));
            // Holding needs more than half the pedal and slow wheels: at full pedal, a mean below
            // 5.
            holds = wheelSpeed < 4.0f * fPedalInput + 1.0f && fPedalInput > 0.5f;
        }
        // Written on every pass, so the hold is released as soon as its condition no longer
        // applies.
        if (wheel->ConnectedToHandbrake()) {
            wheel->SetBrakeEnabled(holds);
        }
    }
}

}  // namespace Korvane::Physics::Trucks
