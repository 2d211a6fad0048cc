/*
 * Applies settings made in content to physics bodies and colliders. Two components act once on
 * waking, the pose copier acts at each physics step, and the centre of mass is set in the first
 * frame and again on request. That last one remembers the centre without the offset, and every
 * update starts from it.
 */
#include "framework/tools/physics/body_tools.h"

#include "engine/physics/physics.h"

namespace Korvane::Tools::Physics {

using namespace Engine;

void CenterOfMass::Describe(Engine::Type<CenterOfMass>& type) {
    type.Field("centerOfMassOffset", &CenterOfMass::centerOfMassOffset)
        .Method("UpdateCenterOfMass", &CenterOfMass::UpdateCenterOfMass)
        .Method("RecalculateCenterOfMass", &CenterOfMass::RecalculateCenterOfMass);
}

void CenterOfMass::OnFirstFrame() {
    body = Owner().Require<RigidBody>();
    centerOfMass = body->CenterOfMass();
    UpdateCenterOfMass();
}

void CenterOfMass::SetCenterOfMassOffset(const Vec3& offset) {
    centerOfMassOffset = offset;
    UpdateCenterOfMass();
}

void CenterOfMass::UpdateCenterOfMass() {
    if (body) {  // Otherwise the first frame is still to come, and will do it.
        // Built from the stored centre and not from the body's present one, so repeated updates do
        // not add the offset again.
        body->SetCenterOfMass(centerOfMass + centerOfMassOffset * OffsetScale());
    }
}

void CenterOfMass::RecalculateCenterOfMass() {
    if (body) {
        // The reset must come before the read. Otherwise a body with centre 0 and offset 1 would
        // be read as 1 and then set to 2.
        body->ResetCenterOfMass();
        centerOfMass = body->CenterOfMass();
        UpdateCenterOfMass();
    }
}

float CenterOfMassScalable::OffsetScale() const {
    const Vec3 scale = Owner().WorldScale();
    const float smallest = std::min({scale.x, scale.y, scale.z});
    // A flattened object would lose its offset altogether, so a scale of 0 counts as 1. A scale of
    // (2, 3, 0.5) gives 0.5.
    return smallest == 0.0f ? 1.0f : smallest;
}

void IgnoreCollision::Describe(Engine::Type<IgnoreCollision>& type) {
    type.Field("collidersToIgnore", &IgnoreCollision::collidersToIgnore);
}

void IgnoreCollision::OnWake() {
    for (Collider* own : Owner().GetAll<Collider>()) {
        for (const Ref<Collider>& other : collidersToIgnore) {
            // The list may hold empty entries or the object's own colliders, and a collider is not
            // paired with itself.
            if (other && other != own) {
                Engine::Physics::IgnoreCollision(*own, *other);
            }
        }
    }
}

void MaxDepenetrationVelocity::Describe(Engine::Type<MaxDepenetrationVelocity>& type) {
    type.Field("maxDepenetrationVelocity", &MaxDepenetrationVelocity::maxDepenetrationVelocity);
}

void MaxDepenetrationVelocity::OnWake() {
    Owner().Require<RigidBody>().SetMaxDepenetrationVelocity(maxDepenetrationVelocity);
}

void TransformClone::Describe(Engine::Type<TransformClone>& type) {
    type.Field("destination", &TransformClone::destination)
        .Method("SyncWithDestination", &TransformClone::SyncWithDestination);
}

void TransformClone::OnStep() {
    destination->SetPose(Owner().Position(), Owner().Rotation());
}

void TransformClone::SyncWithDestination() {
    Owner().SetPose(destination->Position(), destination->Rotation());
}

}  // namespace Korvane::Tools::Physics
