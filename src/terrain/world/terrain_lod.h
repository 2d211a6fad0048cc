// What a graphics preset's numbers come to on this screen.
#pragma once

#include <vector>

#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

struct LodScaling {
    /// A screen wider than 16:9 shows more to the sides, and gets shorter distances in exchange.
    LodScaling(Int4 presetDistances, Int2 screenSize);

    Vec4 distances;      ///< Where each of the four levels ends; whole numbers.
    float scale = 1.0f;  ///< What a distance in metres is multiplied by before it is held against them.
};

/// The grid steps of the levels, up to the first that is 0.
std::vector<int> ToLodGridSteps(Int4 presetSteps);

}  // namespace Korvane::GameTerrain
