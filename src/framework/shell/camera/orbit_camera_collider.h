// Lifts a rig's camera smoothly out of the ground, the water and obstacles.
#pragma once

#include "engine/physics/physics.h"
#include "engine/render/rig/rig_extension.h"

namespace Korvane::Tools::OrbitCamera {

class OrbitCameraCollider : public Engine::RigExtension {
public:
    static void Describe(Engine::Type<OrbitCameraCollider>& type);

    void AfterStage(Engine::RigStage stage, Engine::CameraState& state) override;

private:
    /// Uses the ray of the previous update, and casts the one for the next.
    float TakeObstacleLift(const Engine::Vec3& position);

    Engine::LayerMask layerMask{1};      ///< An empty one means no ray.
    float rayLength = 1.0f;              ///< The ray comes down onto the camera from this far above.
    float avoidObstacleDistance = 0.1f;  ///< Added to any lift.
    float avoidObstacleSpeed = 1.0f;

    std::array<Engine::RaycastCommand, 1> raycastCommand;
    std::array<std::optional<Engine::RaycastHit>, 1> raycastHit;
    float currentHeightCorrection = 0.0f;
};

}  // namespace Korvane::Tools::OrbitCamera
