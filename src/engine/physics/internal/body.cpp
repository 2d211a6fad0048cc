/*
 * Keeps a rigid body component and its Bullet body in agreement. Changes mark the body stale, and
 * `Refresh` later takes in its place in the tree, pose and mass. In a step, `Accelerate` feeds the
 * velocities, `FollowSolver` reads the result back and `WritePoses` hands it to the objects.
 * `pose` is that of the object while `solid` sits at the centre of mass, so every exchange between
 * them shifts by `centerOfMass`.
 */
#include "engine/physics/internal/body.h"

#include <cmath>

#include "engine/physics/internal/tuning.h"
#include "engine/physics/internal/world.h"

namespace Engine::Dynamics {

RigidBody* NearestBody(const Object* object) {
    for (; object; object = object->Parent()) {
        if (RigidBody* body = object->Get<RigidBody>(); body && body->IsEnabled()) {
            return body;
        }
    }
    return nullptr;
}

Body::Body(RigidBody& owner) : owner(owner) {}

void Body::Enter() {
    isInWorld = true;
    // Makes `Refresh` read the pose from the object; without this flag it keeps the simulated one.
    wasTeleported = true;
    MarkMassStale();
    PerRun<World>().RetryWaitingLinks();
}

void Body::Leave() {
    World& world = PerRun<World>();
    // Cleared first, so that `MarkStale` can no longer queue this body and a nested body's
    // `Refresh` will not choose it as its outer one.
    isInWorld = false;
    while (!links.empty()) {
        Link& link = *links.back();
        link.Unbind();
        link.MarkStale();
    }
    while (!shapes.empty()) {
        shapes.back()->MarkStale();
        shapes.back()->SetBody(nullptr);
    }
    while (!nested.empty()) {
        nested.back()->MarkStale();
        // This takes the entry out of `nested`, which is what ends the loop.
        nested.back()->SetOuter(nullptr);
    }
    SetOuter(nullptr);
    Stop();
    if (std::exchange(isStale, false)) {
        std::erase(world.staleBodies, this);
    }
    if (std::exchange(isAwake, false)) {
        std::erase(world.awakeBodies, this);
    }
}

void Body::MarkStale() {
    // The flag keeps a body from standing in the list twice, however many changes come before the
    // next `Refresh`.
    if (isInWorld && !std::exchange(isStale, true)) {
        PerRun<World>().staleBodies.push_back(this);
    }
}

void Body::MarkMassStale() {
    isMassStale = true;
    MarkStale();
}

void Body::Refresh() {
    isStale = false;
    const RigidBody* above = NearestBody(owner.Owner().Parent());
    SetOuter(above && above->Simulated().isInWorld ? &above->Simulated() : nullptr);
    if (std::exchange(wasTeleported, false)) {
        pose = WorldPose(owner.Owner());
    }
    if (isMassStale) {
        TakeMass();
    }
    solid.setCenterOfMassTransform(pose * Translation(centerOfMass));

    // A body that has just become kinematic leaves the awake list here, and the `Wake` below does
    // not put it back.
    if (owner.IsKinematic() && std::exchange(isAwake, false)) {
        std::erase(PerRun<World>().awakeBodies, this);
    }
    Wake();
    PlaceShapes();
    for (Link* link : links) {
        link->MarkStale();  // The anchors follow the scale.
        link->WakeBodies();
    }
}

void Body::TakeMass() {
    measured = MeasureColliders();
    // Cleared before the owner is asked for its values, because `Layout` measures all over again
    // as long as this is set.
    isMassStale = false;
    centerOfMass = ToBullet(owner.CenterOfMass());
    if (owner.IsKinematic()) {
        // Bullet takes a mass of zero as immovable: no impulse changes the body's velocity.
        solid.setMassProps(0.0, zero);
    } else {
        solid.setMassProps(owner.Mass(), ToBullet(owner.InertiaTensor()));
    }
}

void Body::PlaceShapes() {
    for (Shape* shape : shapes) {
        shape->FollowBody();
        PerRun<World>().broadPhase.Place(*shape);
    }
}

MassLayout Body::Layout() const {
    // While a tree wakes, the colliders after the caller are not in the simulation yet, but must count.
    if (!isInWorld || isMassStale) {
        return MeasureColliders();
    }
    PerRun<World>().Sync();
    return measured;
}

std::vector<Collider*> Body::SolidColliders() const {
    std::vector<Collider*> colliders = owner.Owner().GetAllInChildren<Collider>();
    std::erase_if(colliders, [&](const Collider* collider) {
        // The search also finds colliders below nested bodies; comparing the attached body leaves
        // those to their own body.
        return !collider->IsEnabled() || collider->IsTrigger() || collider->AttachedBody() != &owner;
    });
    return colliders;
}

MassLayout Body::MeasureColliders() const {
    const Object& object = owner.Owner();
    double volume = 0.0;
    btVector3 firstMoment = zero;
    btVector3 momentsAboutOrigin = zero;
    // Moments of one kilogram at point p about the three axes. For (1, 2, 3) the squared length is
    // 14, which leaves (13, 10, 5).
    const auto pointMoments = [](const btVector3& p) { return btVector3(1.0, 1.0, 1.0) * p.length2() - p * p; };

    for (const Collider* collider : SolidColliders()) {
        const Geometry& geometry = collider->Simulated().FittedGeometry();
        if (!geometry.IsConvex()) {
            continue;
        }
        const btTransform placed = PoseWithin(collider->Owner(), object) * Translation(geometry.center);
        btVector3 own;
        // The volume stands in for the mass, which amounts to a density of one; dividing by the
        // total volume at the end gives values for one kilogram.
        geometry.shape->calculateLocalInertia(geometry.volume, own);
        // Turns the shape's own inertia into the object's axes. Only the diagonal is used
        // afterwards.
        const btMatrix3x3 turned = placed.getBasis().scaled(own).timesTranspose(placed.getBasis());
        volume += geometry.volume;
        firstMoment += placed.getOrigin() * geometry.volume;
        momentsAboutOrigin += btVector3(turned[0][0], turned[1][1], turned[2][2]);
        momentsAboutOrigin += pointMoments(placed.getOrigin()) * geometry.volume;
    }
    if (volume == 0.0) {
        return {};
    }
    const btVector3 center = firstMoment / volume;
    // The parallel axis theorem, run backwards from the origin to the centre. Two equal points at
    // x = 0 and x = 2 average 2 about y; the centre at x = 1 takes off 1 and leaves 1.
    return {center, momentsAboutOrigin / volume - pointMoments(center)};
}

void Body::SetOuter(Body* newOuter) {
    if (newOuter != outer) {
        if (outer) {
            std::erase(outer->nested, this);
        }
        outer = newOuter;
        if (outer) {
            outer->nested.push_back(this);
        }
    }
}

void Body::Wake() {
    // Even a body that is awake starts counting its still steps afresh.
    stillSteps = 0;
    if (isInWorld && !owner.IsKinematic() && !std::exchange(isAwake, true)) {
        PerRun<World>().awakeBodies.push_back(this);
    }
}

void Body::Stop() {
    solid.setLinearVelocity(zero);
    solid.setAngularVelocity(zero);
    pendingImpulse = pendingAngularImpulse = zero;
}

// Each call applies one of `subStepCount` equal parts of the pending impulses and does not clear
// them. The drag shares multiply, so their product over a step depends on its length, not on how
// finely it is divided.
void Body::Accelerate(const btVector3& gravity) {
    // Drag takes its share of what the body carried out of the last sub-step, as a rate does over that time, and only
    // then come this sub-step's gravity and pushes. Damped the other way round, a body at rest would weigh less and
    // push less on whatever holds it.
    const double linearShare = std::exp(-owner.Drag() * subStep);
    const double angularShare = std::exp(-owner.AngularDrag() * subStep);
    // Straight into the velocities: Bullet's friction rows do not see an applied torque, and would show false slip.
    btVector3 velocity = solid.getLinearVelocity() * linearShare + pendingImpulse * (solid.getInvMass() / subStepCount);
    if (owner.UseGravity()) {
        velocity += gravity * subStep;
    }
    solid.setLinearVelocity(velocity);
    solid.setAngularVelocity(solid.getAngularVelocity() * angularShare +
                             solid.getInvInertiaTensorWorld() * pendingAngularImpulse / subStepCount);
}

void Body::LimitSpin() {
    const double limit = owner.MaxAngularVelocity();
    if (const btVector3& spin = solid.getAngularVelocity(); spin.length2() > limit * limit) {
        // Scaling the whole vector keeps the axis of the spin; at a limit of 7, a spin of 14 is
        // halved.
        solid.setAngularVelocity(spin * (limit / spin.length()));
    }
}

void Body::FollowSolver() {
    pose = solid.getWorldTransform();
    // Steps back from the centre of mass to the object's origin, along the body's turned axes.
    pose.setOrigin(pose * -centerOfMass);
    for (Shape* shape : shapes) {
        shape->FollowBody();
    }
}

void Body::WritePoses(std::uint64_t step) {
    writtenStep = step;
    Object& object = owner.Owner();
    // For a kinematic body the object leads and the simulation follows; for the others it is the
    // reverse. Outer bodies come before nested ones, since moving an object carries its children
    // along.
    if (owner.IsKinematic()) {
        pose = WorldPose(object);
        solid.setCenterOfMassTransform(pose * Translation(centerOfMass));
        PlaceShapes();
    } else {
        object.SetPoseQuietly(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
    }
    // Those below were dragged along just now, even if they sleep.
    for (Body* body : nested) {
        body->WritePoses(step);
    }
}

}  // namespace Engine::Dynamics
