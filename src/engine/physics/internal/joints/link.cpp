/*
 * Binds a joint to its simulated bodies, feeds its settings to a `Constraint` and collects the
 * impulses that come back. A stale link queues itself in the world, and its refresh tries to bind
 * it; if a body it needs is missing, it joins the waiting list instead. While bound, each sub-step
 * needs `Prepare` before the solver and `RecordSolution` after it. Both rely on `constraint` and
 * `own`, which are set and cleared together.
 */
#include "engine/physics/internal/joints/link.h"

#include "engine/physics/internal/world.h"

namespace Engine::Dynamics {
namespace {

/// x along `axis`, and y as near to `secondary` as it can be.
btMatrix3x3 BasisOf(const Vec3& axis, const Vec3& secondary) {
    const btVector3 x = ToBullet(axis).safeNormalize();
    btVector3 z = x.cross(ToBullet(secondary));
    if (z.length2() < 1e-8) {
        btVector3 unused;
        btPlaneSpace1(x, unused, z);
    }
    z.normalize();
    // The vectors go in as rows, and transposing makes them the columns.
    return btMatrix3x3(x, z.cross(x), z).transpose();
}

Body* BodyInWorld(const RigidBody* body) {
    return body && body->Simulated().isInWorld ? &body->Simulated() : nullptr;
}

}  // namespace

void Link::Enter() {
    // Set first, because `MarkStale` ignores a link outside the world.
    isInWorld = true;
    MarkStale();
}

void Link::Leave() {
    Unbind();
    StopWaiting();
    if (std::exchange(isStale, false)) {
        std::erase(PerRun<World>().staleLinks, this);
    }
    isInWorld = false;
}

void Link::MarkStale() {
    if (isInWorld && !std::exchange(isStale, true)) {
        PerRun<World>().staleLinks.push_back(this);
    }
}

void Link::Refresh() {
    isStale = false;
    if (const JointSettings& wanted = joint.Settings(); !(wanted == settings)) {
        if (wanted.swapBodies != settings.swapBodies) {
            // A constraint's bodies are fixed when it is made, so swapping them takes a new one,
            // which `Bind` makes below.
            Unbind();
        } else if (constraint && wanted.targetRotation != settings.targetRotation) {
            constraint->ForgetSlip();
        }
        settings = wanted;
        WakeBodies();
    }
    if (!constraint) {
        Bind();
    }
    if (constraint) {
        frames = LocalFrames();
    }
}

void Link::Bind() {
    World& world = PerRun<World>();
    Body* newOwn = BodyInWorld(joint.Owner().Get<RigidBody>());
    Body* newConnected = BodyInWorld(joint.ConnectedBody());
    // Waits if its own body is absent, if both ends are the same body, or if the connected body it
    // was made for is gone. Without `isToBody`, a missing connected body means the world.
    if (!newOwn || newOwn == newConnected || (isToBody && !newConnected)) {
        if (!std::exchange(isWaiting, true)) {
            world.waitingLinks.push_back(this);
        }
        return;
    }
    StopWaiting();

    own = newOwn;
    connected = newConnected;
    btRigidBody& anchorage = connected ? connected->solid : world.immovable;
    constraint = settings.swapBodies ? std::make_unique<Constraint>(anchorage, own->solid)
                                     : std::make_unique<Constraint>(own->solid, anchorage);
    own->links.push_back(this);
    if (connected) {
        connected->links.push_back(this);
    }
    own->PlaceShapes();  // The two may no longer collide.
    WakeBodies();
}

void Link::Unbind() {
    if (!constraint) {
        return;
    }
    // Waking and marking need `own` and `connected`, which the loop below sets to null.
    WakeBodies();
    own->MarkStale();  // The two may collide again.
    for (Body* body : {std::exchange(own, nullptr), std::exchange(connected, nullptr)}) {
        if (body) {
            std::erase(body->links, this);
        }
    }
    constraint.reset();
    stepImpulse = stepAngularImpulse = zero;
}

void Link::StopWaiting() {
    if (std::exchange(isWaiting, false)) {
        std::erase(PerRun<World>().waitingLinks, this);
    }
}

void Link::WakeBodies() const {
    for (Body* body : {own, connected}) {
        if (body) {
            body->Wake();
        }
    }
}

std::pair<btTransform, btTransform> Link::LocalFrames() const {
    const JointSettings& current = joint.Settings();
    btMatrix3x3 basis = BasisOf(joint.GetAxis(), current.secondaryAxis);
    if (current.configuredInWorldSpace) {
        basis = btMatrix3x3(ownAtRest.inverse()) * basis;
    }
    const RigidBody* other = joint.ConnectedBody();
    const Vec3 otherScale = other ? other->Owner().WorldScale() : Vec3(1.0f);
    return {btTransform(basis, ToBullet(joint.Anchor() * joint.Owner().WorldScale())),
            btTransform(btMatrix3x3(connectedAtRest.inverse() * ownAtRest) * basis,
                        ToBullet(joint.ConnectedAnchor() * otherScale))};
}

void Link::Prepare() {
    btTransform moving = own->pose * frames.first;
    btTransform base = connected ? connected->pose * frames.second : frames.second;
    // Uses the stored settings that `Bind` used, so the frames match the constraint's order of
    // bodies.
    if (settings.swapBodies) {
        std::swap(moving, base);
    }
    constraint->BuildRows(settings, moving, base, {joint.BreakForce(), joint.BreakTorque()});
}

void Link::RecordSolution() {
    const auto [impulse, angularImpulse] = constraint->TotalImpulses();
    const double sign = settings.swapBodies ? -1.0 : 1.0;
    stepImpulse += impulse * sign;
    stepAngularImpulse += angularImpulse * sign;

    const double force = impulse.length() / subStep;
    // Tests whether a value is held, not whether it is zero: a joint broken by torque alone may
    // record a force of 0. The first break is kept.
    if (!breakingForce && (force > joint.BreakForce() || angularImpulse.length() / subStep > joint.BreakTorque())) {
        breakingForce = static_cast<float>(force);
    }
}

}  // namespace Engine::Dynamics
