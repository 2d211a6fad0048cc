// Colour spaces and brightness. Alpha is left as it is.
#pragma once

#include "engine/math/color.h"

namespace Korvane::Extentions {
inline namespace ColorExtentions {

constexpr float gammaExponent = 0.45454544f;
constexpr float linearExponent = 2.2f;

Engine::Color ToGamma(const Engine::Color& color);
Engine::Color ToLinear(const Engine::Color& color);
float GetLuminance(const Engine::Color& color);
Engine::Vec4 ToVector4(const Engine::Color& color);

Engine::Color32 ToGamma(Engine::Color32 color);
Engine::Color32 ToLinear(Engine::Color32 color);
float GetLuminance(Engine::Color32 color);
Engine::Vec4 ToVector4(Engine::Color32 color);

}  // namespace ColorExtentions
}  // namespace Korvane::Extentions
