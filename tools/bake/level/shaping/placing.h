// What stands on the land: spots, props, plants and grass.
#pragma once

#include "bake/level/routes.h"
#include "bake/level/shaping/land.h"
#include "terrain/plants/plant_components.h"

namespace Bake::Levels {

using Pose = Routes::Spot;

Pose PoseOf(const Placement& placement, const Land& land);

/// Throws for a spot to which no truck could drive from the first one: over slopes that it can climb, through water
/// that it can wade, and inside the level's borders.
void RequireReachable(const std::vector<Spot>& spots, const Land& land);

struct Flora {
    struct Table {
        std::vector<std::string> names;  ///< What a placing's `prototype` counts in.
        std::vector<Korvane::GameTerrain::Placing> placings;
    };

    Table plants;
    Table grass;
    Field shade;  ///< 0..1.
};

Flora Grow(const Recipe& recipe, const Land& land);

}  // namespace Bake::Levels
