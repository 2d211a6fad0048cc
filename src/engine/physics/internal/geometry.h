// A collider's form at its present scale, in metres.
#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/physics/internal/convert.h"

namespace Engine {
class CollisionMesh;
class HeightFieldCollider;
}  // namespace Engine

namespace Engine::Dynamics {

/// How far from its origin a height field counts as reaching, up and down.
constexpr double groundDepth = 2000.0;

struct Geometry {
    enum class Kind { None, Convex, Wheel, Triangles, Ground };

    static Geometry Box(const Vec3& center, const Vec3& size);
    /// `length` lies between the centres of the caps; 0 makes a sphere.
    static Geometry Capsule(const Vec3& center, float radius, float length, int axis);
    static Geometry Wheel(const Vec3& center, float radius, float width);
    static Geometry Hull(const CollisionMesh& mesh, const Vec3& scale);
    static Geometry Triangles(const CollisionMesh& mesh, const Vec3& scale);
    static Geometry Ground(const HeightFieldCollider& field);

    bool IsConvex() const { return kind == Kind::Convex || kind == Kind::Wheel; }
    const btConvexShape& Convex() const { return static_cast<const btConvexShape&>(*shape); }

    Kind kind = Kind::None;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    const HeightFieldCollider* field = nullptr;

    btVector3 center = zero;  ///< Where the shape's origin lies, along the object's axes.
    btVector3 halfExtents = zero;
    double volume = 0.0;

    /// Balls spread over a convex shape, which feel for the ground in its place.
    std::vector<btVector3> probes;
    double probeRadius = 0.0;
};

/// Bullet's margin for a shape that keeps it inside its measures.
inline double InnerMargin(const btVector3& halfExtents) {
    return std::min(0.02, 0.2 * halfExtents[halfExtents.minAxis()]);
}

}  // namespace Engine::Dynamics
