/*
 * Creates one level-of-detail entity per block and finds it again by block index or by ground
 * position. `SetParameters` has to run before any lookup, because it fills the list and records
 * the grid size from which offsets are computed.
 */
#include "terrain/ground/block_lod_system.h"

#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/rendering/lod_group_system.h"
#include "terrain/rendering/render_components.h"

namespace Korvane::GameTerrain {

void BlockLodSystem::SetParameters(const BlockLodSystemParameters& value) {
    parameters = value;
    lodGroupsGridSize = parameters.worldGrid.BlocksCount();
    lodGroups.clear();
    // The order matters to the lookup: in a grid four blocks wide, block (1, 2) is pushed at
    // offset 2 * 4 + 1 = 9.
    for (int z = 0; z < lodGroupsGridSize.y; ++z) {
        for (int x = 0; x < lodGroupsGridSize.x; ++x) {
            const Int2 index(x, z);
            // Distances are measured from the block's middle at its mean corner height: corners at
            // 2, 4, 4 and 6 give 4.
            const float height = MeanCornerHeight((*parameters.blocks)[index]);
            lodGroups.push_back(World().Create(
                SimpleRender::MeshLodGroup{.distances = parameters.lodDistances,
                                           .referencePoint = XAY(parameters.worldGrid.GetBlockCenter(index), height)}));
        }
    }
}

void BlockLodSystem::SetLodDistances(const Vec4& distances) {
    if (distances == parameters.lodDistances) {
        return;
    }
    // Stored as well, so that `Parameters` stays true and a repeated call with the same value
    // returns early.
    parameters.lodDistances = distances;
    for (const Engine::Entity group : lodGroups) {
        World().Get<SimpleRender::MeshLodGroup>(group).distances = distances;
    }
    // Comes after the loop, when every group in the list already has its new distances.
    World().GetOrCreateSystem<SimpleRender::LodGroupSystem>().DistancesChanged();
}

Engine::Entity BlockLodSystem::GetLodGroupEntity(Int2 blockIndex) const {
    return lodGroups[Tools::SampleMap::TexelOffset(blockIndex, lodGroupsGridSize.x, lodGroups.size())];
}

Engine::Entity BlockLodSystem::GetLodGroupEntity(Vec2 position) const {
    return GetLodGroupEntity(parameters.worldGrid.GetBlockIndex(position));
}

}  // namespace Korvane::GameTerrain
