/*
 * Folds a towed cart by moving the hitch joint's target turn a little each physics step, and
 * unfolds it by moving the target back to zero. Pack and Unpack set the flag, restart the sound
 * and replace the running motion, so the two do not pull the joints against each other. Each
 * motion begins at the turn the hitch is aimed at, so a reversal halfway carries on from there.
 * The centre joint's strengths are copied on wake, and SetCenterJointState scales from that copy.
 */
#include "trucks/trailers/cart_pack_handler.h"

#include "engine/core/time.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

namespace {

// The force cap shrinks or grows with the spring, so the drive reaches its cap at the same error
// as before: spring 100 with cap 50 does so at 0.5, and at scale 0.01 spring 1 with cap 0.5 does
// too.
JointDrive Scaled(JointDrive drive, float scale) {
    drive.positionSpring *= scale;
    drive.positionDamper *= scale;
    drive.maximumForce *= scale;
    return drive;
}

JointLimitSpring Scaled(JointLimitSpring spring, float scale) {
    spring.spring *= scale;
    spring.damper *= scale;
    return spring;
}

Quat Turn(float degrees) {
    return FromEuler({0.0f, degrees, 0.0f});
}

}  // namespace

void CartPackHandler::Describe(Type<CartPackHandler>& type) {
    type.Field("connectJoint", &CartPackHandler::connectJoint)
        .Field("centerJoint", &CartPackHandler::centerJoint)
        .Field("deltaK", &CartPackHandler::deltaK)
        .Field("trailerJointYLimit", &CartPackHandler::trailerJointYLimit)
        .Field("trailerJointAngularYZDriveSpring", &CartPackHandler::trailerJointAngularYZDriveSpring)
        .Field("connectJointForceK", &CartPackHandler::connectJointForceK)
        .Field("connectJointAngularLimit", &CartPackHandler::connectJointAngularLimit);
}

// Both joints are required, and a missing one throws. The audio source is optional: without it
// SoundRoutine ends at once and the cart folds silently.
void CartPackHandler::OnWake() {
    trailer = Owner().Require<TruckTrailer>();
    if (!connectJoint || !centerJoint) {
        throw DataError("a folding cart needs its connectJoint and centerJoint");
    }
    // Has to be taken before the first scaling, or a softened joint would become the measure of
    // full strength.
    startCenterJointState = {centerJoint->Settings().angularXDrive, centerJoint->Settings().angularXLimitSpring};
    mechanismAudioSource = Owner().Get<AudioSource>();
}

ConfigurableJoint* CartPackHandler::HitchJoint() const {
    return trailer ? trailer->TraierJoint() : nullptr;
}

// Leaves the hitch one freedom, the turn about Y within trailerJointYLimit to either side, so the
// drive can swing the cart round without it sliding or tipping at the hitch. By default the spring
// and the cap are 2,000,000 and the damper 200,000.
void CartPackHandler::SetupHitchForPacking(ConfigurableJoint& hitch) const {
    JointSettings& settings = hitch.Edit();
    settings.SetLinearMotion(JointMotion::Locked);
    settings.angularXMotion = JointMotion::Locked;
    settings.angularYMotion = JointMotion::Limited;
    settings.angularZMotion = JointMotion::Locked;
    settings.angularYLimit = {.limit = trailerJointYLimit, .bounciness = 0.0f, .contactDistance = 0.0f};
    const float s = trailerJointAngularYZDriveSpring;
    settings.angularYZDrive = {.positionSpring = s, .positionDamper = s / 10.0f, .maximumForce = s};
}

void CartPackHandler::SetCenterJointState(float scale) {
    JointSettings& settings = centerJoint->Edit();
    settings.angularXDrive = Scaled(startCenterJointState.angularXDrive, scale);
    settings.angularXLimitSpring = Scaled(startCenterJointState.angularXLimitSpring, scale);
}

// Reads the turn that the drive aims at, not the pose the cart has reached, so a cart lagging
// behind its target does not disturb the count.
float CartPackHandler::CurrentTurn(const ConfigurableJoint& hitch) const {
    return ToEuler(hitch.Settings().targetRotation).y;
}

// The flag is set as the motion starts, not when it ends, and stays unchanged if there is no
// hitch.
void CartPackHandler::Pack() {
    ConfigurableJoint* hitch = HitchJoint();
    if (!hitch) {
        return;
    }
    isPacked = true;
    SetupHitchForPacking(*hitch);
    StartSound();
    StopCurrentRoutine();
    currentRoutine = StartRoutine(PackRoutine());
}

// The hitch keeps the motions and the limit that Pack gave it; UnpackRoutine changes just its
// drive and target.
void CartPackHandler::Unpack() {
    if (!HitchJoint()) {
        return;
    }
    isPacked = false;
    StartSound();
    StopCurrentRoutine();
    currentRoutine = StartRoutine(UnpackRoutine());
}

// Writes the folded pose in one go, with no routine and no sound: hitch at its full turn,
// connecting joint closed to zero, centre joint softened as in PackRoutine.
void CartPackHandler::PackImmediate() {
    ConfigurableJoint* hitch = HitchJoint();
    if (!hitch) {
        return;
    }
    isPacked = true;
    SetupHitchForPacking(*hitch);
    SetCenterJointState(1.0f / connectJointForceK);
    hitch->Edit().targetRotation = Turn(trailerJointYLimit);
    JointSettings& connect = connectJoint->Edit();
    connect.highAngularXLimit.limit = 0.0f;
    connect.lowAngularXLimit.limit = 0.0f;
}

