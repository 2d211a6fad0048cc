// What all joints share, and the joint that allows no motion at all.
#pragma once

#include <memory>

#include "engine/physics/rigid_body.h"

namespace Engine {

struct JointSettings;

namespace Dynamics {
struct Link;
}

/// Ties the body on its object to the connected body, or to the world if none is named. It acts while it and both
/// bodies are active, in whatever order they woke.
///
/// Its rest pose is how the two bodies stand when it is first enabled and whenever its connected body is set (while
/// it is inactive: when it is next enabled). Deactivating, teleporting and turning kinematic keep the rest pose,
/// except that a joint to the world with an automatic anchor takes hold anew where its body is teleported to.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;
    static void Describe(Type<Joint>& type);

    RigidBody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(RigidBody* body);

    /// The pivot, in its object's space.
    const Vec3& Anchor() const { return anchor; }
    void SetAnchor(const Vec3& value);
    /// The point that the pivot is held to, in the connected body's object's space, or in the world.
    const Vec3& ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(const Vec3& value);
    /// While on, taking the rest pose or setting the anchor puts the connected anchor where the pivot is.
    /// Turning it off keeps the last value.
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    /// The joint's x axis, in its object's space.
    const Vec3& GetAxis() const { return axis; }
    void SetAxis(const Vec3& value);

    /// Above either, in any direction, `JointBreakListener`s on its object are told, and then it is destroyed.
    float BreakForce() const { return breakForce; }
    void SetBreakForce(float newtons);
    float BreakTorque() const { return breakTorque; }
    void SetBreakTorque(float newtonMetres);

    /// Whether the two bodies collide with each other.
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool enable);

    /// What its locks, limits and drives exerted on its own body in the last step, in world axes, about the pivot.
    Vec3 CurrentForce() const;
    Vec3 CurrentTorque() const;

    /// Takes the settings that all joints have, and the rest pose, from another joint.
    void CopyFrom(const Joint& source);

    // These are kept and copied, but the solver does not use them: unequal masses would add false weight.
    float massScale = 1.0f;
    float connectedMassScale = 1.0f;
    bool enablePreprocessing = true;

    void OnWake() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnPoseWritten(const Object& moved) override;

    /// For the simulation.
    Dynamics::Link& Simulated() const { return *link; }
    virtual const JointSettings& Settings() const = 0;

protected:
    /// Call it after changing what `Settings` returns.
    void Changed();

private:
    void FinishReading();
    void Disturb();
    void TakeRestPose();
    void PlaceConnectedAnchor();

    Ref<RigidBody> connectedBody;
    Vec3 anchor;
    Vec3 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    Vec3 axis{1.0f, 0.0f, 0.0f};
    float breakForce = infinity;
    float breakTorque = infinity;
    bool enableCollision = false;

    bool hasRestPose = false;
    std::unique_ptr<Dynamics::Link> link;
};

class FixedJoint : public Joint {
public:
    const JointSettings& Settings() const override;
};

}  // namespace Engine
