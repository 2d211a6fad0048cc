// A calm stand-in for a target that bounces, pitches and rolls.
#pragma once

#include "engine/scene/prelude.h"

namespace Engine {

/// Follows on critically damped springs, and never rolls. Its times are in seconds, and 0 follows rigidly.
class TargetTracker {
public:
    static void Describe(Type<TargetTracker>& type);

    void Follow(const Object& target, float deltaTime);
    /// The next `Follow` lands on the target.
    void Reset() { isTracking = false; }
    /// Moves along with a teleport; the next `Follow` lands on the target's new heading and slope.
    void Warp(const Vec3& delta);

    const Vec3& Center() const { return center; }
    /// The target's heading, tilted by part of its slope.
    Quat Frame() const { return FromEuler({pitch * slopeShare, heading, 0.0f}); }

private:
    void FollowPosition(const Vec3& position, float deltaTime);
    void FollowRotation(const Quat& rotation, float deltaTime);

    Vec3 pivot;  ///< The point followed, in the target's space.
    float horizontalTime = 0.15f;
    float verticalTime = 0.4f;
    float headingTime = 0.6f;
    float slopeTime = 1.2f;
    float slopeShare = 0.5f;  ///< So that the player sees up a climb and down a descent.
    float maxLag = 6.0f;      ///< Metres.

    bool isTracking = false;
    bool isTurning = false;
    Vec3 lastPosition;
    Vec3 center;
    Vec3 velocity;
    float heading = 0.0f;
    float headingSpeed = 0.0f;
    float pitch = 0.0f;
    float pitchSpeed = 0.0f;
};

}  // namespace Engine
