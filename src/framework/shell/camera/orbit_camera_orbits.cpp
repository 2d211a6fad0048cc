/*
 * Switches a rig between two sets of orbits, either at once or over a transition. The base class
 * keeps the near or far state and does the writing, while its subclasses supply the orbits for
 * that state through Orbits, from written-out sets or by scaling.
 */
#include "framework/shell/camera/orbit_camera_orbits.h"

namespace Korvane::Tools::OrbitCamera {

using namespace Engine;

// Works on its own copy, so the caller's default orbits stay unscaled and can be used again.
Orbits ScaledOrbits(Orbits orbits, float heightScale, float radiusScale) {
    for (Orbit& orbit : orbits) {
        orbit = {orbit.height * heightScale, orbit.radius * radiusScale};
    }
    return orbits;
}

void OrbitCameraOrbitsZoom::Describe(Type<OrbitCameraOrbitsZoom>& type) {
    type.Field("transitionTime", &OrbitCameraOrbitsZoom::transitionTime)
        .Method("SetNear", &OrbitCameraOrbitsZoom::SetNearGradually)
        .Method("SetNearImmediately", &OrbitCameraOrbitsZoom::SetNearImmediately);
}

void OrbitCameraOrbitsZoom::SetNear(bool near, bool immediate) {
    // Repeating the present state does not restart a transition that is under way.
    if (isNear == near) {
        return;
    }
    // An older transition would otherwise go on writing to the same orbits as the new one.
    StopAllRoutines();
    isNear = near;
    if (!IsAwake()) {
        return;  // The wake-up reads the rig's own orbits first, and then sets these.
    }
    if (immediate) {
        SetOrbits();
    } else {
        StartRoutine(CoOrbitsTrnsition());
    }
}

Routine OrbitCameraOrbitsZoom::CoOrbitsTrnsition() {
    // Starts from wherever the rig is now, so a switch back in mid-transition does not jump. The
    // type is written with its namespace because the plain name means the method here.
    const Engine::Orbits start = OrbitRig().orbits;
    const Engine::Orbits target = Orbits();
    // With 1 second and frames of 0.3, the shares are 0, 0.3, 0.6 and 0.9.
    for (float time = 0.0f; time <= transitionTime;) {
        const float share = time / transitionTime;
        for (size_t index = 0; index < start.size(); ++index) {
            OrbitRig().orbits[index] = {Lerp(start[index].height, target[index].height, share),
                                        Lerp(start[index].radius, target[index].radius, share)};
        }
        time += Time::Delta();
        co_await NextFrame();
    }
}

void OrbitCameraOrbitsLerp::Describe(Type<OrbitCameraOrbitsLerp>& type) {
    type.Base<OrbitCameraOrbitsZoom>()
        .Field("nearOrbits", &OrbitCameraOrbitsLerp::nearOrbits)
        .Field("farOrbits", &OrbitCameraOrbitsLerp::farOrbits);
}

void OrbitCameraOrbitsScale::Describe(Type<OrbitCameraOrbitsScale>& type) {
    type.Base<OrbitCameraOrbitsZoom>()
        .Field("nearHeightScale", &OrbitCameraOrbitsScale::nearHeightScale)
        .Field("nearRadiusScale", &OrbitCameraOrbitsScale::nearRadiusScale)
        .Field("farHeightScale", &OrbitCameraOrbitsScale::farHeightScale)
        .Field("farRadiusScale", &OrbitCameraOrbitsScale::farRadiusScale);
}

void OrbitCameraOrbitsScale::OnWake() {
    // Must come before the base wake-up, which overwrites the rig's orbits with scaled copies of
    // these.
    defaultOrbits = OrbitRig().orbits;
    OrbitCameraOrbitsZoom::OnWake();
}

}  // namespace Korvane::Tools::OrbitCamera
