// The ground's normals, as one texture for the whole level. A block's own map would give a seam in the light along
// each edge, since it ends there, and terraces, since its heights come in steps of 6 cm.
#pragma once

#include "terrain/blocks/terrain_block.h"
#include "terrain/blocks/world_grid.h"

namespace Korvane::GameTerrain::WorldNormalMap {

/// Sets the shaders' "_WorldNormalMap", whose r, g, b are a normal's x, y, z from -1 to 1, and "_WorldNormalMap_ST",
/// the scale and offset that take world x and z into it.
void Publish(const TerrainBlocks& blocks, const WorldGrid& grid);
void Withdraw();

}  // namespace Korvane::GameTerrain::WorldNormalMap
