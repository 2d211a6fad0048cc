// A camera position that circles a moving target. A `CameraBrain` shows the rig that was enabled last.
#pragma once

#include <array>

#include "engine/render/rig/rig_extension.h"
#include "engine/render/rig/target_tracker.h"

namespace Engine {

/// A circle about the target, in metres.
struct Orbit {
    static void Describe(Type<Orbit>& type) { type.Field("height", &Orbit::height).Field("radius", &Orbit::radius); }
    bool operator==(const Orbit&) const = default;

    float height = 0.0f;
    float radius = 0.0f;
};

/// Top, middle and bottom.
using Orbits = std::array<Orbit, 3>;
constexpr Orbits standardOrbits{{{4.5f, 1.75f}, {2.5f, 3.0f}, {0.4f, 1.3f}}};

/// Answers the live rig's questions about its named inputs: how far each has moved since it was last asked.
class RigInputProvider {
public:
    virtual ~RigInputProvider() = default;
    virtual float RigInput(std::string_view name) = 0;
};

/// There is one for all rigs. It is asked once for each axis in each update.
Ref<RigInputProvider>& CurrentRigInputProvider();

/// One of the two values that the player steers.
class RigAxis {
public:
    static void Describe(Type<RigAxis>& type);

    RigAxis(float value, float gain) : gain(gain), value(value) {}

    float Value() const { return value; }
    /// Also drops the input that is still being eased in.
    void SetValue(float newValue);

    std::string inputName;
    float gain;              ///< Change of the value for one unit of input.
    float easeTime = 0.07f;  ///< Seconds over which input takes effect.

private:
    friend class OrbitRig;

    void Update(float deltaTime);

    float value;
    float pending = 0.0f;
};

class OrbitRig : public Component {
public:
    static void Describe(Type<OrbitRig>& type);

    /// Of the enabled rigs, the one that was enabled last; null if there is none.
    static OrbitRig* Live();

    /// What it follows and looks at: the parent of its object, unless content names another.
    Object* Target() const { return target ? target.Get() : Owner().Parent(); }
    void SetTarget(Object* object) { target = object; }
    /// The target was teleported by `delta`: the view goes with it, and takes its new heading, without a sweep.
    void OnTargetWarped(const Vec3& delta) { tracker.Warp(delta); }

    /// Reads the input and works out where the camera is. `targetTime` is for how long the target has moved.
    const CameraState& Update(float targetTime);
    /// The result of the last update.
    const CameraState& State() const { return state; }

    void OnEnable() override;
    void OnDisable() override;

    Orbits orbits = standardOrbits;
    /// Degrees about the target, in -180..180: 0 is behind it and 90 on its left.
    RigAxis xAxis{0.0f, 1.0f};
    /// 0 on the bottom orbit, 0.5 on the middle one and 1 on the top one.
    RigAxis yAxis{0.5f, 0.01f};
    float fieldOfView = 40.0f;  ///< Vertical, in degrees.

private:
    void ReadInput();
    Orbit CurrentOrbit() const;
    void RunExtensions(RigStage stage);

    Ref<Object> target;
    Vec3 aimOffset;  ///< From the centre of the orbits to the point looked at, as the camera faces: right, up, ahead.
    TargetTracker tracker;
    CameraState state;
};

}  // namespace Engine
