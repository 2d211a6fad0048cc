// Colliders made of points or triangles.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace Engine {

/// A data asset: {"points": [[x, y, z], ...], "triangles": [0, 1, 2, ...]}, in a file of its own or in place.
/// Do not change one that a collider has.
class CollisionMesh : public Asset {
public:
    static void Describe(Type<CollisionMesh>& type);
    /// Throws `DataError` for no points, or for triangles that do not fit them.
    static std::shared_ptr<CollisionMesh> Create(std::vector<Vec3> points, std::vector<int> triangles = {});

    Bounds LocalBounds() const;

    std::vector<Vec3> points;
    std::vector<int> triangles;  ///< Three indices each. Both sides are solid.

private:
    void Validate();
};

/// The mesh's triangles, or the convex hull of its points. It is the hull if that is asked for, and always if it
/// belongs to a body, is a trigger or has no triangles. Without a mesh it meets nothing.
class MeshCollider : public Collider {
public:
    static void Describe(Type<MeshCollider>& type);

    const std::shared_ptr<CollisionMesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<CollisionMesh> value);
    bool IsConvex() const { return convex; }
    void SetConvex(bool value);

    Dynamics::Geometry BuildGeometry(const Vec3& scale) const override;

private:
    std::shared_ptr<CollisionMesh> mesh;
    bool convex = false;
};

}  // namespace Engine
