// What the water's simulation maps hold, and the vertices that are drawn into them.
#pragma once

#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

/// The r, g, b, a of a simulation map, each 0..1. In a stamp of height or of flow, `foam` is the stamp's weight.
struct SimulationTexel {
    explicit operator Color() const { return {heightOffset, dynamicFlowX, dynamicFlowY, foam}; }
    /// Truncates.
    explicit operator Color32() const {
        const auto toByte = [](float unit) { return static_cast<std::uint8_t>(static_cast<int>(unit * 255.0f)); };
        return {toByte(heightOffset), toByte(dynamicFlowX), toByte(dynamicFlowY), toByte(foam)};
    }

    float heightOffset = 0.0f;  ///< 128/255 is level,
    float dynamicFlowX = 0.0f;  ///< and no flow beside the river's own.
    float dynamicFlowY = 0.0f;
    float foam = 0.0f;
};

struct SimulationVertex {
    Vec3 vertex;  ///< In the world.
    Vec2 uv;      ///< 0..1 over the simulated span of blocks.
    SimulationTexel texel;
};

}  // namespace Korvane::GameTerrain
