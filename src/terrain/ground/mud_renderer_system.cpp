/*
 * Builds entities only for blocks with mud, and rebuilds that same set when the mesh steps change.
 */
#include "terrain/ground/mud_renderer_system.h"

namespace Korvane::GameTerrain {

void MudRendererSystem::SetParameters(const MudRendererSystemParameters& value) {
    surface.DestroyEntities(World());
    parameters = value;
    surface = BlockSurface("MudRendererSystem", parameters);
    for (const Int2& block : parameters.blocks->Indices()) {
        if ((*parameters.blocks)[block].mudMapTexture) {
            CreateMud(block);
            UpdateMud(block);
        }
    }
}

void MudRendererSystem::SetLodGridSteps(const std::vector<int>& steps) {
    if (steps == parameters.lodGridSteps) {
        return;
    }
    // Taken before DestroyEntities, after which no block has an entity. It also holds blocks that
    // got theirs from CreateMud later on, without SetParameters.
    const std::vector<Int2> drawn = surface.DrawnBlocks();
    surface.DestroyEntities(World());
    parameters.lodGridSteps = steps;
    surface = BlockSurface("MudRendererSystem", parameters);
    for (const Int2& block : drawn) {
        CreateMud(block);
        UpdateMud(block);
    }
}

}  // namespace Korvane::GameTerrain
