// Moves the camera of its object as the live orbit rig says, and glides from one rig to the next.
#pragma once

#include "engine/render/rig/orbit_rig.h"

namespace Engine {

/// Disabling and enabling it makes the next change of rig a cut. With no rig it leaves the camera alone.
class CameraBrain : public Component {
public:
    /// The clock on which the rig's target is taken to move. The camera itself is placed once in each frame.
    enum class UpdateMode {
        Steps,  ///< That of the physics steps, so that a body does not shake in a frame with one step more or less.
        Late,   ///< That of the frames, for a target that is moved by their work.
    };

    static void Describe(Type<CameraBrain>& type);

    /// The rig that it showed last.
    OrbitRig* ShownRig() const { return shown.Get(); }
    bool IsBlending() const { return blendLeft > 0.0f; }

    void OnEnable() override;
    void OnDisable() override;

    UpdateMode updateMode = UpdateMode::Steps;

private:
    /// How the view differed from the new rig's when the blend began. Being relative, it moves with the target.
    struct Difference {
        Vec3 position;
        Vec3 lookAt;
        float fieldOfView = 0.0f;
    };

    void Update();
    float TakeTargetTime();
    void BeginBlend(const CameraState& wanted);
    CameraState Blended(const CameraState& wanted);

    float blendTime = 0.8f;
    float maxBlendDistance = 40.0f;  ///< Metres. A rig that is further away is cut to.

    Ref<OrbitRig> shown;
    std::optional<CameraState> view;
    Difference difference;
    float blendLeft = 0.0f;
    long long lastStepCount = 0;
};

}  // namespace Engine
