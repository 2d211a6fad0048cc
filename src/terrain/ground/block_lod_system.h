// One level-of-detail group for each block. All that is drawn on a block joins it, and so changes level together.
#pragma once

#include "engine/ecs/world.h"
#include "terrain/blocks/terrain_block.h"
#include "terrain/blocks/world_grid.h"

namespace Korvane::GameTerrain {

struct BlockLodSystemParameters {
    WorldGrid worldGrid;
    Vec4 lodDistances;
    std::shared_ptr<TerrainBlocks> blocks;
};

class BlockLodSystem final : public Engine::System {
public:
    using System::System;

    const BlockLodSystemParameters& Parameters() const { return parameters; }
    /// Makes the groups.
    void SetParameters(const BlockLodSystemParameters& value);
    /// Moves the ends of the levels of the groups that exist.
    void SetLodDistances(const Vec4& distances);

    /// Throws for an index outside the grid.
    Engine::Entity GetLodGroupEntity(Int2 blockIndex) const;
    /// A point outside the grid belongs to the nearest block.
    Engine::Entity GetLodGroupEntity(Vec2 position) const;

private:
    BlockLodSystemParameters parameters;
    Int2 lodGroupsGridSize;
    std::vector<Engine::Entity> lodGroups;  ///< Row by row along x.
};

/// World y of the middle of a block's four corners.
inline float MeanCornerHeight(const TerrainBlock& block) {
    return (block.corners.x + block.corners.y + block.corners.z + block.corners.w) / 4.0f;
}

}  // namespace Korvane::GameTerrain
