// What a component implements to hear of contacts, triggers and broken joints. The calls come after each step, in that
// order, and may do anything, also deactivate or destroy their object. They reach components that are awake on an
// active object, enabled or not.
//
// Contacts and triggers are reported for each pair of colliders, to both sides: to the collider's object and, if that
// is another, to its body's object. A stay comes in every step after the enter, also while the bodies sleep. No exit
// comes when a collider is destroyed, disabled or deactivated.
#pragma once

#include <span>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace Engine {

class Joint;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;              ///< Towards the listener's collider: up, for what lies on the ground.
    float separation = 0.0f;  ///< Negative while they overlap.
};

/// One pair of colliders in one step, as one of the two sees it. Good only during the call.
struct Collision {
    /// The other body's object, or the other collider's if it is static.
    Object& OtherObject() const { return body ? body->Owner() : collider.Owner(); }

    Collider& ownCollider;
    Collider& collider;                      ///< The other one.
    RigidBody* body = nullptr;               ///< The other one's; null if it is static.
    std::span<const ContactPoint> contacts;  ///< One to four, the most loaded first; none in an exit.
    Vec3 impulse;                            ///< What the listener's side received in this step, friction included.
    Vec3 relativeVelocity;                   ///< The other's less the own, at the first contact, before the impulse.
};

/// At least one of the two colliders is on a body that is not kinematic.
class CollisionListener {
public:
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

protected:
    ~CollisionListener() = default;
};

/// At least one of the two colliders is a trigger, and at least one is on a body: moving, asleep or kinematic.
/// Colliders of one body never meet.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*own*/, Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*own*/, Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*own*/, Collider& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

class JointBreakListener {
public:
    /// `joint` is on the listener's object. It is still whole, and is destroyed straight afterwards.
    virtual void OnJointBreak(Joint& joint, float force) = 0;

protected:
    ~JointBreakListener() = default;
};

}  // namespace Engine
