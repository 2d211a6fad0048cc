// A shaped level in the forms that the game reads.
#pragma once

#include "bake/core/job.h"
#include "bake/level/shaping/placing.h"
#include "terrain/files/serialization.h"

namespace Bake::Levels {

namespace Terrain = Korvane::GameTerrain;

struct Level {
    std::string name;
    Recipe recipe;
    Land land{recipe};
    Flora flora = Grow(recipe, land);
};

/// `layers` stand for the grass, the dirt and the asphalt.
Terrain::TerrainBlocks MakeBlocks(const Level& level, Terrain::Layers layers);
/// Gives a block its water, if it has any, and the sound of water nearby. `corner` has its least x and z.
void AddWater(Terrain::TerrainBlock& block, const Level& level, Vec2 corner);

Image MakeTintMap(const Level& level);
std::string TintMapPath(const Level& level);

/// One texel for each vertex of the map's relief: the ground's colour, and its height over `MapHeightRange` in alpha.
Image MakeMapPicture(const Level& level);
std::string MapPicturePath(const Level& level);
Int2 MapVertexCount(const Level& level);
/// Metres: the height that the top of the map's relief stands for.
float MapHeightRange(const Level& level);

/// Throws for a plant that has no template.
Json MakeScene(const Level& level, Job& job);

}  // namespace Bake::Levels
