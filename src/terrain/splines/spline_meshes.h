// The meshes that follow a curve: a strip of varying width, a model repeated end to end, and a model stretched
// between points. The scene components in this folder feed them from their fields and from the terrain.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "engine/render/assets/mesh.h"

namespace Korvane::Tools {

using Engine::Vec2;
using Engine::Vec3;

/// The ground under a point (x, z) of the mesh's own space. Heights are world heights, and are used as they are.
struct MeshGround {
    std::function<float(Vec2)> height;
    std::function<Vec3(Vec2)> normal;  ///< Of length 1; may be empty where no normals are turned.
};

/// The triangles of a template, in the template's space.
struct MeshSource {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  ///< Empty, or one for each position.
    std::vector<Vec2> uv0;      ///< Empty, or one for each position.
    /// Empty, or one for each position. Our models carry their colours in their vertices, so the copies keep them.
    std::vector<Engine::Color32> colors;
    std::vector<std::uint32_t> indices;
    Engine::Bounds bounds;  ///< Its size along z is the length of one copy.
};

/// What a strip and a repeated model do near the ends of their curve.
struct CurveMeshSettings {
    float conformMeshTailThreshold = 4.0f;  ///< Metres from either end within which the mesh sinks.
    float conformMeshOpacityOffset = 1.0f;  ///< Metres that it has sunk at the very end.
};

/// A strip one `widths[k]` wide at `positions[k]`, sampled every `step` metres. With `ground`, both edges lie at its
/// height; otherwise at the height of the positions. Empty for fewer than two distinct positions, a width count that
/// differs from the position count, or a step that is not positive.
std::optional<Engine::MeshData> BuildStripMesh(std::span<const Vec3> positions, std::span<const float> widths,
                                               float step, const MeshGround* ground);

/// Copies of `source` end to end along the curve through the positions' (x, z), bent to it. Without `ground`, copy i
/// takes its heights from positions i and i + 1, and copies beyond the last pair from the last position.
/// Throws `Engine::DataError` for a source without length along z.
Engine::MeshData BuildCurveMesh(const MeshSource& source, std::span<const Vec3> positions, const MeshGround* ground,
                                const CurveMeshSettings& settings = {});

/// One copy of `source` for each pair of consecutive positions, its z run from one to the next, turned by a blend of
/// their rotations. There are as many copies as the shorter list has pairs.
Engine::MeshData BuildWireMesh(const MeshSource& source, std::span<const Vec3> positions,
                               std::span<const Engine::Quat> rotations);

/// The least and the greatest of the points, per axis.
Engine::Bounds CalcBounds(std::span<const Vec3> vertices);

}  // namespace Korvane::Tools
