// The texels of a block's three maps. In memory each is the A, R, G, B of its texture; the constructors, like a
// colour, take r, g, b, a.
#pragma once

#include <cstdint>

#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

struct BaseMapTexel {
    BaseMapTexel() = default;
    BaseMapTexel(std::uint8_t height, std::uint8_t dirt, std::uint8_t tint, std::uint8_t extruded)
        : extruded(extruded), height(height), dirt(dirt), tint(tint) {}
    explicit BaseMapTexel(Color32 color) : BaseMapTexel(color.r, color.g, color.b, color.a) {}
    explicit operator Color32() const { return {height, dirt, tint, extruded}; }
    bool operator==(const BaseMapTexel&) const = default;

    std::uint8_t extruded = 0;  ///< The mark of a rut.
    std::uint8_t height = 0;    ///< Above the blend of the block's corners; 255 is 16 m.
    std::uint8_t dirt = 0;      ///< From the grass material to the dirt material.
    std::uint8_t tint = 0;      ///< Also the depth that ruts can reach, in the bytes of the extrude map.
};

struct MudMapTexel {
    MudMapTexel() = default;
    MudMapTexel(std::uint8_t heightOffset, std::uint8_t offsetX, std::uint8_t offsetZ, std::uint8_t tracks)
        : tracks(tracks), heightOffset(heightOffset), offsetX(offsetX), offsetZ(offsetZ) {}
    explicit operator Color32() const { return {heightOffset, offsetX, offsetZ, tracks}; }

    /// Level, unmoved and unmarked.
    static MudMapTexel Neutral() { return {155, 128, 128, 0}; }

    std::uint8_t tracks = 0;        ///< The strength of tread marks.
    std::uint8_t heightOffset = 0;  ///< 0 is 1.24 m below the ground, 255 is 0.8 m above it.
    std::uint8_t offsetX = 0;       ///< Sideways; 128 is none.
    std::uint8_t offsetZ = 0;
};

struct OverlayMapTexel {
    OverlayMapTexel() = default;
    OverlayMapTexel(std::uint8_t alpha, std::uint8_t u, std::uint8_t v) : alpha(alpha), u(u), v(v) {}
    explicit OverlayMapTexel(Color32 color) : OverlayMapTexel(color.r, color.g, color.b) {}
    explicit operator Color32() const { return {alpha, u, v, empty}; }

    std::uint8_t empty = 0;
    std::uint8_t alpha = 0;  ///< The strength of the overlay layer.
    std::uint8_t u = 0;      ///< Its texture coordinates.
    std::uint8_t v = 0;
};

static_assert(sizeof(BaseMapTexel) == 4 && sizeof(MudMapTexel) == 4 && sizeof(OverlayMapTexel) == 4);

}  // namespace Korvane::GameTerrain
