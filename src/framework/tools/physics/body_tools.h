// Small components that adjust the body or the colliders of their object.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/prelude.h"

namespace Korvane::Tools::Physics {

/// Shifts the body's centre of mass from where its colliders put it.
class CenterOfMass : public Engine::Component {
public:
    static void Describe(Engine::Type<CenterOfMass>& type);

    const Engine::Vec3& CenterOfMassOffset() const { return centerOfMassOffset; }
    void SetCenterOfMassOffset(const Engine::Vec3& offset);
    void UpdateCenterOfMass();
    /// For when the colliders have changed.
    void RecalculateCenterOfMass();

private:
    void OnFirstFrame() override;
    virtual float OffsetScale() const { return 1.0f; }

    Engine::Vec3 centerOfMassOffset;
    Engine::Vec3 centerOfMass;
    Engine::Ref<Engine::RigidBody> body;
};

/// The same for a template that is placed at several sizes.
class CenterOfMassScalable : public CenterOfMass {
    float OffsetScale() const override;
};

/// Keeps the colliders of its object from meeting some others.
class IgnoreCollision : public Engine::Component {
public:
    static void Describe(Engine::Type<IgnoreCollision>& type);

private:
    void OnWake() override;

    std::vector<Engine::Ref<Engine::Collider>> collidersToIgnore;
};

class MaxDepenetrationVelocity : public Engine::Component {
public:
    static void Describe(Engine::Type<MaxDepenetrationVelocity>& type);

private:
    void OnWake() override;

    float maxDepenetrationVelocity = Engine::infinity;
};

/// Gives another object this one's world pose at every physics step.
class TransformClone : public Engine::Component {
public:
    static void Describe(Engine::Type<TransformClone>& type);

    /// The other way round, once.
    void SyncWithDestination();

private:
    void OnStep() override;

    Engine::Ref<Engine::Object> destination;
};

}  // namespace Korvane::Tools::Physics
