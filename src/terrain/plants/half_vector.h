// IEEE binary16 numbers, in which the poses of plants are kept.
#pragma once

#include <cstdint>

#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

/// Unlike `Tools::Half` it rounds to the nearest value, halves away from zero, and has infinities and NaN.
struct HalfFloat {
    HalfFloat() = default;
    HalfFloat(float value);
    float Value() const;

    std::uint16_t bits = 0;
};

struct HalfVec3 {
    HalfVec3() = default;
    HalfVec3(const Vec3& value) : x(value.x), y(value.y), z(value.z) {}
    Vec3 Value() const { return {x.Value(), y.Value(), z.Value()}; }

    HalfFloat x, y, z;
};

struct HalfQuat {
    HalfQuat() = default;
    HalfQuat(const Quat& value) : x(value.x), y(value.y), z(value.z), w(value.w) {}
    /// Of unit length only to half precision.
    Quat Value() const { return {w.Value(), x.Value(), y.Value(), z.Value()}; }

    HalfFloat x, y, z, w;
};

}  // namespace Korvane::GameTerrain
