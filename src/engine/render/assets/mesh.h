// Triangles to draw, made by code or loaded from glTF. Front faces are clockwise.
//
//   "models/lorry.glb"         the first mesh of a .glb file, or of a .gltf file with embedded buffers
//   "models/lorry.glb#Wheel"   the mesh of that name
//   "builtin:cube"             also quad, plane, sphere and cylinder; see primitives.h
//
// Primitive i of a glTF mesh is sub-mesh i; the file's materials and the poses of its nodes are ignored. glTF is
// right-handed with v = 0 at the top, so the loader negates x (of positions, normals and bind poses), swaps the last
// two indices of each triangle and takes 1 - v. A writer does the very same. It reads POSITION, NORMAL, COLOR_0 (as it
// stands, with no gamma), TEXCOORD_0 to 2, JOINTS_0, WEIGHTS_0, and the skin of the first node that shows the mesh.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "engine/math/shapes.h"
#include "engine/scene/assets.h"

namespace Engine {

/// A run of indices that is drawn with one material.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;

    bool operator==(const SubMesh&) const = default;
};

/// Each list of vertex values is empty or as long as `positions`.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;    ///< Up, if empty.
    std::vector<Color32> colors;  ///< White, if empty.
    std::vector<Vec2> uv0;
    std::vector<Vec2> uv1;
    std::vector<Vec2> uv2;
    std::array<std::vector<Vec4>, 3> extras;  ///< For whatever a shader wants.
    std::vector<glm::u8vec4> joints;
    std::vector<Vec4> weights;

    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  ///< If empty, all indices are one sub-mesh.

    std::vector<Mat4> bindPoses;  ///< For each joint, from the mesh's space to the joint's.
    std::vector<std::string> jointNames;

    /// Empties every list but keeps its memory.
    void Clear();
    /// Two triangles; the corners go clockwise.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    /// Gives each vertex the mean normal of the triangles that use it.
    void RecalculateNormals();
    /// Throws `DataError` if the lists do not fit together.
    void Validate() const;
};

class Mesh : public Asset {
public:
    Mesh() = default;
    explicit Mesh(MeshData data) : data(std::move(data)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Load(const std::string& path);
    std::shared_ptr<Mesh> Copy() const;

    const MeshData& Data() const { return data; }
    /// Call it anew for each change: that is how the mesh learns of it.
    MeshData& Edit();

    int SubMeshCount() const { return std::max(static_cast<int>(data.subMeshes.size()), 1); }
    SubMesh GetSubMesh(int index) const;

    /// The box around the positions, unless one was set.
    const Bounds& GetBounds() const;
    /// For vertices that a shader moves. It holds through later edits.
    void SetBounds(const Bounds& value) { givenBounds = value; }

private:
    friend class GpuMesh;

    MeshData data;
    std::optional<Bounds> givenBounds;
    mutable std::optional<Bounds> measuredBounds;
    mutable bool isChanged = true;
    mutable std::shared_ptr<class GpuMesh> gpu;
};

}  // namespace Engine
