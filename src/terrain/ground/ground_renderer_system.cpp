/*
 * Rebuilds every block's entity when the parameters or the mesh steps change, then points its
 * materials at the current maps.
 */
#include "terrain/ground/ground_renderer_system.h"

namespace Korvane::GameTerrain {

void GroundRendererSystem::SetParameters(const GroundRendererSystemParameters& value) {
    // The old surface alone holds the list of its entities, so destroy them before it is replaced.
    surface.DestroyEntities(World());
    parameters = value;
    surface = BlockSurface("GroundRendererSystem", parameters);
    for (const Int2& block : parameters.blocks->Indices()) {
        surface.CreateEntity(World(), *blockLodSystem, block);
        UpdateGround(block);
    }
}

void GroundRendererSystem::SetLodGridSteps(const std::vector<int>& steps) {
    if (steps != parameters.lodGridSteps) {
        GroundRendererSystemParameters changed = parameters;
        changed.lodGridSteps = steps;
        SetParameters(changed);
    }
}

}  // namespace Korvane::GameTerrain
