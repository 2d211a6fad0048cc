// What the entity of a truck, a trailer or another large body carries. The trucks' systems write these.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/shapes.h"

namespace Korvane::DynamicBody {

struct LocalBounds {
    Engine::Bounds aabb;  ///< In the space of the body's object.
};

struct WorldBounds {
    Engine::Bounds aabb;  ///< Rewritten in every frame.
};

struct LocalToWorld {
    Engine::Mat4 Value;  ///< The object's world rotation and position, without its scale.
};

struct BoundState {
    enum class State : std::uint8_t { None, Inactive, Kinematic, Active, Moving };

    /// Such a body keeps the blocks under it active, and can touch plants.
    bool IsPresent() const { return state >= State::Kinematic; }

    State prevState = State::None;
    State state = State::None;
    float speedSqr = 0.0f;  ///< Smoothed; m²/s².
};

/// While an entity has this tag, its state and its objects are left alone.
struct BoundStateDisable {};

struct BoundPlantExtent {
    Engine::Vec3 extent;  ///< Metres by which the body's box grows when plants look for it.
};

/// How the state of a body follows from its distance and speed.
struct BoundStateParameters {
    float minKinematicStateDistanceSqr = 0.0f;  ///< Beyond this a body is `Kinematic`,
    float maxActiveStateDistanceSqr = 0.0f;     ///< and beyond this `Inactive`.
    float minMovingStateSpeedSqr = 0.0f;
    float timeToIgnoreMovingState = 0.0f;  ///< Seconds after loading, in which bodies settle.
    float stateSpeedLerpCoef = 0.0f;       ///< For each frame.
    Engine::Vec3 plantExtentActiveState;
    Engine::Vec3 plantExtentMovingState;
    std::function<Engine::Vec3()> activePosition;  ///< What the distances are measured from.
};

}  // namespace Korvane::DynamicBody
