// Levels that a test makes of its own blocks.
#pragma once

#include "terrain/blocks/terrain_block.h"

namespace Korvane::GameTerrain {

/// Also the name of its scene.
constexpr const char* testLevelName = "test_level";

/// A block at height 0 whose texels are all `texel`.
TerrainBlock PlainBlock(BaseMapTexel texel = {});
/// Blocks that share nothing, all as `PlainBlock` makes them.
TerrainBlocks PlainBlocks(Int2 count, BaseMapTexel texel = {});
/// Still water of that surface height in all cells.
std::shared_ptr<WaterBlock> PlainWater(float height);

/// The layers that the blocks may use: grass, dirt and asphalt.
std::vector<std::shared_ptr<Engine::Texture>> TestLayers();

/// Adds the files and the scene of a level without plants to the content. Its corner is at `origin`, and the objects
/// of `templates` wake after the terrain.
void WriteTestLevel(const TerrainBlocks& blocks, Vec2 origin = {}, const std::vector<std::string>& templates = {});

}  // namespace Korvane::GameTerrain
