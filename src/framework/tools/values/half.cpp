#include "framework/tools/values/half.h"

#include <bit>

namespace Korvane::Tools {
namespace {

/// Moves a float's exponent from its bias of 127 to a half's bias of 15, and small values into the subnormals.
constexpr float toHalfBias = 0x1p-112f;
constexpr float toFloatBias = 0x1p112f;
constexpr int droppedBits = 13;
constexpr std::uint32_t signBit = 0x8000;
constexpr std::uint32_t magnitudeBits = 0x7FFF;

}  // namespace

Half::Half(float number) {
    const float clamped = std::isnan(number) ? MaxValue : Engine::Clamp(number, MinValue, MaxValue);
    const auto bits = std::bit_cast<std::uint32_t>(clamped * toHalfBias);
    value = static_cast<std::int16_t>((bits >> 16 & signBit) | (bits >> droppedBits & magnitudeBits));
}

Half::operator float() const {
    const std::uint32_t bits = static_cast<std::uint16_t>(value);
    return std::bit_cast<float>((bits & signBit) << 16 | (bits & magnitudeBits) << droppedBits) * toFloatBias;
}

}  // namespace Korvane::Tools
