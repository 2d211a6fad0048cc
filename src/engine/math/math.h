// Numbers, vectors and rotations. Space is left-handed: x right, y up, z forward. Angles are degrees unless a name
// says otherwise. GLM's own functions (dot, cross, length, distance, inverse...) work on these types.
#pragma once

#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// Vectors start as zero; quaternions and matrices as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Int3 = glm::ivec3;
using Int4 = glm::ivec4;
using Quat = glm::quat;  ///< Constructed as (w, x, y, z).
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

constexpr float pi = 3.14159265358979f;
constexpr float degToRad = pi / 180.0f;
constexpr float radToDeg = 180.0f / pi;
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float largestFloat = std::numeric_limits<float>::max();
constexpr float lowestFloat = std::numeric_limits<float>::lowest();
/// 2^-149. As a delay it means "at the next frame in which game time moves".
constexpr float smallestFloat = std::numeric_limits<float>::denorm_min();

namespace Axis {
inline const Vec3 right{1.0f, 0.0f, 0.0f};
inline const Vec3 up{0.0f, 1.0f, 0.0f};
inline const Vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace Axis

/// Unlike `std::clamp` this accepts crossed bounds: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// The sign of 0 is +1.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

constexpr float Square(float value) {
    return value * value;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// Clamps `t` to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the bounds, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// 0 up to `from`, 1 from `to`, and an S-curve between.
constexpr float SmoothStep(float from, float to, float value) {
    const float t = InverseLerp(from, to, value);
    return t * t * (3.0f - 2.0f * t);
}

/// Equal but for rounding.
bool Approximately(float a, float b);
/// Wraps `value` into 0..length.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowards(float from, float to, float maxStep);
/// Follows `to` like a critically damped spring that takes about `smoothTime`; `velocity` is its state.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);

template <glm::length_t N>
float LengthSquared(const glm::vec<N, float>& vector) {
    return glm::dot(vector, vector);
}

/// A vector too short to have a direction gives zero.
template <glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : glm::vec<N, float>(0.0f);
}

template <glm::length_t N>
glm::vec<N, float> ClampLength(const glm::vec<N, float>& vector, float maxLength) {
    return LengthSquared(vector) > maxLength * maxLength ? Normalized(vector) * maxLength : vector;
}

template <glm::length_t N>
glm::vec<N, float> MoveTowards(const glm::vec<N, float>& from, const glm::vec<N, float>& to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0.0f ? to : from + (to - from) / distance * maxStep;
}

bool IsFinite(const Vec3& vector);
Vec3 Project(const Vec3& vector, const Vec3& direction);
Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& normal);

/// 0..180; the angle to a zero vector is 0.
float Angle(const Vec3& from, const Vec3& to);
float Angle(const Vec2& from, const Vec2& to);
/// Positive when the turn has the sense of `AngleAxis` about `axis` (about up: to the right).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
/// Positive when the turn is anticlockwise.
float SignedAngle(const Vec2& from, const Vec2& to);

/// Turns about z, then x, then y.
Quat FromEuler(const Vec3& degrees);
/// Each angle in 0..360.
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
/// Points z along `forward` and y as near to `up` as it can be. A zero `forward` gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = Axis::up);
Quat FromToRotation(const Vec3& from, const Vec3& to);
float Angle(const Quat& from, const Quat& to);
/// These take the short way round and clamp `t`.
Quat Lerp(const Quat& from, const Quat& to, float t);
Quat Slerp(const Quat& from, const Quat& to, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

/// Scales, then rotates, then translates.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3(1.0f));

inline Vec3 TransformPoint(const Mat4& matrix, const Vec3& point) {
    return Vec3(matrix * Vec4(point, 1.0f));
}

inline Vec3 TransformVector(const Mat4& matrix, const Vec3& vector) {
    return Vec3(matrix * Vec4(vector, 0.0f));
}

}  // namespace Engine
