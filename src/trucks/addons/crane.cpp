/*
 * Turns held buttons into small changes of joint targets, which the physics then follows. Pressing
 * a movement button only sets a flag; while the control is open, OnStep reads the flags through
 * ControlStep, and ControlEvent applies a step or refuses it for overload or for a limit.
 * ControlEvent also sets doPlayMechanismSound, from which OnFrame works out the hum and the engine
 * load. The records for each joint are kept by slot, in the order of Joints, and OnWake must fill
 * them before OnEnable sets the starting locks.
 */
#include "trucks/addons/crane.h"

#include "engine/core/time.h"
#include "terrain/world/terrain_world.h"
#include "trucks/addons/truck_addons_manager.h"
#include "trucks/ports.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Physics::Trucks {

using namespace Engine;

namespace {

// The sound swells four units a second while the mechanism runs and fades two a second after it stops.
constexpr float soundRise = 4.0f;
constexpr float soundFall = 2.0f;
// The level climbs to 2 although the volume is cut off at 1, so a hum at its top stays at full
// volume for half a second after a stop and fades during the next half.
constexpr float soundTop = 2.0f;
constexpr float soundSilence = 1e-4f;
// The hum rises in pitch with the sound's level.
constexpr float basePitch = 0.6f;
constexpr float pitchPerLevel = 0.2f;
// Reached exactly at the top level, 0.2 * 2, where the pitch is 0.6 + 0.4 = 1.
constexpr float mostPitchRise = 0.4f;
// The anchors fold back quickly when the control closes, and in the usual time when they are turned.
constexpr float anchorsTransition = 0.5f;
constexpr float anchorsQuickTransition = 0.1f;

// The body on the joint's own object, not the one that the joint is connected to; null when the
// joint is unset.
RigidBody* BodyOf(const ConfigurableJoint* joint) {
    return joint ? joint->Owner().Get<RigidBody>() : nullptr;
}

Quat Identity() {
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace

void Crane::LockInfo::Describe(Engine::Type<LockInfo>& type) {
    type.Field("joint", &LockInfo::joint).Field("eventType", &LockInfo::eventType);
}

void Crane::Describe(Engine::Type<Crane>& type) {
    type.Field("craneType", &Crane::craneType)
        .Field("speed", &Crane::speed)
        .Field("grapplerSpeed", &Crane::grapplerSpeed)
        .Field("maxJointsForce", &Crane::maxJointsForce)
        .Field("maxGrapplerForce", &Crane::maxGrapplerForce)
        .Field("relaxJointDiff", &Crane::relaxJointDiff)
        .Field("rotationBase", &Crane::rotationBase)
        .Field("arm1", &Crane::arm1)
        .Field("arm2", &Crane::arm2)
        .Field("grappler", &Crane::grappler)
        .Field("grapplerLeft", &Crane::grapplerLeft)
        .Field("grapplerRight", &Crane::grapplerRight)
        .Field("openedStateTargetRotationAngle", &Crane::openedStateTargetRotationAngle)
        .Field("loaderClosedStateTargetRotationAngle", &Crane::loaderClosedStateTargetRotationAngle)
        .Field("rotationAxis", &Crane::rotationAxis)
        .Field("rotationBaseAxisK", &Crane::rotationBaseAxisK)
        .Field("arm1AxisK", &Crane::arm1AxisK)
        .Field("arm2AxisK", &Crane::arm2AxisK)
        .Field("grapplerAxisK", &Crane::grapplerAxisK)
        .Field("craneSupportAttachFrame", &Crane::craneSupportAttachFrame)
        .Field("animator", &Crane::animator)
        .Field("lockDefaults", &Crane::lockDefaults)
        .Field("grapplerLine", &Crane::grapplerLine)
        .Method("OnRotateBaseLeftBtnDown", &Crane::OnRotateBaseLeftBtnDown)
        .Method("OnRotateBaseRightBtnDown", &Crane::OnRotateBaseRightBtnDown)
        .Method("OnRotateBaseBtnUp", &Crane::OnRotateBaseBtnUp)
        .Method("OnArm1MoveUpBtnDown", &Crane::OnArm1MoveUpBtnDown)
        .Method("OnArm1MoveDownBtnDown", &Crane::OnArm1MoveDownBtnDown)
        .Method("OnArm1MoveBtnUp", &Crane::OnArm1MoveBtnUp)
        .Method("OnArm2MoveUpBtnDown", &Crane::OnArm2MoveUpBtnDown)
        .Method("OnArm2MoveDownBtnDown", &Crane::OnArm2MoveDownBtnDown)
        .Method("OnArm2MoveBtnUp", &Crane::OnArm2MoveBtnUp)
        .Method("OnGrapplerRotateLeftBtnDown", &Crane::OnGrapplerRotateLeftBtnDown)
        .Method("OnGrapplerRotateRightBtnDown", &Crane::OnGrapplerRotateRightBtnDown)
        .Method("OnGrapplerRotateBtnUp", &Crane::OnGrapplerRotateBtnUp)
        .Method("OnGrapplerBtnDown", &Crane::OnGrapplerBtnDown)
        .Method("OnPushAnchors", &Crane::OnPushAnchors)
        .Method("OnTurnAnchors", &Crane::OnTurnAnchors)
        .Method("ResetCrane", &Crane::ResetCrane)
        .Method("OnControlStart", &Crane::OnControlStart);
}

// Joints and their records

std::array<ConfigurableJoint*, Crane::jointCount> Crane::Joints() const {
    // The order here is the slot number used by every record array, so a change of order moves
    // each joint's records with it.
    return {rotationBase.Get(), arm1.Get(), arm2.Get(), grappler.Get(), grapplerLeft.Get(), grapplerRight.Get()};
}

std::optional<int> Crane::SlotOf(const ConfigurableJoint* joint) const {
    // An unset joint is a null entry in Joints, so without this test a null argument would match
    // the first unset place.
    if (!joint) {
        return std::nullopt;
    }
    const auto joints = Joints();
    const auto found = std::ranges::find(joints, joint);
    if (found == joints.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - joints.begin());
}

void Crane::RegisterJoint(const ConfigurableJoint* joint) {
    if (const auto slot = SlotOf(joint)) {
        limitEventsJointDict[*slot] = ControlEventType::STOP;
        blockedEventsJointDict[*slot] = ControlEventType::STOP;
        relaxJointRotationDict[*slot] = Relaxed{GetJointRotation(rotationBase.Get()), false};
    }
}

// A joint whose record is still empty counts as unlocked in both directions. The answer only
// informs the caller: ControlEvent writes these locks but does not consult them.
bool Crane::IsLocked(const ConfigurableJoint* joint, ControlEventType eventType) const {
    const auto slot = SlotOf(joint);
    return slot && limitEventsJointDict[*slot] == eventType;
}

void Crane::ResetStressRelaxBlock() {
    for (int slot = 0; slot < jointCount; ++slot) {
        // Only records that exist are cleared; an empty one stays empty, which keeps it distinct
        // from a joint that has been registered.
        if (blockedEventsJointDict[slot]) {
            blockedEventsJointDict[slot] = ControlEventType::STOP;
        }
        if (limitEventsJointDict[slot]) {
            limitEventsJointDict[slot] = ControlEventType::STOP;
        }
    }
}

void Crane::ResetAllTargetRotations() {
    for (ConfigurableJoint* joint : Joints()) {
        if (joint) {
            joint->Edit().targetRotation = Identity();
        }
    }
}

// Compares single components, not the length: a force of (3, -5, 4) gives 5, where its length
// would be about 7.
float Crane::GetMaxAbsForce(const Vec3& force) {
    return std::max({std::abs(force.x), std::abs(force.y), std::abs(force.z)});
}

float Crane::GetSignedXAngle(const Quat& rotation) {
    // The angle of the angle-axis form runs 0..360, so a turn past half of one keeps its sense. It is taken from the
    // vector part's length rather than from w alone, which a rotation built up of many small steps leaves a little off.
    const float sine = glm::length(Vec3(rotation.x, rotation.y, rotation.z));
    // With no vector part there is no axis to divide by below. A w of -1 is a full turn rather
    // than none, hence 360.
    if (sine < 1e-7f) {
        return rotation.w < 0.0f ? 360.0f : 0.0f;
    }
    const float angle = glm::degrees(2.0f * std::atan2(sine, rotation.w));
    // A turn of 200 degrees about x has x = 0.985 and w = -0.174, which gives 200; the opposite
    // turn has x = -0.985 and gives -200. Past a full turn the sign flips: 361 reads as -359.
    return angle * rotation.x / sine;
}

Quat Crane::GetJointRotation(const ConfigurableJoint* joint) {
    const RigidBody* connected = joint ? joint->ConnectedBody() : nullptr;
    if (!connected) {
        return Identity();
    }
    return FromToRotation(joint->GetAxis(), ToEuler(connected->Owner().Rotation()));
}

// The HUD's buttons

void Crane::OnRotateBaseBtnUp() {
    isRotateBaseLeft = isRotateBaseRight = false;
    // A force limit of zero takes the stop into the stress relief branch whatever the present
    // force, as long as relaxJointDiff is positive and the joint has a record. A target remembered
    // under stress is then put back; otherwise the target stays as it is.
    ControlEvent(rotationBase.Get(), ControlEventType::STOP, 0.0f, Vec3(0.0f), 0.0f, 0.0f);
}

void Crane::OnArm1MoveBtnUp() {
    isArm1MoveUp = isArm1MoveDown = false;
    // This call is also what ends the hum: ControlStep makes no call for a button that is up, so
    // doPlayMechanismSound would keep its last value.
    ControlEvent(arm1.Get(), ControlEventType::STOP, 0.0f, Vec3(0.0f), 0.0f, 0.0f);
}

void Crane::OnArm2MoveBtnUp() {
    isArm2MoveUp = isArm2MoveDown = false;
    ControlEvent(arm2.Get(), ControlEventType::STOP, 0.0f, Vec3(0.0f), 0.0f, 0.0f);
}

void Crane::OnGrapplerRotateBtnUp() {
    isGrapplerRotateLeft = isGrapplerRotateRight = false;
    ControlEvent(grappler.Get(), ControlEventType::STOP, 0.0f, Vec3(0.0f), 0.0f, 0.0f);
}

// One press starts the whole movement: UpdateGrappler carries the jaws toward the new state over
// the following steps.
void Crane::OnGrapplerBtnDown() {
    isGrapplerOpened = !isGrapplerOpened;
    isGrapplerEvent = true;
}

void Crane::OnPushAnchors() {
    // The direction comes from the state before the call, since AnchorsEvent flips the flag
    // itself: anchors that are in give POSITIVE and play "anchors_push_forward".
    AnchorsEvent(isAnchorsPushed ? ControlEventType::NEGATIVE : ControlEventType::POSITIVE, AnchorsEventType::PUSH,
                 anchorsTransition);
}

void Crane::OnTurnAnchors() {
    AnchorsEvent(isAnchorsTurned ? ControlEventType::NEGATIVE : ControlEventType::POSITIVE, AnchorsEventType::TURN,
                 anchorsTransition);
}

void Crane::OnControlStart() {
    if (FixedJoint* support = craneSupportJoint.Get()) {
        support->DestroyNow();
    }
    // Cleared so that a second start finds no joint and does nothing.
    craneSupportJoint = nullptr;
}

// Sets the state outright instead of toggling it, so a repeated event changes nothing; NEGATIVE
// and STOP both close.
void Crane::GrapplerEvent(ControlEventType eventType) {
    isGrapplerOpened = eventType == ControlEventType::POSITIVE;
    isGrapplerEvent = true;
}

// The flag is toggled whatever the direction says, and also without an animator. The caller must
// therefore pass the direction that fits the present flag, or the flag and the animation part
// ways.
void Crane::AnchorsEvent(ControlEventType eventType, AnchorsEventType anchorsEventType,
                         float normilizedTransitionDuration) {
    const bool isPush = anchorsEventType == AnchorsEventType::PUSH;
    if (isPush) {
        isAnchorsPushed = !isAnchorsPushed;
    } else {
        isAnchorsTurned = !isAnchorsTurned;
    }
    if (!animator) {
        return;
    }
    const std::string state = std::string(isPush ? anchorPushClipName : anchorTurnClipName) +
                              (eventType == ControlEventType::POSITIVE ? anchorsForwardState : anchorsBackwardState);
    animator->CrossFade(state, normilizedTransitionDuration, isPush ? 0 : 1);
}

// Moving a joint

void Crane::ControlEvent(ConfigurableJoint* joint, ControlEventType eventType, float maxJointForce,
                         const Vec3& rotationVector, float speedFactor, float overridedLimit) {
    // SlotOf also refuses a null joint, so the joint can be used freely from here on.
    const auto slot = SlotOf(joint);
    if (!slot) {
        return;
    }
    const float force = GetMaxAbsForce(joint->CurrentForce());
    // Assumed still until a step is really applied below, so a refused movement makes no sound.
    doPlayMechanismSound = false;

    // Stress relief: the target from before the stress began is kept, and a stop goes back to it.
    std::optional<Relaxed>& relaxed = relaxJointRotationDict[*slot];
    if (relaxed && force > maxJointForce - relaxJointDiff) {
        if (!relaxed->isRemembered) {
            relaxed = Relaxed{joint->Settings().targetRotation, true};
        }
        if (eventType == ControlEventType::STOP && relaxed->isRemembered) {
            joint->Edit().targetRotation = relaxed->rotation;
            relaxed->isRemembered = false;
        }
    }
    std::optional<ControlEventType>& blocked = blockedEventsJointDict[*slot];
    // Under the limit the block is lifted and the record renewed with the present target. What a
    // stop restores is therefore the target that stood when the force was first found at the limit
    // or above it.
    if (force < maxJointForce) {
        blocked = ControlEventType::STOP;
        relaxed = Relaxed{joint->Settings().targetRotation, false};
    }
    // Only the blocked direction is turned away; the opposite one passes, so the player can back
    // out of an overload.
    if (blocked && *blocked != ControlEventType::STOP && eventType != ControlEventType::STOP && eventType == *blocked) {
        return;
    }
    // The direction that overloads the joint is refused until the force falls below the limit again.
    if (force > maxJointForce && blocked.value_or(ControlEventType::STOP) == ControlEventType::STOP) {
        // The step that finds the overload is still carried out, and refusal starts with the next
        // one. With a limit of 20000, a POSITIVE step at 20500 N goes through and sets the block,
        // the next POSITIVE one returns above, and a reading of 19000 N frees it.
        blocked = eventType;
    }

    // Degrees for one physics step: the base, with axis factor 2 and speed 10, turns 20 degrees a
    // second, or 0.4 in a step of 0.02 s. A stop passes a zero vector and so turns nothing.
    const Quat stepTurn = FromEuler(rotationVector * Time::step * speedFactor);
    const JointSettings& settings = joint->Settings();
    switch (eventType) {
        case ControlEventType::POSITIVE: {
            // Normalised at each step, because the rounding errors of many multiplied small turns
            // would otherwise add up.
            const Quat turned = glm::normalize(settings.targetRotation * stepTurn);
            const float limit = overridedLimit != 0.0f ? overridedLimit : settings.highAngularXLimit.limit;
            // The new angle is tested before it is applied, so the target never passes the limit.
            // With a limit of 357 and steps of 0.4, a target at 356.8 would become 357.2: it stays
            // at 356.8 and the lock is recorded.
            if (GetSignedXAngle(turned) < limit) {
                joint->Edit().targetRotation = turned;
                doPlayMechanismSound = true;
                limitEventsJointDict[*slot] = ControlEventType::STOP;
            } else {
                limitEventsJointDict[*slot] = ControlEventType::POSITIVE;
            }
            targetRotation = turned;
            break;
        }
        case ControlEventType::NEGATIVE: {
            const Quat turned = glm::normalize(settings.targetRotation * glm::inverse(stepTurn));
            // The lower limit is a signed angle, so this direction must stay above it; the base
            // passes -357 here.
            const float limit = overridedLimit != 0.0f ? overridedLimit : settings.lowAngularXLimit.limit;
            if (GetSignedXAngle(turned) > limit) {
                joint->Edit().targetRotation = turned;
                doPlayMechanismSound = true;
                // Any step that succeeds, in either direction, lifts the lock, so moving away from
                // one limit enables its button again.
                limitEventsJointDict[*slot] = ControlEventType::STOP;
            } else {
                limitEventsJointDict[*slot] = ControlEventType::NEGATIVE;
            }
            targetRotation = turned;
            break;
        }
        case ControlEventType::STOP:
            targetRotation = Identity();
            break;
    }
    UpdateGrapplerLine();
}

// Makes the line hang from its own position straight down to the terrain: at a height of 12 over
// ground at 9, its second point becomes an offset of 3 downward. Nothing happens without a line, a
// terrain or that second point.
void Crane::UpdateGrapplerLine() {
    LineRenderer* line = grapplerLine.Get();
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    if (!line || !terrain || line->points.size() < 2) {
        return;
    }
    const Vec3 at = line->Owner().Position();
    line->points[1] = -Axis::up * (at.y - terrain->GetHeight(Vec2(at.x, at.z)));
}

// A closed control moves nothing, not even jaws that are halfway, since their targets advance only
// here.
void Crane::OnStep() {
    if (isActive) {
        ControlStep();
    }
}

void Crane::ControlStep() {
    // One row for each button. The signs differ by joint: up is NEGATIVE for both arms, while left
    // is POSITIVE for the base but NEGATIVE for the grappler. A limit of 0 leaves the joint's own
    // in force.
    struct Held {
        bool isHeld;
        ConfigurableJoint* joint;
        ControlEventType eventType;
        float force;
        float axisK;
        float speed;
        float limit;
    };
    // The base's limits end three degrees short of a full turn because GetSignedXAngle changes
    // sign beyond 360, where a limit test would let the turn go on.
    const Held held[] = {
        {isRotateBaseRight, rotationBase.Get(), ControlEventType::NEGATIVE, maxJointsForce, rotationBaseAxisK, speed,
         -baseTurnLimit},
        {isRotateBaseLeft, rotationBase.Get(), ControlEventType::POSITIVE, maxJointsForce, rotationBaseAxisK, speed,
         baseTurnLimit},
        {isArm1MoveUp, arm1.Get(), ControlEventType::NEGATIVE, maxJointsForce, arm1AxisK, speed, 0.0f},
        {isArm1MoveDown, arm1.Get(), ControlEventType::POSITIVE, maxJointsForce, arm1AxisK, speed, 0.0f},
        {isArm2MoveUp, arm2.Get(), ControlEventType::NEGATIVE, maxJointsForce, arm2AxisK, speed, 0.0f},
        {isArm2MoveDown, arm2.Get(), ControlEventType::POSITIVE, maxJointsForce, arm2AxisK, speed, 0.0f},
        {isGrapplerRotateRight, grappler.Get(), ControlEventType::POSITIVE, maxGrapplerForce, grapplerAxisK,
         grapplerSpeed, 0.0f},
        {isGrapplerRotateLeft, grappler.Get(), ControlEventType::NEGATIVE, maxGrapplerForce, grapplerAxisK,
         grapplerSpeed, 0.0f},
    };
    // All held buttons act in the same step, so several joints can move together.
    for (const Held& button : held) {
        if (button.isHeld) {
            ControlEvent(button.joint, button.eventType, button.force, rotationAxis * button.axisK, button.speed,
                         button.limit);
        }
    }
    // Runs whether or not a button is held, because the jaws travel on after a single press.
    UpdateGrappler();
}

// Starts from the left jaw's target whichever jaw is passed. The step's length serves as the blend
// factor, so the jaw eases in: with 0.02 s each step covers 2% of the remaining way, about 64%
// after a second.
void Crane::MoveJaw(ConfigurableJoint* jaw, const Quat& toward) const {
    if (jaw && grapplerLeft) {
        jaw->Edit().targetRotation = Lerp(grapplerLeft->Settings().targetRotation, toward, Time::step);
    }
}

void Crane::UpdateGrappler() {
    switch (craneType) {
        case CraneType::FULL:
        case CraneType::SKIDDER_CRANE:
        case CraneType::FULL_NO_ANCHORS: {
            const Quat toward =
                isGrapplerOpened ? FromEuler(rotationAxis * openedStateTargetRotationAngle) : Identity();
            // Both jaws follow the left one, so that they never drift apart.
            const Quat left = grapplerLeft ? grapplerLeft->Settings().targetRotation : Identity();
            // The left target was copied beforehand because this call changes it; read afterwards,
            // it would put the right jaw one step ahead.
            MoveJaw(grapplerLeft.Get(), toward);
            if (grapplerRight && grapplerLeft) {
                grapplerRight->Edit().targetRotation = Lerp(left, toward, Time::step);
            }
            break;
        }
        case CraneType::LOADER:
            // Until the first grappler event a loader's jaw keeps the target it has. The flag is
            // not lowered again, so from then on the jaw is driven in each step.
            if (isGrapplerEvent) {
                const float angle =
                    isGrapplerOpened ? openedStateTargetRotationAngle : loaderClosedStateTargetRotationAngle;
                MoveJaw(grapplerLeft.Get(), FromEuler(rotationAxis * angle));
            }
            break;
        // No jaw is driven for this type, though its joints still answer the buttons in
        // ControlStep.
        case CraneType::SKIDDER_BLADE:
            break;
    }
}

// The mechanism's sound and load

void Crane::OnFrame() {
    if (isActive && mechanismAudioSource) {
        UpdateMechanismSound(Time::Delta());
    }
}

void Crane::UpdateMechanismSound(float deltaTime) {
    if (doPlayMechanismSound) {
        // At four units a second the volume is full after a quarter of a second and the level tops
        // out after half of one.
        mechanismSoundK = std::min(mechanismSoundK + soundRise * deltaTime, soundTop);
        SetExtraTorque(workingTorque);
    } else {
        mechanismSoundK = std::max(mechanismSoundK - soundFall * deltaTime, 0.0f);
        // The engine load goes at once, while the sound still fades.
        SetExtraTorque(0.0f);
    }
    AudioSource& source = *mechanismAudioSource;
    source.SetVolume(std::min(mechanismSoundK, 1.0f));
    source.SetPitch(basePitch + std::min(pitchPerLevel * mechanismSoundK, mostPitchRise));
    // The source is stopped once it is practically silent, and started only when it isn't playing,
    // so that the hum isn't restarted in each frame.
    if (mechanismSoundK > soundSilence) {
        if (!source.IsPlaying()) {
            source.Play();
        }
    } else if (source.IsPlaying()) {
        source.Stop();
    }
}

void Crane::SetExtraTorque(float value) const {
    if (Truck* truck = addon ? addon->OwnerTruck() : nullptr) {
        truck->SetExtraTorque(value);
    }
}

void Crane::StopMechanism() {
    // Closed in the middle of a movement, the hum and the engine load would otherwise stay as they were.
    doPlayMechanismSound = false;
    mechanismSoundK = 0.0f;
    if (AudioSource* source = mechanismAudioSource.Get()) {
        source->Stop();
        source->SetVolume(0.0f);
    }
    SetExtraTorque(0.0f);
}

// Opening and closing the control

void Crane::OnCraneActivate(Object& crane) {
    // The event is raised for any crane, so each one picks out its own; an open crane ignores a
    // second opening.
    if (&crane != &Owner() || isActive) {
        return;
    }
    isActive = true;
    Truck* truck = addon ? addon->OwnerTruck() : nullptr;
    if (truck) {
        truck->AddonsManager().SetActiveCrane(this);
        // Held until the Dispose in OnCraneDeactivate, so the two must stay paired.
        plantExtentWrapper.SetNew(truck->BoundWrapper().Entity(), Vec3(plantExtent));
    }
    if (grapplerLine) {
        grapplerLine->Owner().SetActive(true);
        // Otherwise the line would show its old length until the next movement.
        UpdateGrapplerLine();
    }
    if (auto* deactivated = Ports::CraneDeactivateEvent()) {
        // Listened to only while open; OnCraneDeactivate takes the handler off again.
        deactivated->Add(this, &Crane::OnCraneDeactivate);
    }
}

void Crane::OnCraneDeactivate(Object& crane) {
    if (&crane != &Owner() || !isActive) {
        return;
    }
    isActive = false;
    Truck* truck = addon ? addon->OwnerTruck() : nullptr;
    // Another crane may have become the active one meanwhile, and its entry must stay.
    if (truck && truck->AddonsManager().ActiveCrane() == this) {
        truck->AddonsManager().SetActiveCrane(nullptr);
    }
    if (auto* deactivated = Ports::CraneDeactivateEvent()) {
        deactivated->Remove(this, &Crane::OnCraneDeactivate);
    }
    // Asked first because AnchorsEvent toggles: called for anchors that are in, it would mark them
    // as out.
    if (isAnchorsPushed) {
        AnchorsEvent(ControlEventType::NEGATIVE, AnchorsEventType::PUSH, anchorsQuickTransition);
    }
    if (isAnchorsTurned) {
        AnchorsEvent(ControlEventType::NEGATIVE, AnchorsEventType::TURN, anchorsTransition);
    }
    if (grapplerLine) {
        grapplerLine->Owner().SetActive(false);
    }
    plantExtentWrapper.Dispose();
    StopMechanism();
}

// The transport pose

void Crane::ResetCrane() {
    // The targets must go back along with the bodies, or the joints would drive the bodies toward
    // the old pose again.
    ResetAllTargetRotations();
    if (rotationBase) {
        // A crane with a turning base has its own record of the bodies, made in OnWake; one
        // without it relies on those of its add-on.
        bodiesReset.ResetToStart();
    } else if (addon) {
        addon->BodyReset().ResetToStart();
        addon->BodiesReset().ResetToStart();
        addon->LogsReset().ResetToStart();
    }
    ResetStressRelaxBlock();
    if (isGrapplerOpened) {
        isGrapplerOpened = false;
        isGrapplerEvent = true;
    }
}

// Lifecycle

void Crane::OnWake() {
    addon = Owner().Get<TruckAddon>();
    if (RigidBody* base = BodyOf(rotationBase.Get())) {
        // Made on waking, before any step can turn a joint, so that the start is the transport
        // pose.
        bodiesReset = Tools::Physics::ResetRigidBodyTransform(*base, true);
    }
    if (craneSupportAttachFrame) {
        craneSupportJoint = craneSupportAttachFrame->Get<FixedJoint>();
        craneSupportBody = craneSupportJoint ? craneSupportJoint->ConnectedBody() : nullptr;
    }
    mechanismAudioSource = Owner().Get<AudioSource>();
    // The grappler and its jaws get no entries here; the grappler's are created by its first
    // ControlEvent.
    for (const ConfigurableJoint* joint : {rotationBase.Get(), arm1.Get(), arm2.Get()}) {
        RegisterJoint(joint);
    }
}

void Crane::OnEnable() {
    // Applied at each enabling, because ResetCrane clears the locks. A default counts only for a
    // joint that has an entry by then, at first the base and the arms.
    for (const LockInfo& lock : lockDefaults) {
        const auto slot = SlotOf(lock.joint.Get());
        if (slot && limitEventsJointDict[*slot]) {
            limitEventsJointDict[*slot] = lock.eventType;
        }
    }
    subscribing = Restart(subscribing, SubscribeNextFrame());
}

Routine Crane::SubscribeNextFrame() {
    co_await NextFrame();
    // The flag keeps a repeated enabling from adding the handler twice. If the event isn't there
    // after the wait, the crane stays unsubscribed until it is enabled again.
    if (auto* activated = Ports::CraneActivateEvent(); activated && !isSubscribed) {
        activated->Add(this, &Crane::OnCraneActivate);
        isSubscribed = true;
    }
}

void Crane::OnDisable() {
    if (isActive) {
        // Removed while worked: the control lets go of it as if it had been closed.
        OnCraneDeactivate(Owner());
    }
    // The pose is reset only when the object itself is switched off, after the control has been
    // closed.
    if (!Owner().IsActiveSelf()) {
        ResetCrane();
    }
    Unsubscribe();
}

void Crane::OnDestroy() {
    Unsubscribe();
    if (auto* deactivated = Ports::CraneDeactivateEvent()) {
        deactivated->Remove(this, &Crane::OnCraneDeactivate);
    }
}

void Crane::Unsubscribe() {
    if (auto* activated = Ports::CraneActivateEvent(); activated && isSubscribed) {
        activated->Remove(this, &Crane::OnCraneActivate);
    }
    // Cleared even when the event is already gone, so that the next enabling can subscribe afresh.
    isSubscribed = false;
}

}  // namespace Korvane::Physics::Trucks
