/*
 * Implements the scalar, vector and rotation helpers on top of GLM. They keep no state between
 * calls; the velocity of `SmoothDamp` belongs to its caller. Many rest on `Normalized` giving an
 * exact zero vector for a length too short to have a direction, and compare with `Vec3()` to
 * choose a fallback. Angles become radians only around the trigonometric calls.
 */
#include "engine/math/math.h"

#include <algorithm>

namespace Engine {
namespace {

/// Reads an angle back in 0..360, without turning a rounding error below 0 into almost a whole turn.
float PositiveDegrees(double radians) {
    const double degrees = glm::degrees(radians);
    // -90 becomes 270, while -0.00001 becomes 0 and not 359.99999.
    return static_cast<float>(degrees < -1e-4 ? degrees + 360.0 : std::max(degrees, 0.0));
}

Vec3 AnyPerpendicular(const Vec3& direction) {
    // The helper axis must not be nearly parallel to `direction`, or too little would be left
    // after the projection. For a unit vector with x below 0.9 at least 0.43 of it remains.
    return Normalized(ProjectOnPlane(std::abs(direction.x) < 0.9f ? Axis::right : Axis::forward, direction));
}

}  // namespace

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value. The tiny floor makes 0 equal to 0, which the
    // strict comparison would otherwise deny.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), smallestFloat * 8.0f);
}

float Repeat(float value, float length) {
    // `floor` rounds down for negative values too: -30 with a length of 360 gives 330. The clamp
    // catches results that rounding pushes out of the range.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length) {
    // With a length of 3, a value of 5 is 2 past the turning point and gives 1.
    return length - std::abs(Repeat(value, 2.0f * length) - length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340 and becomes -20.
    const float turn = Repeat(to - from, 360.0f);
    return turn > 180.0f ? turn - 360.0f : turn;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    const float frequency = 2.0f / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-frequency * deltaTime);
    const float offset = from - to;
    // The exact solution of the spring's motion, so two half steps end where one whole step does,
    // but for rounding. `drift` needs the old velocity and must be computed before it is
    // overwritten.
    const float drift = (velocity + frequency * offset) * deltaTime;
    velocity = (velocity - frequency * drift) * decay;
    return to + (offset + drift) * decay;
}

bool IsFinite(const Vec3& vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

Vec3 Project(const Vec3& vector, const Vec3& direction) {
    const float lengthSquared = LengthSquared(direction);
    return lengthSquared > 0.0f ? direction * (glm::dot(vector, direction) / lengthSquared) : Vec3();
}

Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& normal) {
    return vector - Project(vector, normal);
}

float Angle(const Vec3& from, const Vec3& to) {
    if (LengthSquared(from) * LengthSquared(to) < 1e-30f) {
        return 0.0f;
    }
    // Both arguments scale with the two lengths, so nothing has to be normalized. Unlike an arc
    // cosine this stays precise near 0 and 180.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * radToDeg;
}

float Angle(const Vec2& from, const Vec2& to) {
    return Angle(Vec3(from, 0.0f), Vec3(to, 0.0f));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

float SignedAngle(const Vec2& from, const Vec2& to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Quat FromEuler(const Vec3& degrees) {
    return AngleAxis(degrees.y, Axis::up) * AngleAxis(degrees.x, Axis::right) * AngleAxis(degrees.z, Axis::forward);
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3& forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = PositiveDegrees(std::atan2(-forward.y, level));
    if (level < 1e-5) {  // Straight up or down, where yaw and roll are the same turn.
        // Yaw takes the whole turn here and roll is set to 0.
        return {pitch, PositiveDegrees(std::atan2(-axes[0].z, axes[0].x)), 0.0f};
    }
    return {pitch, PositiveDegrees(std::atan2(forward.x, forward.z)),
            PositiveDegrees(std::atan2(axes[0].y, axes[1].y))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 direction = Normalized(axis);
    return direction == Vec3() ? Quat() : glm::angleAxis(degrees * degToRad, direction);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3()) {
        return {};
    }
    Vec3 x = Normalized(glm::cross(Normalized(up), z));
    // `up` is zero or parallel to `forward`, so any sideways direction will do.
    if (x == Vec3()) {
        x = AnyPerpendicular(z);
    }
    return glm::normalize(glm::quat_cast(Mat3(x, glm::cross(z, x), z)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 start = Normalized(from);
    const Vec3 axis = Normalized(glm::cross(start, Normalized(to)));
    // Without a usable axis the vectors are parallel, opposite or too short. For opposite ones any
    // perpendicular axis gives a valid half turn.
    return AngleAxis(Angle(from, to), axis == Vec3() ? AnyPerpendicular(start) : axis);
}

float Angle(const Quat& from, const Quat& to) {
    const Quat turn = glm::conjugate(from) * to;
    // A quaternion and its negative are the same rotation. Taking the absolute w treats them alike
    // and keeps the angle within 0..180.
    return 2.0f * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * radToDeg;
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    // Negating `to` leaves its rotation unchanged but puts it on the near side, so the blend takes
    // the short way.
    const Quat near = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - Clamp01(t)) + near * Clamp01(t));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With an angle of 90 and a limit of 30 this goes a third of the way. Equal rotations return
    // early, so a limit of 0 does not divide by 0.
    return angle <= maxDegrees ? to : Slerp(from, to, maxDegrees / angle);
}

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // Scaling the columns equals multiplying by a scale matrix on the right. `rotation` must have
    // unit length, or the axes would be distorted.
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0.0f), Vec4(axes[1] * scale.y, 0.0f), Vec4(axes[2] * scale.z, 0.0f),
            Vec4(position, 1.0f)};
}

}  // namespace Engine
