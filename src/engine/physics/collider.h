// The base of all shapes that collide or act as triggers.
#pragma once

#include <memory>

#include "engine/physics/physics_material.h"
#include "engine/scene/prelude.h"

namespace Engine {

class RigidBody;

namespace Dynamics {
struct Geometry;
struct Shape;
}  // namespace Dynamics

/// It belongs to the nearest body on or above its object, and is static if there is none. It lies on its object's
/// layer and takes its object's scale. "settings/physics.json" says which layers meet.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    static void Describe(Type<Collider>& type);

    /// Null for a static collider.
    RigidBody* AttachedBody() const;
    virtual Bounds WorldBounds() const;

    /// A trigger stops nothing and weighs nothing; it reports what overlaps it.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);

    /// The default material if none is set.
    const PhysicsMaterial& Material() const;
    const std::shared_ptr<PhysicsMaterial>& SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> value) { material = std::move(value); }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnLayerChanged() override;
    void OnPoseWritten(const Object& moved) override;

    /// For the simulation.
    Dynamics::Shape& Simulated() const { return *shape; }
    virtual Dynamics::Geometry BuildGeometry(const Vec3& scale) const = 0;

protected:
    /// Call it after changing anything that `BuildGeometry` reads.
    void Reshape();
    virtual bool CanJoinBody() const { return true; }

private:
    bool isTrigger = false;
    std::shared_ptr<PhysicsMaterial> material;

    std::unique_ptr<Dynamics::Shape> shape;
};

}  // namespace Engine
