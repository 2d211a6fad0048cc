// What a camera rig works out, and the components that may correct it on the way.
#pragma once

#include "engine/scene/prelude.h"

namespace Engine {

/// Starts afresh in each update.
struct CameraState {
    Vec3 Position() const { return rawPosition + positionCorrection; }

    Vec3 rawPosition;
    Vec3 positionCorrection;  ///< For extensions to add to.
    Vec3 lookAt;
    Quat rotation;  ///< Known after `RigStage::Aim`.
    float fieldOfView = 40.0f;
};

enum class RigStage {
    Body,  ///< The camera has been placed. A correction made now is aimed from.
    Aim,   ///< It has been turned to its target.
};

/// Works on the rig of its own object for as long as it is enabled, in the order of the components.
class RigExtension : public Component {
public:
    virtual void AfterStage(RigStage stage, CameraState& state) = 0;
};

/// Shifts the aimed camera without turning it.
class CameraOffset : public RigExtension {
public:
    static void Describe(Type<CameraOffset>& type) { type.Field("offset", &CameraOffset::offset); }

    void AfterStage(RigStage stage, CameraState& state) override {
        if (stage == RigStage::Aim) {
            state.positionCorrection += state.rotation * offset;
        }
    }

    Vec3 offset;  ///< In the camera's own space.
};

}  // namespace Engine
