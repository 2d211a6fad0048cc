/*
 * Keeps a body's settings and passes changes on to the simulation's `Body`, which it owns and
 * which holds the velocities and the pending pushes. Number setters check their input before they
 * store it, then mark what no longer holds or wake the body where that matters. Pushes add up in
 * the `Body` and leave its velocity alone. The scene's callbacks enter and leave the simulation,
 * and mark the body stale when its parent or pose changes.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/internal/checks.h"
#include "engine/physics/internal/world.h"

namespace Engine {

using namespace Dynamics;

RigidBody::RigidBody() : body(std::make_unique<Body>(*this)) {}

// Defined here because the header only declares `Body`, and a `unique_ptr` cannot delete an
// incomplete type.
RigidBody::~RigidBody() = default;

void RigidBody::Describe(Type<RigidBody>& type) {
    type.Field("mass", &RigidBody::mass)
        .Field("centerOfMass", &RigidBody::centerOfMass)
        .Field("inertiaTensor", &RigidBody::inertiaTensor)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("maxAngularVelocity", &RigidBody::maxAngularVelocity)
        .Field("maxDepenetrationVelocity", &RigidBody::maxDepenetrationVelocity)
        .Field("solverIterations", &RigidBody::solverIterations)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("canSleep", &RigidBody::canSleep)
        .Method("SetKinematic", &RigidBody::SetKinematic)
        .Method("SetUseGravity", &RigidBody::SetUseGravity)
        .AfterRead(&RigidBody::Validate);
}

void RigidBody::Validate() {
    RequirePositive(mass, "mass");
    // An override that is not set is replaced by a value that passes, so its absence is no error.
    RequireFinite(centerOfMass.value_or(Vec3()), "centerOfMass");
    RequirePositive(inertiaTensor.value_or(Vec3(1.0f)), "inertiaTensor");
    RequireNotNegative(drag, "drag");
    RequireNotNegative(angularDrag, "angularDrag");
    RequireNotNegative(maxAngularVelocity, "maxAngularVelocity");
    RequireNotNegative(maxDepenetrationVelocity, "maxDepenetrationVelocity");
}

void RigidBody::SetMass(float kilograms) {
    // The check runs before the exchange, so a refused number leaves the old mass in place.
    // Setting the same mass again marks nothing stale.
    if (std::exchange(mass, RequirePositive(kilograms, "mass")) != kilograms) {
        body->MarkMassStale();
    }
}

Vec3 RigidBody::CenterOfMass() const {
    if (centerOfMass) {
        return *centerOfMass;
    }
    return ToEngine(body->Layout().center);
}

void RigidBody::SetCenterOfMass(const Vec3& local) {
    centerOfMass = RequireFinite(local, "centerOfMass");
    body->MarkMassStale();
}

void RigidBody::ResetCenterOfMass() {
    centerOfMass.reset();
    body->MarkMassStale();
}

Vec3 RigidBody::WorldCenterOfMass() const {
    return Position() + Rotation() * CenterOfMass();
}

Vec3 RigidBody::InertiaTensor() const {
    // The layout's moments are for a mass of one: 0.4 at mass 5 gives 2. An override is returned
    // as it is and does not grow with the mass.
    return inertiaTensor ? *inertiaTensor : ToEngine(body->Layout().unitInertia * mass);
}

void RigidBody::SetInertiaTensor(const Vec3& moments) {
    inertiaTensor = RequirePositive(moments, "inertiaTensor");
    body->MarkMassStale();
}

void RigidBody::ResetInertiaTensor() {
    inertiaTensor.reset();
    body->MarkMassStale();
}

Vec3 RigidBody::Velocity() const {
    return ToEngine(body->solid.getLinearVelocity());
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    // The check stands first, so a bad number throws even for a kinematic body, which otherwise
    // ignores the call. Setting the present velocity again leaves the body undisturbed.
    if (RequireFinite(velocity, "a velocity") != Velocity() && !isKinematic) {
        body->solid.setLinearVelocity(ToBullet(velocity));
        body->MarkStale();  // Its shapes need more room.
    }
}

Vec3 RigidBody::AngularVelocity() const {
    return ToEngine(body->solid.getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    if (RequireFinite(velocity, "an angular velocity") != AngularVelocity() && !isKinematic) {
        body->solid.setAngularVelocity(ToBullet(velocity));
        body->Wake();
    }
}

Vec3 RigidBody::PointVelocity(const Vec3& point) const {
    // The velocity is that of the centre of mass, so the arm starts there and not at the object's
    // origin. A spin of 2 about z adds 6 along y to a point 3 along x from the centre.
    return Velocity() + glm::cross(AngularVelocity(), point - WorldCenterOfMass());
}

bool RigidBody::TakesPush(const Vec3& impulse) {
    // A zero push returns before the wake-up, so code that pushes with zero in every step does not
    // keep the body awake.
    if (RequireFinite(impulse, "an impulse") == Vec3() || isKinematic || !IsEnabled() || !Owner().IsActiveInTree()) {
        return false;
    }
    body->Wake();
    return true;
}

void RigidBody::AddImpulse(const Vec3& impulse) {
    if (TakesPush(impulse)) {
        body->pendingImpulse += ToBullet(impulse);
    }
}

void RigidBody::AddImpulseAt(const Vec3& impulse, const Vec3& point) {
    // Off the centre, an impulse also turns the body: 2 along y at 3 along x from the centre adds
    // 6 about z. Through the centre the cross product is zero, and this call does nothing.
    AddAngularImpulse(glm::cross(point - WorldCenterOfMass(), impulse));
    AddImpulse(impulse);
}

void RigidBody::AddAngularImpulse(const Vec3& impulse) {
    if (TakesPush(impulse)) {
        body->pendingAngularImpulse += ToBullet(impulse);
    }
}

void RigidBody::SetKinematic(bool kinematic) {
    if (std::exchange(isKinematic, kinematic) != kinematic) {
        // The body is stopped whichever way the switch goes, so no motion carries over from one
        // mode to the other.
        body->Stop();
        body->MarkMassStale();
    }
}

void RigidBody::SetUseGravity(bool use) {
    if (std::exchange(useGravity, use) != use) {
        body->Wake();
    }
}

void RigidBody::SetDrag(float rate) {
    // Nothing is woken: a body at rest has no speed for drag to take.
    drag = RequireNotNegative(rate, "drag");
}

void RigidBody::SetAngularDrag(float rate) {
    angularDrag = RequireNotNegative(rate, "angularDrag");
}

void RigidBody::SetMaxAngularVelocity(float speed) {
    maxAngularVelocity = RequireNotNegative(speed, "maxAngularVelocity");
}

void RigidBody::SetMaxDepenetrationVelocity(float speed) {
    maxDepenetrationVelocity = RequireNotNegative(speed, "maxDepenetrationVelocity");
}

bool RigidBody::IsSleeping() const {
    // A body that is stale and not kinematic counts as awake, even if the simulation has not dealt
    // with the change yet.
    return !body->isAwake && (isKinematic || !body->isStale);
}

void RigidBody::WakeUp() {
    body->Wake();
}

void RigidBody::SetCanSleep(bool can) {
    canSleep = can;
    body->Wake();
}

Vec3 RigidBody::ClosestPointOnBounds(const Vec3& point) const {
    std::optional<Bounds> all;
    for (const Collider* collider : body->SolidColliders()) {
        const Bounds bounds = collider->WorldBounds();
        // The first box starts the union; an empty one at the origin would wrongly pull the origin
        // in. `value_or` returns a copy, so the box survives when `emplace` destroys the old one.
        // Without solid colliders the result is the body's position.
        all.emplace(all.value_or(bounds)).Encapsulate(bounds);
    }
    return all ? all->ClosestPoint(point) : Position();
}

void RigidBody::OnWake() {
    WatchPose();
}

void RigidBody::OnEnable() {
    body->Enter();
    // What lies below may have woken first, and belonged to another body or to none.
    Owner().Visit(Search::ActiveOnly, [](const Object& object) {
        for (const Collider* collider : object.GetAll<Collider>()) {
            collider->Simulated().MarkStale();
        }
        // A nested body without colliders would not be reached through the loop above.
        if (const RigidBody* nested = object.Get<RigidBody>()) {
            nested->body->MarkStale();
        }
    });
}

void RigidBody::OnDisable() {
    body->Leave();
}

void RigidBody::OnParentChanged() {
    body->MarkStale();
}

void RigidBody::OnPoseWritten(const Object& /*moved*/) {
    // The flag tells a jump from other reasons to be stale, such as a new parent.
    body->wasTeleported = true;
    body->MarkStale();
}

}  // namespace Engine
