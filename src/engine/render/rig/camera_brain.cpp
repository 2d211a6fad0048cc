/*
 * Once in each Cameras phase, asks the live rig for its state and writes the pose to the owner and
 * the field of view to a Camera beside it. When the live rig changes, the gap between the last
 * view and the new rig's is stored and added back in shrinking shares.
 */
#include "engine/render/rig/camera_brain.h"

#include "engine/render/scene/camera.h"
#include "engine/scene/loop.h"

namespace Engine {
namespace {

/// The point that the camera really faces, which an extension may have shifted off the target.
Vec3 Faced(const CameraState& state) {
    // Lays the look-at distance along the real view direction: a camera at the origin that faces
    // z, with lookAt at (3, 0, 4), gives (0, 0, 5).
    return state.Position() + state.rotation * Axis::forward * glm::distance(state.Position(), state.lookAt);
}

}  // namespace

void CameraBrain::Describe(Type<CameraBrain>& type) {
    type.Field("updateMode", &CameraBrain::updateMode)
        .Field("blendTime", &CameraBrain::blendTime)
        .Field("maxBlendDistance", &CameraBrain::maxBlendDistance);
}

void CameraBrain::OnEnable() {
    // Counts from now, or the steps that ran while this was disabled would reach the rig as one
    // long move.
    lastStepCount = PerRun<Clock>().stepCount;
    Loop::At(Phase::Cameras).Add(this, &CameraBrain::Update);
}

void CameraBrain::OnDisable() {
    Loop::At(Phase::Cameras).Remove(this, &CameraBrain::Update);
    shown = nullptr;
    view.reset();
    blendLeft = 0.0f;
}

void CameraBrain::Update() {
    // Taken before the early returns, so that frames without a rig use up their steps too.
    const float targetTime = TakeTargetTime();
    OrbitRig* rig = OrbitRig::Live();
    if (!rig) {
        view.reset();
        return;
    }
    const CameraState& wanted = rig->Update(targetTime);
    // The last pose stays, and so does shown, so a change of rig is still noticed at the next
    // finite position.
    if (!IsFinite(wanted.Position())) {
        return;
    }
    if (std::exchange(shown, rig) != rig) {
        BeginBlend(wanted);
    }
    view = IsBlending() ? Blended(wanted) : wanted;
    Owner().SetPose(view->Position(), view->rotation);
    if (Camera* camera = Owner().Get<Camera>()) {
        camera->fieldOfView = view->fieldOfView;
    }
}

float CameraBrain::TakeTargetTime() {
    const long long stepCount = PerRun<Clock>().stepCount;
    // A frame in which two physics steps ran yields 2 * Time::step, and one without a step yields
    // 0.
    const auto steps = static_cast<float>(stepCount - std::exchange(lastStepCount, stepCount));
    return updateMode == UpdateMode::Steps ? steps * Time::step : Time::Delta();
}

void CameraBrain::BeginBlend(const CameraState& wanted) {
    const bool isNear = view && glm::distance(view->Position(), wanted.Position()) <= maxBlendDistance;
    blendLeft = isNear ? blendTime : 0.0f;
    if (isNear) {
        difference = {view->Position() - wanted.Position(), Faced(*view) - Faced(wanted),
                      view->fieldOfView - wanted.fieldOfView};
    }
}

CameraState CameraBrain::Blended(const CameraState& wanted) {
    blendLeft -= Time::UnscaledDelta();
    const float share = SmoothStep(0.0f, blendTime, blendLeft);
    const Vec3 position = wanted.Position() + difference.position * share;
    const Vec3 lookAt = Faced(wanted) + difference.lookAt * share;
    return {.rawPosition = position,
            .lookAt = lookAt,
            .rotation = LookRotation(lookAt - position),
            .fieldOfView = wanted.fieldOfView + difference.fieldOfView * share};
}

}  // namespace Engine
