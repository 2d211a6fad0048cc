// A joint as the simulation sees it.
#pragma once

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/joints/constraint.h"
#include "engine/physics/joint.h"

namespace Engine::Dynamics {

struct Link {
    explicit Link(Joint& joint) : joint(joint) {}

    void Enter();
    void Leave();
    /// Has `Refresh` run before the next step or query.
    void MarkStale();
    /// Takes in the joint's settings, and binds it to its bodies once both are there.
    void Refresh();
    void Unbind();
    void WakeBodies() const;
    Body* Other(const Body& body) const { return &body == own ? connected : own; }

    /// The joint's axes and anchors, in the spaces of the own and the connected object.
    std::pair<btTransform, btTransform> LocalFrames() const;

    /// Works out the rows for the next sub-step.
    void Prepare();
    /// Adds up the sub-step's impulses, and notes whether they were too much.
    void RecordSolution();

    Joint& joint;
    /// The world rotations that the two objects had in the rest pose.
    btQuaternion ownAtRest = btQuaternion::getIdentity();
    btQuaternion connectedAtRest = btQuaternion::getIdentity();
    /// False for a joint to the world. If true, a joint whose connected body is gone does nothing.
    bool isToBody = false;

    Body* own = nullptr;
    Body* connected = nullptr;
    std::unique_ptr<Constraint> constraint;  ///< Set while it is bound.
    JointSettings settings;
    std::pair<btTransform, btTransform> frames;

    btVector3 stepImpulse = zero;
    btVector3 stepAngularImpulse = zero;
    std::optional<float> breakingForce;

    bool isInWorld = false;
    bool isStale = false;
    bool isWaiting = false;  ///< For a body.
    std::uint64_t lastSubStep = 0;
    std::uint64_t lastStep = 0;

private:
    void Bind();
    void StopWaiting();
};

}  // namespace Engine::Dynamics
