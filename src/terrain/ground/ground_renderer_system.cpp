#include "terrain/ground/ground_renderer_system.h"

namespace Korvane::GameTerrain {

void GroundRendererSystem::SetParameters(const GroundRendererSystemParameters& value) {
    parameters = value;
    surface = BlockSurface("GroundRendererSystem", parameters);
    for (const Int2& block : parameters.blocks->Indices()) {
        surface.CreateEntity(World(), *blockLodSystem, block);
        UpdateGround(block);
    }
}

}  // namespace Korvane::GameTerrain
