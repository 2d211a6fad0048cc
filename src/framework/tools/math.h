// Bilinear sampling of texel maps, and easing.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace Korvane::Tools::Math {

/// Finds the texel centres around `uv`: blend `baseIndex` and the texels after it by `delta`.
/// The map has at least 2 texels along each axis.
inline void CalculateBiFilterCoords(const Engine::Vec2& uv, const Engine::Int2& mapSize, Engine::Int2& baseIndex,
                                    Engine::Vec2& delta) {
    for (int axis = 0; axis < 2; ++axis) {
        const auto size = static_cast<float>(mapSize[axis]);
        const float scaled = uv[axis] * size;
        const float position = scaled < size ? (scaled > 0.0f ? scaled : 0.0f) : size;  // NaN counts as `size`.
        int base = static_cast<int>(position);
        float pastCentre = position - (static_cast<float>(base) + 0.5f);
        if (pastCentre < 0.0f && base > 0) {
            --base;
            pastCentre += 1.0f;
        } else if (pastCentre < 0.0f) {
            pastCentre = 0.0f;
        }
        if (base >= mapSize[axis] - 1) {
            base = mapSize[axis] - 2;
            pastCentre = 1.0f;
        }
        baseIndex[axis] = base;
        delta[axis] = pastCentre;
    }
}

/// `s10` lies one texel along x from `s00`, and `s01` one along y.
constexpr float BiFilter(float du, float dv, float s00, float s10, float s01, float s11) {
    return (1.0f - du) * (1.0f - dv) * s00 + du * (1.0f - dv) * s10 + (1.0f - du) * dv * s01 + du * dv * s11;
}

constexpr float ByteToFloat(std::uint8_t value) {
    return value / 255.0f;
}

/// The cubic ease. It does not clamp `t`.
constexpr float Herp01(float t) {
    return 3.0f * t * t - 2.0f * t * t * t;
}

constexpr float Herp(float start, float end, float t) {
    return Engine::Lerp(start, end, Herp01(t));
}

}  // namespace Korvane::Tools::Math
