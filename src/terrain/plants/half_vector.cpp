#include "terrain/plants/half_vector.h"

#include <bit>
#include <cmath>

namespace Korvane::GameTerrain {
namespace {

constexpr std::uint32_t absMask = 0x7fffffff;
constexpr std::uint32_t floatInfinity = 0x7f800000;
constexpr std::uint32_t firstOverflow = 0x477ff000;   ///< 65520, halfway from the largest half to 65536.
constexpr std::uint32_t smallestNormal = 0x38800000;  ///< 2^-14.
constexpr std::uint32_t exponentRebias = (127 - 15) << 23;
constexpr std::uint16_t halfInfinity = 0x7c00;
constexpr std::uint16_t halfQuietNaN = 0x7e00;

std::uint16_t ToHalfBits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const auto sign = static_cast<std::uint16_t>(bits >> 16 & 0x8000);
    const std::uint32_t magnitude = bits & absMask;
    if (magnitude > floatInfinity) {
        return sign | halfQuietNaN;
    }
    if (magnitude >= firstOverflow) {
        return sign | halfInfinity;
    }
    if (magnitude < smallestNormal) {
        // In steps of 2^-24; std::round takes halves away from zero, and the scaling is exact.
        const float steps = std::round(std::bit_cast<float>(magnitude) * 16777216.0f);
        return sign | static_cast<std::uint16_t>(steps);
    }
    // The first dropped bit rounds up; a carry runs on into the exponent, as it should.
    return sign | static_cast<std::uint16_t>(((magnitude - exponentRebias) >> 13) + (magnitude >> 12 & 1));
}

float FromHalfBits(std::uint16_t bits) {
    const std::uint32_t sign = static_cast<std::uint32_t>(bits & 0x8000) << 16;
    const std::uint32_t exponent = bits >> 10 & 0x1f;
    const std::uint32_t mantissa = bits & 0x3ff;
    if (exponent == 0) {
        const float magnitude = static_cast<float>(mantissa) / 16777216.0f;
        return sign ? -magnitude : magnitude;
    }
    if (exponent == 0x1f) {
        return std::bit_cast<float>(sign | floatInfinity | mantissa << 13);
    }
    return std::bit_cast<float>(sign | ((exponent + 112) << 23) | mantissa << 13);
}

}  // namespace

HalfFloat::HalfFloat(float value) : bits(ToHalfBits(value)) {}

float HalfFloat::Value() const {
    return FromHalfBits(bits);
}

}  // namespace Korvane::GameTerrain
