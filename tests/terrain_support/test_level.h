// Levels that a test makes of its own blocks.
#pragma once

#include "terrain/blocks/terrain_block.h"
#include "terrain/plants/plant_components.h"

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

/// The plants and the grass of a test level, and the templates of their kinds.
struct TestFlora {
    std::vector<PlantComponent> plants;
    std::vector<GrassComponent> grass;
    std::vector<std::pair<std::string, std::string>> plantPrototypes;  ///< Plant and billboard.
    std::vector<std::string> grassPrototypes;
};

/// Adds the files and the scene of a level to the content. Its corner is at `origin`, and the objects of `templates`
/// wake after the terrain.
void WriteTestLevel(const TerrainBlocks& blocks, Vec2 origin = {}, const std::vector<std::string>& templates = {},
                    const TestFlora& flora = {});

}  // namespace Korvane::GameTerrain
