/*
 * Converts colours between gamma and linear space with a plain power curve, and weighs their
 * channels into a brightness. The arithmetic is done on float colours; the Color32 overloads
 * convert to those first, and only the two space conversions round back to bytes.
 */
#include "framework/tools/extensions/color_extentions.h"

namespace Korvane::Extentions {
namespace {

using namespace Engine;

// Channels must not be negative, since std::pow gives NaN for a negative base with a fractional
// exponent.
Color Raised(const Color& color, float exponent) {
    return {std::pow(color.r, exponent), std::pow(color.g, exponent), std::pow(color.b, exponent), color.a};
}

/// Unlike `ToColor32` this rounds ties to even.
Color32 Rounded(const Color& color) {
    // Clamping comes before the cast, because a float outside the byte's range has no defined
    // conversion. A unit of 0.73 is 186.15 and becomes 186.
    const auto toByte = [](float unit) { return static_cast<std::uint8_t>(std::nearbyint(Clamp01(unit) * 255.0f)); };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

}  // namespace

Color ColorExtentions::ToGamma(const Color& color) {
    return Raised(color, gammaExponent);
}

Color ColorExtentions::ToLinear(const Color& color) {
    return Raised(color, linearExponent);
}

float ColorExtentions::GetLuminance(const Color& color) {
    // The weights add up to 1, so a grey keeps its own value; alpha does not count.
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

Vec4 ColorExtentions::ToVector4(const Color& color) {
    return color.Rgba();
}

Color32 ColorExtentions::ToGamma(Color32 color) {
    return Rounded(ToGamma(ToColor(color)));
}

Color32 ColorExtentions::ToLinear(Color32 color) {
    return Rounded(ToLinear(ToColor(color)));
}

float ColorExtentions::GetLuminance(Color32 color) {
    return GetLuminance(ToColor(color));
}

Vec4 ColorExtentions::ToVector4(Color32 color) {
    return ToColor(color).Rgba();
}

}  // namespace Korvane::Extentions
