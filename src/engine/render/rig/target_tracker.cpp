/*
 * Smooths a target's position, heading and pitch. Follow moves the center towards the pivot in
 * small steps, then damps the angles once over the whole time. Two flags tell whether the earlier
 * position and the earlier angles still count; while one is cleared, the next Follow takes over
 * the target's values without damping.
 */
#include "engine/render/rig/target_tracker.h"

namespace Engine {
namespace {

constexpr float maxPitch = 35.0f;
/// A target whose nose points more steeply than this sine has no heading worth following.
constexpr float steepestNose = 0.95f;

float Damp(float from, float to, float& speed, float time, float deltaTime) {
    return time > 0.0f ? SmoothDamp(from, to, speed, time, deltaTime) : to;
}

}  // namespace

void TargetTracker::Describe(Type<TargetTracker>& type) {
    type.Field("pivot", &TargetTracker::pivot)
        .Field("horizontalTime", &TargetTracker::horizontalTime)
        .Field("verticalTime", &TargetTracker::verticalTime)
        .Field("headingTime", &TargetTracker::headingTime)
        .Field("slopeTime", &TargetTracker::slopeTime)
        .Field("slopeShare", &TargetTracker::slopeShare)
        .Field("maxLag", &TargetTracker::maxLag);
}

void TargetTracker::Follow(const Object& target, float deltaTime) {
    const Vec3 position = target.TransformPoint(pivot);
    // A broken position leaves the whole tracker as it was, so no NaN gets into the springs.
    if (!IsFinite(position)) {
        return;
    }
    if (!std::exchange(isTracking, true)) {
        center = lastPosition = position;
        velocity = {};
        isTurning = false;
    }
    // The same path in steps of one length gives the same lag, however they are grouped into frames.
    const int steps = std::max(1, static_cast<int>(std::lround(deltaTime / Time::step)));
    for (int step = 1; step <= steps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        FollowPosition(Lerp(lastPosition, position, share), deltaTime / static_cast<float>(steps));
    }
    lastPosition = position;
    FollowRotation(target.Rotation(), deltaTime);
}

void TargetTracker::Warp(const Vec3& delta) {
    center += delta;
    lastPosition += delta;
    // Only the angles start anew; velocity is kept, so the center goes on trailing as it did
    // before the jump.
    isTurning = false;
}

void TargetTracker::FollowPosition(const Vec3& position, float deltaTime) {
    const Vec3 times(horizontalTime, verticalTime, horizontalTime);
    for (int axis = 0; axis < 3; ++axis) {
        center[axis] = Damp(center[axis], position[axis], velocity[axis], times[axis], deltaTime);
    }
    // Applied after damping: a center left 10 m behind is pulled up to 6 m with the standard
    // maxLag.
    center = position + ClampLength(center - position, maxLag);
}

void TargetTracker::FollowRotation(const Quat& rotation, float deltaTime) {
    const Vec3 nose = rotation * Axis::forward;
    const float wantedHeading = std::abs(nose.y) < steepestNose ? std::atan2(nose.x, nose.z) * radToDeg : heading;
    // A raised nose gives a negative pitch: nose.y = 0.5 is -30 degrees. The inner clamp keeps a
    // rounding error above 1 from turning asin into NaN.
    const float wantedPitch = Clamp(-std::asin(Clamp(nose.y, -1.0f, 1.0f)) * radToDeg, -maxPitch, maxPitch);
    if (!std::exchange(isTurning, true)) {
        heading = wantedHeading;
        pitch = wantedPitch;
        headingSpeed = pitchSpeed = 0.0f;
    }
    // First restates the old heading within half a turn of the wanted one: from 170 to -170 it
    // starts at -190 and turns by 20 degrees, not 340.
    heading =
        Damp(wantedHeading + DeltaAngle(wantedHeading, heading), wantedHeading, headingSpeed, headingTime, deltaTime);
    pitch = Damp(pitch, wantedPitch, pitchSpeed, slopeTime, deltaTime);
}

}  // namespace Engine
