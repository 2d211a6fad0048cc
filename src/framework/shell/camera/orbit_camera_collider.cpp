/*
 * Raises the camera after the rig's body stage when water or an obstacle is above it. The greater
 * of the two lifts becomes a goal, and currentHeightCorrection eases towards it from frame to
 * frame.
 */
#include "framework/shell/camera/orbit_camera_collider.h"

#include "framework/ports.h"

namespace Korvane::Tools::OrbitCamera {

using namespace Engine;

void OrbitCameraCollider::Describe(Type<OrbitCameraCollider>& type) {
    type.Field("layerMask", &OrbitCameraCollider::layerMask)
        .Field("rayLength", &OrbitCameraCollider::rayLength)
        .Field("avoidObstacleDistance", &OrbitCameraCollider::avoidObstacleDistance)
        .Field("avoidObstacleSpeed", &OrbitCameraCollider::avoidObstacleSpeed);
}

void OrbitCameraCollider::AfterStage(RigStage stage, CameraState& state) {
    if (stage != RigStage::Body) {
        return;
    }
    const Vec3 position = state.Position();
    const float obstacleLift = layerMask == LayerMask() ? 0.0f : TakeObstacleLift(position);
    // With no ray or no hit the obstacle counts as 0, so water below the camera gives no lift.
    // Water at 2.0 over a camera at 1.5 gives 0.5, or 0.6 with the default distance.
    float lift = std::max(Vek::Ports::WaterHeight({position.x, position.z}) - position.y, obstacleLift);
    if (lift != 0.0f) {
        lift += avoidObstacleDistance;
    }
    // Also eases the camera back down, since the goal is 0 once nothing is above it.
    currentHeightCorrection = Lerp(currentHeightCorrection, lift, Time::Delta() * avoidObstacleSpeed);
    state.positionCorrection.y += currentHeightCorrection;
}

float OrbitCameraCollider::TakeObstacleLift(const Vec3& position) {
    // Taking the hit out empties the slot before the new cast, so that no hit is used twice.
    const std::optional<RaycastHit> hit = std::exchange(raycastHit[0], std::nullopt);
    raycastCommand[0] = {{position + Axis::up * rayLength, -Axis::up}, rayLength, {layerMask}};
    Physics::RaycastBatch(raycastCommand, raycastHit, 1);
    return hit && hit->collider ? hit->point.y - position.y : 0.0f;
}

}  // namespace Korvane::Tools::OrbitCamera
