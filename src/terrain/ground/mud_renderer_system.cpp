#include "terrain/ground/mud_renderer_system.h"

namespace Korvane::GameTerrain {

void MudRendererSystem::SetParameters(const MudRendererSystemParameters& value) {
    parameters = value;
    surface = BlockSurface("MudRendererSystem", parameters);
    for (const Int2& block : parameters.blocks->Indices()) {
        if ((*parameters.blocks)[block].mudMapTexture) {
            CreateMud(block);
            UpdateMud(block);
        }
    }
}

}  // namespace Korvane::GameTerrain
