// Components that switch the rig of their object between a near and a far set of orbits.
#pragma once

#include "engine/render/rig/orbit_rig.h"

namespace Korvane::Tools::OrbitCamera {

Engine::Orbits ScaledOrbits(Engine::Orbits orbits, float heightScale, float radiusScale);

/// It starts far. Content binds "SetNear", which makes a transition, or "SetNearImmediately".
class OrbitCameraOrbitsZoom : public Engine::Component {
public:
    static void Describe(Engine::Type<OrbitCameraOrbitsZoom>& type);

    bool IsNear() const { return isNear; }
    /// A transition stops at its last whole frame, just short of its goal.
    void SetNear(bool near, bool immediate);
    Engine::OrbitRig& OrbitRig() const { return Owner().Require<Engine::OrbitRig>(); }

    /// Those of the present `IsNear`.
    virtual Engine::Orbits Orbits() const = 0;

    void OnWake() override { SetOrbits(); }

private:
    void SetNearGradually(bool near) { SetNear(near, false); }
    void SetNearImmediately(bool near) { SetNear(near, true); }
    void SetOrbits() { OrbitRig().orbits = Orbits(); }
    Engine::Routine CoOrbitsTrnsition();

    float transitionTime = 1.0f;
    bool isNear = false;
};

/// Has both sets written out.
class OrbitCameraOrbitsLerp final : public OrbitCameraOrbitsZoom {
public:
    static void Describe(Engine::Type<OrbitCameraOrbitsLerp>& type);

    Engine::Orbits Orbits() const override { return IsNear() ? nearOrbits : farOrbits; }

private:
    Engine::Orbits nearOrbits = Engine::standardOrbits;
    Engine::Orbits farOrbits = Engine::standardOrbits;
};

/// Scales the orbits that the rig woke with.
class OrbitCameraOrbitsScale final : public OrbitCameraOrbitsZoom {
public:
    static void Describe(Engine::Type<OrbitCameraOrbitsScale>& type);

    float HeightScale() const { return IsNear() ? nearHeightScale : farHeightScale; }
    float RadiusScale() const { return IsNear() ? nearRadiusScale : farRadiusScale; }
    Engine::Orbits Orbits() const override { return ScaledOrbits(defaultOrbits, HeightScale(), RadiusScale()); }

    void OnWake() override;

private:
    float nearHeightScale = 1.0f;
    float nearRadiusScale = 1.0f;
    float farHeightScale = 2.0f;
    float farRadiusScale = 2.0f;
    Engine::Orbits defaultOrbits;
};

}  // namespace Korvane::Tools::OrbitCamera
