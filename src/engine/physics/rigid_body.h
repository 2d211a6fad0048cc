// A body that the simulation moves.
#pragma once

#include <memory>
#include <optional>

#include "engine/scene/prelude.h"

namespace Engine {

namespace Dynamics {
struct Body;
}

/// It is made of the colliders on and below its object, down to the next body. Bodies below it move on their own.
/// Writing the pose of its object, or of one above, teleports it and keeps its velocity; deactivating it stops it.
/// Setters throw for a number that is not finite or makes no sense.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;
    static void Describe(Type<RigidBody>& type);

    Vec3 Position() const { return Owner().Position(); }
    Quat Rotation() const { return Owner().Rotation(); }

    // Mass

    float Mass() const { return mass; }
    void SetMass(float kilograms);
    /// Metres from the object's origin along its axes, whatever its scale. It follows the colliders until it is set.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 WorldCenterOfMass() const;
    /// kg·m² about the object's axes. It follows the mass and the colliders until it is set.
    Vec3 InertiaTensor() const;
    void SetInertiaTensor(const Vec3& moments);
    void ResetInertiaTensor();

    // Motion, in world space

    /// Of the centre of mass.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// Radians a second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 PointVelocity(const Vec3& point) const;

    // Pushes act during the next step, so the velocity does not show them before. A force lasts for that step.

    void AddImpulse(const Vec3& impulse);
    void AddImpulseAt(const Vec3& impulse, const Vec3& point);
    void AddAngularImpulse(const Vec3& impulse);
    void AddForce(const Vec3& force) { AddImpulse(force * Time::step); }
    void AddTorque(const Vec3& torque) { AddAngularImpulse(torque * Time::step); }

    // Settings

    /// A kinematic body has no velocity and yields to nothing. It goes where its object goes.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool use);
    /// Rates, up to 20 or so: the speed falls to 1/e in 1/drag seconds. Drag takes nothing from the weight or the push
    /// that a body at rest bears on whatever holds it.
    float Drag() const { return drag; }
    void SetDrag(float rate);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float rate);
    /// Radians a second.
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float speed);
    /// How fast it is pushed out of what it overlaps. The value is kept as given, but acts as at least 0.1 m/s.
    float MaxDepenetrationVelocity() const { return maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float speed);
    /// All bodies are solved together, with the highest count that any of the moving ones asks for.
    int SolverIterations() const { return solverIterations; }
    void SetSolverIterations(int count) { solverIterations = count; }

    /// Bodies that touch or are joined fall asleep together once all are still. Whatever could move them wakes them.
    bool IsSleeping() const;
    void WakeUp();
    bool CanSleep() const { return canSleep; }
    void SetCanSleep(bool can);

    /// The nearest point of the world box around its solid colliders.
    Vec3 ClosestPointOnBounds(const Vec3& point) const;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnPoseWritten(const Object& moved) override;

    /// For the simulation.
    Dynamics::Body& Simulated() const { return *body; }

private:
    void Validate();
    /// Says whether the push has any effect, and if so wakes the body.
    bool TakesPush(const Vec3& impulse);

    float mass = 1.0f;
    std::optional<Vec3> centerOfMass;
    std::optional<Vec3> inertiaTensor;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 50.0f;
    float maxDepenetrationVelocity = 3.0f;
    int solverIterations = 40;
    bool useGravity = true;
    bool isKinematic = false;
    bool canSleep = true;

    std::unique_ptr<Dynamics::Body> body;
};

}  // namespace Engine
