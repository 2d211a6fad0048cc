// Gives every block the entity that draws its ground.
#pragma once

#include "terrain/ground/block_surface.h"

namespace Korvane::GameTerrain {

struct GroundRendererSystemParameters : BlockSurfaceParameters {
    int mudLodMask = 0;  ///< The levels that show the mud map.
};

class GroundRendererSystem final : public Engine::System {
public:
    using System::System;

    const GroundRendererSystemParameters& Parameters() const { return parameters; }
    /// Makes the entities. The `BlockLodSystem` must have its parameters.
    void SetParameters(const GroundRendererSystemParameters& value);
    /// Remakes the entities with meshes of these steps, unless they have them.
    void SetLodGridSteps(const std::vector<int>& steps);

    /// Points the block's materials at its present maps.
    void UpdateGround(Int2 block) { surface.UpdateMaterials(block, parameters.mudLodMask, "TERRAIN_MUD"); }

    const BlockSurface& Surface() const { return surface; }

private:
    void OnCreate() override { blockLodSystem = &World().GetOrCreateSystem<BlockLodSystem>(); }

    GroundRendererSystemParameters parameters;
    BlockSurface surface;
    BlockLodSystem* blockLodSystem = nullptr;
};

}  // namespace Korvane::GameTerrain
