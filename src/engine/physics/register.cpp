/*
 * Hands the concrete physics components and assets to the type registry in one call.
 * `PrimitiveCollider` and `RoundCollider` are not listed, as they serve only as bases.
 */
#include "engine/physics/register.h"

#include "engine/physics/configurable_joint.h"
#include "engine/physics/height_field_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/scene/registry.h"

namespace Engine {

void RegisterPhysicsTypes() {
    RegisterTypes<RigidBody, BoxCollider, SphereCollider, CapsuleCollider, WheelCollider, MeshCollider,
                  HeightFieldCollider, FixedJoint, ConfigurableJoint, PhysicsMaterial, CollisionMesh>();
}

}  // namespace Engine
