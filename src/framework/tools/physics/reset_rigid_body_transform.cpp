/*
 * Records the local pose of each body and moves the bodies between that start pose and the one
 * they had before the last reset. The constructors fill a shared list, and the two resets walk it.
 */
#include "framework/tools/physics/reset_rigid_body_transform.h"

namespace Korvane::Tools::Physics {

using namespace Engine;

ResetRigidBodyTransform::ResetData::ResetData(RigidBody& body)
    : ResetData(body, body.Owner().LocalPosition(), body.Owner().LocalRotation()) {}

// The last pose begins as the start pose, so ResetToLast has a valid pose even before any
// ResetToStart.
ResetRigidBodyTransform::ResetData::ResetData(RigidBody& body, const Vec3& startPosition, const Quat& startRotation)
    : Body(body),
      StartPosition(startPosition),
      StartRotation(startRotation),
      LastPosition(startPosition),
      LastRotation(startRotation) {}

void ResetRigidBodyTransform::ResetData::ResetToStart() {
    if (Body) {
        // Must be read before the pose is set. A second reset in a row records the start pose
        // here.
        LastPosition = Body->Owner().LocalPosition();
        LastRotation = Body->Owner().LocalRotation();
        Body->Owner().SetLocalPose(StartPosition, StartRotation);
    }
}

void ResetRigidBodyTransform::ResetData::ResetToLast() const {
    if (Body) {
        Body->Owner().SetLocalPose(LastPosition, LastRotation);
    }
}

ResetRigidBodyTransform::ResetRigidBodyTransform(std::span<RigidBody* const> bodies) {
    for (RigidBody* body : bodies) {
        resetDatas->emplace_back(*body);
    }
}

ResetRigidBodyTransform::ResetRigidBodyTransform(RigidBody& rootBody, bool includeRoot) {
    for (RigidBody* body : rootBody.Owner().GetAllInChildren<RigidBody>()) {
        if (includeRoot || body != &rootBody) {
            resetDatas->emplace_back(*body);
        }
    }
}

// Const covers only the pointer to the list, so the records, shared with copies, still change.
void ResetRigidBodyTransform::ResetToStart() const {
    std::ranges::for_each(*resetDatas, &ResetData::ResetToStart);
}

void ResetRigidBodyTransform::ResetToLast() const {
    std::ranges::for_each(*resetDatas, &ResetData::ResetToLast);
}

}  // namespace Korvane::Tools::Physics
