// Gives a block that has a mud map a second entity, with a mesh fine enough for ruts.
#pragma once

#include "terrain/ground/block_surface.h"

namespace Korvane::GameTerrain {

using MudRendererSystemParameters = BlockSurfaceParameters;

class MudRendererSystem final : public Engine::System {
public:
    using System::System;

    const MudRendererSystemParameters& Parameters() const { return parameters; }
    /// Makes the entities of the blocks that come with a mud map. The `BlockLodSystem` must have its parameters.
    void SetParameters(const MudRendererSystemParameters& value);
    /// Remakes the entities with meshes of these steps, unless they have them. The blocks that have mud keep it.
    void SetLodGridSteps(const std::vector<int>& steps);

    /// Makes the block's entity, unless it has one.
    void CreateMud(Int2 block) { surface.CreateEntity(World(), *blockLodSystem, block); }
    /// Points the block's materials at its present maps.
    void UpdateMud(Int2 block) { surface.UpdateMaterials(block, allLevels); }

    const BlockSurface& Surface() const { return surface; }

private:
    static constexpr int allLevels = ~0;

    void OnCreate() override { blockLodSystem = &World().GetOrCreateSystem<BlockLodSystem>(); }

    MudRendererSystemParameters parameters;
    BlockSurface surface;
    BlockLodSystem* blockLodSystem = nullptr;
};

}  // namespace Korvane::GameTerrain
