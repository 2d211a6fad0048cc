/*
 * Builds, checks and measures triangle data, and wraps it as an asset that comes from a built-in
 * shape or a glTF file. MeshData is plain lists that callers fill freely; Validate is where their
 * sizes and indices are compared. Mesh hands those lists out through Edit, which also discards the
 * measured box, so GetBounds measures again when next asked.
 */
#include "engine/render/assets/mesh.h"

#include <algorithm>

#include "engine/render/assets/primitives.h"
#include "engine/render/internal/gltf_file.h"

namespace Engine {
namespace {

template <class Data, class Visitor>
void VisitOptionalLists(Data& data, Visitor visit) {
    visit(data.normals);
    visit(data.colors);
    visit(data.uv0);
    visit(data.uv1);
    visit(data.uv2);
    for (auto& extra : data.extras) {
        visit(extra);
    }
    visit(data.joints);
    visit(data.weights);
}

MeshData BuiltIn(std::string_view name) {
    if (name == "quad") {
        return Primitives::Quad();
    }
    if (name == "plane") {
        return Primitives::Plane();
    }
    if (name == "cube") {
        return Primitives::Cube();
    }
    if (name == "sphere") {
        return Primitives::Sphere();
    }
    if (name == "cylinder") {
        return Primitives::Cylinder();
    }
    throw DataError("there is no such built-in mesh");
}

Bounds Measure(std::span<const Vec3> positions) {
    if (positions.empty()) {
        return {};
    }
    // Starting from a real position rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vec3 min = positions.front();
    Vec3 max = min;
    for (const Vec3& position : positions) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace

void MeshData::Clear() {
    positions.clear();
    VisitOptionalLists(*this, [](auto& list) { list.clear(); });
    indices.clear();
    subMeshes.clear();
    bindPoses.clear();
    jointNames.clear();
}

void MeshData::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Corners 0, 1, 2, 3 give the triangles 0, 1, 2 and 0, 2, 3, which share the diagonal from a
    // to c.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vec3());
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        const Vec3& corner = positions.at(indices[first]);
        // The cross product is twice as long as the triangle's area, so large triangles weigh more
        // in the sum. The `at` calls throw for a bad index before `normals`, which is equally
        // long, is written.
        const Vec3 areaNormal =
            glm::cross(positions.at(indices[first + 1]) - corner, positions.at(indices[first + 2]) - corner);
        for (size_t index = first; index < first + 3; ++index) {
            normals[indices[index]] += areaNormal;
        }
    }
    for (Vec3& normal : normals) {
        // The sum is zero for a vertex that no triangle uses, or whose triangles cancel out;
        // normalizing it would divide by zero.
        normal = LengthSquared(normal) > 0.0f ? glm::normalize(normal) : Axis::up;
    }
}

void MeshData::Validate() const {
    VisitOptionalLists(*this, [&](const auto& list) {
        if (!list.empty() && list.size() != positions.size()) {
            throw DataError("a list has {} values for {} vertices", list.size(), positions.size());
        }
    });
    // `max` needs at least one element, so the test for emptiness must come first.
    if (!indices.empty() && std::ranges::max(indices) >= positions.size()) {
        throw DataError("an index is {}, but there are {} vertices", std::ranges::max(indices), positions.size());
    }
    for (const SubMesh& part : subMeshes) {
        // Subtracting avoids the overflow that adding two large ints could cause. Of 36 indices, a
        // part from 30 may have 6 but not 7.
        if (part.firstIndex < 0 || part.indexCount < 0 || part.indexCount > std::ssize(indices) - part.firstIndex) {
            throw DataError("a sub-mesh lies outside the {} indices", indices.size());
        }
    }
}

std::shared_ptr<Mesh> Mesh::Load(const std::string& path) {
    if (constexpr std::string_view prefix = "builtin:"; path.starts_with(prefix)) {
        return std::make_shared<Mesh>(BuiltIn(path.substr(prefix.size())));
    }
    const size_t mark = path.find('#');
    // Without a mark `find` gives `npos`, and `substr` then takes the whole path.
    const auto file = Assets::Load<GltfFile>(path.substr(0, mark));
    return std::make_shared<Mesh>(file->ReadMesh(mark == std::string::npos ? "" : path.substr(mark + 1)));
}

std::shared_ptr<Mesh> Mesh::Copy() const {
    // Only the data goes into the new mesh, which starts as changed and without the GPU side of
    // this one.
    auto copy = std::make_shared<Mesh>(data);
    copy->SetName(Name());
    copy->givenBounds = givenBounds;
    return copy;
}

MeshData& Mesh::Edit() {
    // Both happen before the caller writes, so writing through an old reference after the bounds
    // were measured would leave them stale.
    isChanged = true;
    measuredBounds.reset();
    return data;
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= SubMeshCount()) {
        throw Error("{} has no sub-mesh {}", LogName(), index);
    }
    // SubMeshCount reports at least 1, so index 0 is valid even without a list: 36 indices give a
    // part from 0 with 36.
    return data.subMeshes.empty() ? SubMesh{0, static_cast<int>(data.indices.size())} : data.subMeshes[index];
}

const Bounds& Mesh::GetBounds() const {
    if (givenBounds) {
        return *givenBounds;
    }
    if (!measuredBounds) {
        measuredBounds = Measure(data.positions);
    }
    return *measuredBounds;
}

}  // namespace Engine
