// Makes the terrain's components known to content.
#pragma once

namespace Korvane::GameTerrain {

void RegisterTerrainTypes();

}  // namespace Korvane::GameTerrain
