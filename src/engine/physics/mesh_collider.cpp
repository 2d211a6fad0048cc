/*
 * Checks collision meshes and chooses the geometry that a mesh collider gets from them. Meshes
 * read from content and meshes made by `Create` pass the same validation, so the geometry is built
 * from indices that fit their points. Changing the mesh or the convex flag reshapes the collider.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/physics/internal/checks.h"
#include "engine/physics/internal/geometry.h"

namespace Engine {

using namespace Dynamics;

void CollisionMesh::Describe(Type<CollisionMesh>& type) {
    type.Field("points", &CollisionMesh::points)
        .Field("triangles", &CollisionMesh::triangles)
        .AfterRead(&CollisionMesh::Validate);
}

std::shared_ptr<CollisionMesh> CollisionMesh::Create(std::vector<Vec3> points, std::vector<int> triangles) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->points = std::move(points);
    mesh->triangles = std::move(triangles);
    mesh->Validate();
    return mesh;
}

void CollisionMesh::Validate() {
    // An empty triangle list passes, since 0 % 3 is 0; such a mesh serves as a hull.
    if (points.empty() || triangles.size() % 3 != 0) {
        throw DataError("a collision mesh needs points, and three indices for each triangle");
    }
    for (const Vec3& point : points) {
        RequireFinite(point, "a point");
    }
    for (const int index : triangles) {
        // With 4 points, the indices 0 to 3 are good and 4 is refused.
        if (index < 0 || index >= std::ssize(points)) {
            throw DataError("a triangle names point {}, but there are only {}", index, points.size());
        }
    }
}

Bounds CollisionMesh::LocalBounds() const {
    // Starting from the first point keeps the origin out of the box unless the points span it.
    Vec3 min = points.empty() ? Vec3() : points.front();
    Vec3 max = min;
    for (const Vec3& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Bounds::FromMinMax(min, max);
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
    type.Base<Collider>().Field("mesh", &MeshCollider::mesh).Field("convex", &MeshCollider::convex);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<CollisionMesh> value) {
    mesh = std::move(value);
    Reshape();
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
    Reshape();
}

Geometry MeshCollider::BuildGeometry(const Vec3& scale) const {
    if (!mesh || mesh->points.empty()) {
        // Empty geometry has no shape, and queries pass over it.
        return {};
    }
    if (convex || IsTrigger() || mesh->triangles.empty() || AttachedBody()) {
        return Geometry::Hull(*mesh, scale);
    }
    return Geometry::Triangles(*mesh, scale);
}

}  // namespace Engine
