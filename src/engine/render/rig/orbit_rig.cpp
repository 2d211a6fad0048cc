/*
 * Places a camera on an orbit around a smoothed target. Each update eases input into the two axes,
 * lets the tracker follow, sets the position and then the rotation, and runs the owner's
 * extensions after each of these last two. Enabled rigs share a list for the run, in the order of
 * enabling, and its last entry is the live one.
 */
#include "engine/render/rig/orbit_rig.h"

namespace Engine {
namespace {

struct RigList {
    std::vector<Ref<OrbitRig>> enabled;
    Ref<RigInputProvider> inputProvider;
};

/// The parabola through three values at 0, 0.5 and 1.
float Through(float bottom, float middle, float top, float t) {
    // The three weights sum to 1. For heights 0.4, 2.5 and 4.5, t = 0.25 weighs them 0.375, 0.75
    // and -0.125, which gives 1.4625.
    return bottom * (1.0f - t) * (1.0f - 2.0f * t) + middle * 4.0f * t * (1.0f - t) + top * t * (2.0f * t - 1.0f);
}

}  // namespace

Ref<RigInputProvider>& CurrentRigInputProvider() {
    return PerRun<RigList>().inputProvider;
}

void RigAxis::Describe(Type<RigAxis>& type) {
    type.Field("value", &RigAxis::value)
        .Field("inputName", &RigAxis::inputName)
        .Field("gain", &RigAxis::gain)
        .Field("easeTime", &RigAxis::easeTime);
}

void RigAxis::SetValue(float newValue) {
    value = newValue;
    pending = 0.0f;
}

void RigAxis::Update(float deltaTime) {
    if (const Ref<RigInputProvider>& provider = CurrentRigInputProvider(); provider && !inputName.empty()) {
        pending += provider->RigInput(inputName) * gain;
    }
    // The exponential makes easing independent of the frame rate: two frames of 0.01 s leave as
    // much pending as one of 0.02 s. With an easeTime of 0.07, about 63 percent is taken in after
    // 0.07 s.
    const float step = easeTime > 0.0f ? pending * (1.0f - std::exp(-deltaTime / easeTime)) : pending;
    value += step;
    pending -= step;
}

void OrbitRig::Describe(Type<OrbitRig>& type) {
    type.Field("target", &OrbitRig::target)
        .Field("orbits", &OrbitRig::orbits)
        .Field("xAxis", &OrbitRig::xAxis)
        .Field("yAxis", &OrbitRig::yAxis)
        .Field("fieldOfView", &OrbitRig::fieldOfView)
        .Field("aimOffset", &OrbitRig::aimOffset)
        .Field("tracking", &OrbitRig::tracker);
}

OrbitRig* OrbitRig::Live() {
    const std::vector<Ref<OrbitRig>>& enabled = PerRun<RigList>().enabled;
    return enabled.empty() ? nullptr : enabled.back().Get();
}

void OrbitRig::OnEnable() {
    tracker.Reset();
    PerRun<RigList>().enabled.emplace_back(this);
}

void OrbitRig::OnDisable() {
    // If this was the live rig, the one enabled before it becomes live again.
    std::erase(PerRun<RigList>().enabled, this);
}

const CameraState& OrbitRig::Update(float targetTime) {
    ReadInput();
    tracker.Follow(Target() ? *Target() : Owner(), targetTime);

    const Orbit orbit = CurrentOrbit();
    const Quat facing = tracker.Frame() * AngleAxis(xAxis.value, Axis::up);
    state = {.rawPosition = tracker.Center() + facing * Vec3(0.0f, orbit.height, -orbit.radius),
             .lookAt = tracker.Center() + facing * aimOffset,
             .fieldOfView = fieldOfView};
    RunExtensions(RigStage::Body);

    state.rotation = LookRotation(state.lookAt - state.Position());
    RunExtensions(RigStage::Aim);
    return state;
}

void OrbitRig::ReadInput() {
    xAxis.Update(Time::UnscaledDelta());
    if (std::abs(xAxis.value) > 180.0f) {
        // Written directly, since SetValue would drop the pending input and halt the easing at the
        // seam: 190 becomes -170 and the turn goes on.
        xAxis.value = DeltaAngle(0.0f, xAxis.value);
    }
    yAxis.Update(Time::UnscaledDelta());
    if (yAxis.value != Clamp01(yAxis.value)) {
        // SetValue is wanted here for dropping what is pending, so that pushing past an end stores
        // up nothing to work against a move back.
        yAxis.SetValue(Clamp01(yAxis.value));
    }
}

Orbit OrbitRig::CurrentOrbit() const {
    // The array runs from top to bottom but yAxis from bottom to top, hence the reversed arguments
    // below.
    const auto& [top, middle, bottom] = orbits;
    return {Through(bottom.height, middle.height, top.height, yAxis.value),
            Through(bottom.radius, middle.radius, top.radius, yAxis.value)};
}

void OrbitRig::RunExtensions(RigStage stage) {
    // By index, since an extension may add another.
    for (size_t index = 0; index < Owner().Components().size(); ++index) {
        auto* extension = dynamic_cast<RigExtension*>(Owner().Components()[index].get());
        if (extension && extension->IsActiveAndEnabled()) {
            Guarded(extension, [&] { extension->AfterStage(stage, state); });
        }
    }
}

}  // namespace Engine