void CartPackHandler::StopCurrentRoutine() {
    currentRoutine.Stop();
    currentRoutine = {};
}

// At the default 30 degrees a second the hitch needs about 5.3 seconds for its 160 degrees, while
// the connecting joint closes its 60 degrees in 2 and then stays shut for the rest of the turn.
Routine CartPackHandler::PackRoutine() {
    ConfigurableJoint* hitch = HitchJoint();
    if (!hitch) {
        co_return;
    }
    float angle = CurrentTurn(*hitch);
    SetCenterJointState(1.0f / connectJointForceK);
    while (angle < trailerJointYLimit) {
        // Fetched again on each step, because the truck may have let the cart go while the routine
        // was waiting.
        hitch = HitchJoint();
        if (!hitch) {
            co_return;
        }
        // The clamp lands the last step exactly on the limit, which ends the loop.
        angle = std::clamp(angle + deltaK * Time::step, 0.0f, trailerJointYLimit);
        hitch->Edit().targetRotation = Turn(angle);
        if (connectJoint->Settings().highAngularXLimit.limit > 0.0f) {
            JointSettings& connect = connectJoint->Edit();
            connect.highAngularXLimit.limit -= deltaK * Time::step;
            connect.highAngularXLimit.contactDistance = 0.0f;
            // The lower limit mirrors the upper one, so the free range narrows evenly from both
            // sides.
            connect.lowAngularXLimit.limit = -connect.highAngularXLimit.limit;
        }
        co_await NextStep();
    }
}

Routine CartPackHandler::UnpackRoutine() {
    ConfigurableJoint* hitch = HitchJoint();
    if (!hitch) {
        co_return;
    }
    float angle = CurrentTurn(*hitch);
    {
        // Scales the joint's present strengths, not the saved ones. After packing at the default
        // 100 they stand at 0.01 of the start, and times 25 that makes a quarter of full strength
        // for the way out.
        const float scale = connectJointForceK * 0.25f;
        JointSettings& center = centerJoint->Edit();
        center.angularXLimitSpring = Scaled(center.angularXLimitSpring, scale);
        center.angularXDrive = Scaled(center.angularXDrive, scale);
        const float s = trailerJointAngularYZDriveSpring;
        // A tenth of the drive used for folding, so the cart swings out more gently.
        hitch->Edit().angularYZDrive = {
            .positionSpring = s / 10.0f, .positionDamper = s / 100.0f, .maximumForce = s / 10.0f};
    }
    while (angle > 0.0f) {
        hitch = HitchJoint();
        if (!hitch) {
            co_return;
        }
        angle = std::clamp(angle - deltaK * Time::step, 0.0f, trailerJointYLimit);
        hitch->Edit().targetRotation = Turn(angle);
        if (connectJoint->Settings().highAngularXLimit.limit < connectJointAngularLimit) {
            JointSettings& connect = connectJoint->Edit();
            connect.highAngularXLimit.limit += deltaK * Time::step;
            connect.lowAngularXLimit.limit = -connect.highAngularXLimit.limit;
        }
        co_await NextStep();
    }
    hitch->Edit().targetRotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Full strength returns only now that the cart is straight.
    SetCenterJointState(1.0f);
    JointSettings& connect = connectJoint->Edit();
    // Written outright, since the steps above may stop a little past the limit: 59.9 plus a step
    // of 0.6 gives 60.5, and this brings it back to 60.
    connect.highAngularXLimit = {.limit = connectJointAngularLimit, .bounciness = 0.0f, .contactDistance = 0.0f};
    connect.lowAngularXLimit = {.limit = -connectJointAngularLimit, .bounciness = 0.0f, .contactDistance = 0.0f};
}

// Restarting replaces a sound still running, so a quick reversal begins again from level 0 and
// does not overlap the old one.
void CartPackHandler::StartSound() {
    soundRoutine = Restart(soundRoutine, SoundRoutine());
}

// The level runs from 0 to 2. Volume is full from 1 on, while pitch climbs from 0.6 to 1.0 over
// the whole range: level 1 gives volume 1 and pitch 0.8. The source is not checked here, so
// callers must do it.
void CartPackHandler::RefreshSound(float level) const {
    AudioSource& source = *mechanismAudioSource;
    source.SetVolume(std::min(level, 1.0f));
    source.SetPitch(0.6f + std::min(0.2f * level, 0.4f));
    if (level > 1e-4f) {
        if (!source.IsPlaying()) {
            source.Play();
        }
    } else if (source.IsPlaying()) {
        source.Stop();
    }
}

// Rises for half a second, holds for one and fades for one, about 2.5 seconds in all, whatever
// time the folding takes. The source is checked again after each wait because it may be gone by
// then.
Routine CartPackHandler::SoundRoutine() {
    float level = 0.0f;
    if (!mechanismAudioSource) {
        co_return;
    }
    while (level < 2.0f && mechanismAudioSource) {
        level = std::min(level + 4.0f * Time::Delta(), 2.0f);
        RefreshSound(level);
        co_await NextFrame();
    }
    co_await GameSeconds(1.0f);
    while (level > 0.0f && mechanismAudioSource) {
        level = std::max(level - 2.0f * Time::Delta(), 0.0f);
        RefreshSound(level);
        co_await NextFrame();
    }
}

}  // namespace Korvane::Physics::Trucks
