// Bakes soft shade into the colours of a model's corners.
#pragma once

#include "bake/model/recipe.h"

namespace Bake {

/// The pieces must have their normals.
void Shade(std::vector<Piece>& pieces, const Occlusion& occlusion);

}  // namespace Bake
