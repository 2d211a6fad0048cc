/*
 * Keeps a joint's settings and rest pose, and tells its link how far each change reaches. Setters
 * store the value and then either mark the link stale, wake the bodies as well, or unbind the link
 * first when the pairing itself changes. The rest pose is taken once and outlives disabling;
 * `hasRestPose` records whether there is one. Forces are read back from the impulses that the link
 * holds.
 */
#include "engine/physics/joint.h"

#include "engine/physics/internal/checks.h"
#include "engine/physics/internal/joints/link.h"

namespace Engine {

using namespace Dynamics;

Joint::Joint() : link(std::make_unique<Link>(*this)) {}

Joint::~Joint() = default;

void Joint::Describe(Type<Joint>& type) {
    type.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("connectedAnchor", &Joint::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .Field("axis", &Joint::axis)
        .Field("breakForce", &Joint::breakForce)
        .Field("breakTorque", &Joint::breakTorque)
        .Field("enableCollision", &Joint::enableCollision)
        .Field("massScale", &Joint::massScale)
        .Field("connectedMassScale", &Joint::connectedMassScale)
        .Field("enablePreprocessing", &Joint::enablePreprocessing)
        .AfterRead(&Joint::FinishReading);
}

// Reading fills the fields without the setters, so their range checks and the link's flag are made
// up for here.
void Joint::FinishReading() {
    RequireNotNegative(breakForce, "breakForce");
    RequireNotNegative(breakTorque, "breakTorque");
    link->isToBody = static_cast<bool>(connectedBody);
}

void Joint::SetConnectedBody(RigidBody* body) {
    // Unbinding comes before the assignment, while `connectedBody` still names the old body. If
    // the joint is inactive, the cleared `hasRestPose` makes `OnEnable` take the new pose.
    link->Unbind();
    connectedBody = body;
    link->isToBody = body != nullptr;
    hasRestPose = false;
    if (IsActiveAndEnabled()) {
        TakeRestPose();
    }
}

void Joint::SetAnchor(const Vec3& value) {
    if (std::exchange(anchor, RequireFinite(value, "anchor")) != value) {
        PlaceConnectedAnchor();
    }
}

void Joint::SetConnectedAnchor(const Vec3& value) {
    connectedAnchor = RequireFinite(value, "connectedAnchor");
    Disturb();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    // Turning it on places the anchor from the current poses; turning it off leaves the anchor and
    // only disturbs the joint.
    if (std::exchange(autoConfigureConnectedAnchor, automatic) != automatic) {
        PlaceConnectedAnchor();
    }
}

void Joint::SetAxis(const Vec3& value) {
    axis = RequireFinite(value, "axis");
    Disturb();
}

void Joint::SetBreakForce(float newtons) {
    breakForce = RequireNotNegative(newtons, "breakForce");
    Disturb();
}

void Joint::SetBreakTorque(float newtonMetres) {
    breakTorque = RequireNotNegative(newtonMetres, "breakTorque");
    Disturb();
}

void Joint::SetEnableCollision(bool enable) {
    if (std::exchange(enableCollision, enable) != enable) {
        link->Unbind();
        Changed();
    }
}

// An impulse of 0.2 over a step of 0.02 s is a force of 10.
Vec3 Joint::CurrentForce() const {
    return ToEngine(link->stepImpulse / Time::step);
}

Vec3 Joint::CurrentTorque() const {
    return ToEngine(link->stepAngularImpulse / Time::step);
}

void Joint::CopyFrom(const Joint& source) {
    link->Unbind();
    TypeOf<Joint>().Copy(&source, this, Remap());
    link->isToBody = source.link->isToBody;
    link->ownAtRest = source.link->ownAtRest;
    link->connectedAtRest = source.link->connectedAtRest;
    hasRestPose = source.hasRestPose;
    // A source that was never enabled has no rest pose to give, so an active copy takes its own.
    if (!hasRestPose && IsActiveAndEnabled()) {
        TakeRestPose();
    }
    Changed();
}

void Joint::OnWake() {
    WatchPose();
}

void Joint::OnEnable() {
    if (!hasRestPose) {
        TakeRestPose();
    }
    link->Enter();
}

void Joint::OnFirstFrame() {
    Owner().Require<RigidBody>();
}

void Joint::OnDisable() {
    link->Leave();
}

void Joint::OnPoseWritten(const Object& /*moved*/) {
    // Retaking the pose renews the rotation as well as the anchor, so the joint pulls the body
    // back in neither. Before the first enable there is nothing to renew.
    if (!link->isToBody && autoConfigureConnectedAnchor && hasRestPose) {
        TakeRestPose();
    }
}

void Joint::Changed() {
    link->MarkStale();
}

void Joint::Disturb() {
    link->WakeBodies();
    Changed();
}

void Joint::TakeRestPose() {
    hasRestPose = true;
    link->ownAtRest = ToBullet(Owner().Rotation());
    link->connectedAtRest = ToBullet(connectedBody ? connectedBody->Rotation() : Quat());
    PlaceConnectedAnchor();
}

// With the own object at (2, 0, 0), unturned and unscaled, an anchor of (0, 1, 0) gives the pivot
// (2, 1, 0). The world stores just that; a connected object at (5, 0, 0) stores (-3, 1, 0).
// `Disturb` also runs without the automatic anchor, because `SetAnchor` relies on it.
void Joint::PlaceConnectedAnchor() {
    if (autoConfigureConnectedAnchor) {
        const Vec3 pivot = Owner().TransformPoint(anchor);
        connectedAnchor = connectedBody ? connectedBody->Owner().InverseTransformPoint(pivot) : pivot;
    }
    Disturb();
}

const JointSettings& FixedJoint::Settings() const {
    static const JointSettings locked = [] {
        JointSettings settings;
        settings.SetLinearMotion(JointMotion::Locked);
        settings.SetAngularMotion(JointMotion::Locked);
        return settings;
    }();
    return locked;
}

}  // namespace Engine
