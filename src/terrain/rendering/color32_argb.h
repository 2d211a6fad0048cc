// A texel in the byte order of ARGB32 textures.
#pragma once

#include "engine/math/color.h"

namespace Korvane::Rendering {

struct Color32ARGB {
    Color32ARGB() = default;
    Color32ARGB(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) : a(a), r(r), g(g), b(b) {}
    /// The same colour.
    Color32ARGB(Engine::Color32 color) : Color32ARGB(color.a, color.r, color.g, color.b) {}
    /// Not the same colour but the same bytes in memory, for uploads that take raw texels as colours.
    explicit operator Engine::Color32() const { return {a, r, g, b}; }

    std::uint8_t a = 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

}  // namespace Korvane::Rendering
