// Refusals of numbers that would wreck the simulation. Each returns the value that it was given.
#pragma once

#include "engine/core/error.h"
#include "engine/math/math.h"

namespace Engine::Dynamics {

inline float RequirePositive(float value, std::string_view what) {
    if (!(value > 0.0f) || std::isinf(value)) {
        throw DataError("{} must be finite and above zero, not {}", what, value);
    }
    return value;
}

inline const Vec3& RequirePositive(const Vec3& value, std::string_view what) {
    for (int axis = 0; axis < 3; ++axis) {
        RequirePositive(value[axis], what);
    }
    return value;
}

/// Infinity is allowed.
inline float RequireNotNegative(float value, std::string_view what) {
    if (!(value >= 0.0f)) {
        throw DataError("{} must be zero or more, not {}", what, value);
    }
    return value;
}

inline const Vec3& RequireFinite(const Vec3& value, std::string_view what) {
    if (!IsFinite(value)) {
        throw DataError("{} must be finite, not ({}, {}, {})", what, value.x, value.y, value.z);
    }
    return value;
}

}  // namespace Engine::Dynamics
