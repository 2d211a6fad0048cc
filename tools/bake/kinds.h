// The recipe kinds that are linked into this program. Each folder adds its own with `korvane_recipe_kind`.
#pragma once

#include "bake/core/baker.h"

namespace Bake {

std::vector<Kind> LinkedKinds();

}  // namespace Bake
