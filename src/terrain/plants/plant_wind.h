// How much each vertex of a plant, a billboard or a tuft of grass sways, written into its mesh for the shaders.
#pragma once

#include <optional>

#include "engine/render/assets/mesh.h"
#include "terrain/vectors.h"

namespace Korvane::GameTerrain::PlantWind {

/// 0, 1 or 2: the axis of the object's own space that points most nearly up in the world.
int UpAxisIndex(const Mat4& localToWorld);

/// Writes into the mesh's second texture coordinates: x, how high up the plant the vertex lies, 0..1 from the foot
/// of its bounds to the top; y, how large the plant is, 0..1, from the height along `upAxis` times `sizeFactor`.
/// Grass has no size factor, and y is 1. Whole bytes of each, as the shaders had them in vertex colours; our models
/// colour their vertices, so the weights go beside the colours.
void WriteWindData(Engine::Mesh& mesh, int upAxis, std::optional<float> sizeFactor);

}  // namespace Korvane::GameTerrain::PlantWind
