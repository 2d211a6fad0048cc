// Bakes "<folder>/<name>.level.json" (recipe.h) into the scene "<name>" and, in the data folder "<name>/", the block
// file, the world file, the tint map and the routes (routes.h).
#pragma once

#include "bake/core/job.h"

namespace Bake {

void BakeLevel(Job& job);

}  // namespace Bake
