// Puts the parts of a model recipe together.
#pragma once

#include "bake/model/recipe.h"

namespace Bake {

/// Every shape, placed and painted, but without normals.
std::vector<Piece> Assemble(const ModelRecipe& recipe);

}  // namespace Bake
