// Ponds and rivers: where they lie, how high they stand and how they flow.
#pragma once

#include "bake/level/plane/field.h"
#include "bake/level/recipe.h"

namespace Bake::Levels {

/// How far water reaches in under its banks, so that it never ends in sight.
constexpr float waterOverlap = 2.0f;

/// What one pond or river is like at a place.
struct WaterSample {
    float shore = largestFloat;  ///< Metres to its edge, negative in the water.
    float level = 0.0f;          ///< World y that the surface should have.
    float depth = 0.0f;
    Vec2 flow;
};

struct WaterBody {
    std::string name;  ///< For messages.
    bool isStill = false;
    float murk = 0.0f;
    WaterColors colors;
    /// Takes a place and a reach, beyond which the sample may be empty.
    std::function<WaterSample(Vec2, float)> sample;
};

/// The recipe's ponds and then its rivers, at the levels that suit `ground`.
std::vector<WaterBody> PlanWaters(const Recipe& recipe, const Field& ground);

/// The surface of all water, at the corners of the blocks: that is all that the game draws, so the banks are shaped
/// to this. Throws if two waters of different levels need the same corner.
Field WaterSurface(const std::vector<WaterBody>& waters, Vec2 size);

}  // namespace Bake::Levels
