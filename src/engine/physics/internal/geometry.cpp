/*
 * Builds, for each kind of collider, the Bullet shape together with the centre, half extents,
 * volume and probes that the rest of the physics uses. Sizes are raised to a least measure first,
 * and shapes are centred on their own origin with the offset kept in `center`; a triangle mesh is
 * the exception and stays where its points are. Probes are the points that ground contacts are
 * measured at, so they must be dense enough that terrain cannot poke through between them. Boxes
 * and hulls get theirs from a computed convex hull, while capsules and wheels lay them out
 * directly.
 */
#include "engine/physics/internal/geometry.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/height_field_collider.h"
#include "engine/physics/mesh_collider.h"

namespace Engine::Dynamics {
namespace {

// In metres. Together with the limit of 32 pieces this holds for lines up to 12.8 m; on longer
// ones the probes spread out.
constexpr double probeSpacing = 0.4;
constexpr int mostProbesOnALine = 32;
/// Keeps an object that is scaled to nothing from making a shape without an inside.
constexpr float leastMeasure = 0.001f;
/// A hull is this much larger than its points, which keeps resting contacts out of the slow test for depth.
constexpr double hullMargin = 0.008;

// Adds the points strictly between the ends, which callers add themselves. A line of 1 m is cut
// into ceil(2.5) = 3 pieces and gets two probes, and one of 0.4 m or less gets none.
void AddProbesBetween(const btVector3& from, const btVector3& to, std::vector<btVector3>& probes) {
    const int pieces = std::min(static_cast<int>(std::ceil(from.distance(to) / probeSpacing)), mostProbesOnALine);
    for (int piece = 1; piece < pieces; ++piece) {
        probes.push_back(from.lerp(to, static_cast<double>(piece) / pieces));
    }
}

// Needs at least one point. The two zeros at the end turn off shrinking, so the hull goes through
// the outermost points.
btConvexHullComputer HullOf(const std::vector<btVector3>& points) {
    btConvexHullComputer hull;
    hull.compute(points.front().m_floats, sizeof(btVector3), static_cast<int>(points.size()), 0.0, 0.0);
    return hull;
}

/// Spokes from the middle of a face to its corners, where it is wide enough for the ground to rise through it.
void AddFaceProbes(const btConvexHullComputer& hull, int face, std::vector<btVector3>& probes) {
    std::vector<btVector3> corners;
    btVector3 middle = zero;
    const btConvexHullComputer::Edge* const first = &hull.edges[hull.faces[face]];
    // Walks the ring of edges round the face. The check for an empty list lets the first pass
    // through, as the walk starts on the very edge that ends it.
    for (const auto* edge = first; corners.empty() || edge != first; edge = edge->getNextEdgeOfFace()) {
        middle += corners.emplace_back(hull.vertices[edge->getTargetVertex()]);
    }
    middle /= static_cast<double>(corners.size());

    for (size_t index = 0; index < corners.size(); ++index) {
        const btVector3 side = (corners[(index + 1) % corners.size()] - corners[index]).normalized();
        // The cross product with a unit side is the distance from the middle to that side. A face
        // of 1 by 0.3 is only 0.15 from its long sides and gets nothing, since the probes on its
        // edges are close enough. A face of 1 by 1 gets its middle and one probe halfway to each
        // corner.
        if (side.cross(middle - corners[index]).length() < probeSpacing * 0.5) {
            return;
        }
    }
    probes.push_back(middle);
    for (const btVector3& corner : corners) {
        AddProbesBetween(middle, corner, probes);
    }
}

std::vector<btVector3> ProbesOn(const btConvexHullComputer& hull) {
    std::vector<btVector3> probes;
    for (int vertex = 0; vertex < hull.vertices.size(); ++vertex) {
        probes.push_back(hull.vertices[vertex]);
    }
    for (int index = 0; index < hull.edges.size(); ++index) {
        const btConvexHullComputer::Edge& edge = hull.edges[index];
        // The hull lists each edge once in both directions. Taking the one that runs from the
        // lower index avoids double probes.
        if (edge.getSourceVertex() < edge.getTargetVertex()) {
            AddProbesBetween(hull.vertices[edge.getSourceVertex()], hull.vertices[edge.getTargetVertex()], probes);
        }
    }
    for (int face = 0; face < hull.faces.size(); ++face) {
        AddFaceProbes(hull, face, probes);
    }
    return probes;
}

double BoxVolume(const btVector3& halfExtents) {
    return 8.0 * halfExtents.x() * halfExtents.y() * halfExtents.z();
}

std::unique_ptr<btCollisionShape> CapsuleShape(double radius, double length, int axis) {
    // Without a straight part the capsule is a plain sphere, and its axis no longer matters.
    if (length <= 0.0) {
        return std::make_unique<btSphereShape>(radius);
    }
    if (axis == 0) {
        return std::make_unique<btCapsuleShapeX>(radius, length);
    }
    if (axis == 2) {
        return std::make_unique<btCapsuleShapeZ>(radius, length);
    }
    return std::make_unique<btCapsuleShape>(radius, length);
}

}  // namespace

Geometry Geometry::Box(const Vec3& center, const Vec3& size) {
    const btVector3 half = ToBullet(glm::max(size, leastMeasure) * 0.5f);
    Geometry box{.kind = Kind::Convex,
                 .shape = std::make_unique<btBoxShape>(half),
                 .center = ToBullet(center),
                 .halfExtents = half,
                 .volume = BoxVolume(half)};
    // Bullet takes a box's margin out of its inside, so the outer size stays at `half`.
    box.shape->setMargin(InnerMargin(half));

    std::vector<btVector3> corners;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of `corner` choose the signs: 5 is binary 101 and gives (+, -, +).
        corners.push_back(half * btVector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1));
    }
    box.probes = ProbesOn(HullOf(corners));
    return box;
}

Geometry Geometry::Capsule(const Vec3& center, float radius, float length, int axis) {
    radius = std::max(radius, leastMeasure);
    btVector3 cap = zero;
    cap[axis] = length * 0.5;
    // `length` is the straight part between the centres of the caps. The volume is a cylinder plus
    // a sphere: radius 0.5 and length 1 give about 1.31. Its probes lie on the core line and
    // `probeRadius` makes up the rest, so each one acts as a sphere.
    Geometry capsule{.kind = Kind::Convex,
                     .shape = CapsuleShape(radius, length, axis),
                     .center = ToBullet(center),
                     .halfExtents = cap + btVector3(radius, radius, radius),
                     .volume = SIMD_PI * radius * radius * (length + radius * 4.0 / 3.0),
                     .probes = {cap},
                     .probeRadius = radius};
    // At length zero both caps share one centre, and a second probe there would be a duplicate.
    if (length > 0.0f) {
        capsule.probes.push_back(-cap);
        AddProbesBetween(cap, -cap, capsule.probes);
    }
    return capsule;
}

Geometry Geometry::Wheel(const Vec3& center, float radius, float width) {
    const btVector3 half = ToBullet(glm::max(Vec3(width * 0.5f, radius, radius), leastMeasure));
    // The axle is the x axis. A cylinder fills pi / 4 of its box, which makes the volume pi *
    // radius^2 * width.
    Geometry wheel{.kind = Kind::Wheel,
                   .shape = std::make_unique<btCylinderShapeX>(half),
                   .center = ToBullet(center),
                   .halfExtents = half,
                   .volume = BoxVolume(half) * SIMD_PI / 4.0};
    wheel.shape->setMargin(InnerMargin(half));

    // These serve when RollingContacts declines, as with a wheel lying flat. Each side gets its
    // middle and a probe every 15 degrees of the rim, 50 in all.
    constexpr int rimProbes = 24;
    for (const double side : {-1.0, 1.0}) {
        wheel.probes.emplace_back(side * half.x(), 0.0, 0.0);
        for (int index = 0; index < rimProbes; ++index) {
            const double angle = SIMD_2_PI * index / rimProbes;
            wheel.probes.push_back(half * btVector3(side, std::cos(angle), std::sin(angle)));
        }
    }
    return wheel;
}

Geometry Geometry::Hull(const CollisionMesh& mesh, const Vec3& scale) {
    // The points are scaled and then moved so that the middle of their bounds is the origin. The
    // mesh must have at least one point.
    const Bounds bounds = mesh.LocalBounds().Transformed(Compose(Vec3(), Quat(), scale));
    std::vector<btVector3> centred;
    for (const Vec3& point : mesh.points) {
        centred.push_back(ToBullet(point * scale - bounds.center));
    }
    const btConvexHullComputer hull = HullOf(centred);
    auto shape = std::make_unique<btConvexHullShape>(hull.vertices[0].m_floats, hull.vertices.size());
    shape->setMargin(hullMargin);
    // The shape caches its box, margin included, when it is constructed. Without this call it
    // would keep the box for Bullet's default margin.
    shape->recalcLocalAabb();

    constexpr double typicalFill = 0.7;  // Of its box. It only weighs the colliders of one body against each other.
    const btVector3 half = ToBullet(glm::max(bounds.extents, leastMeasure));
    return {.kind = Kind::Convex,
            .shape = std::move(shape),
            .center = ToBullet(bounds.center),
            .halfExtents = half,
            .volume = BoxVolume(half) * typicalFill,
            .probes = ProbesOn(hull)};
}

// The scale is worked into the corners here, so a new scale needs a new geometry. Indices are read
// in threes.
Geometry Geometry::Triangles(const CollisionMesh& source, const Vec3& scale) {
    Geometry mesh{.kind = Kind::Triangles, .triangles = std::make_unique<btTriangleMesh>()};
    const auto corner = [&](size_t index) { return ToBullet(source.points[source.triangles[index]] * scale); };
    for (size_t first = 0; first < source.triangles.size(); first += 3) {
        mesh.triangles->addTriangle(corner(first), corner(first + 1), corner(first + 2));
    }
    // Bullet's shape refers to the triangle mesh and does not copy it, so the geometry owns both
    // and they must live equally long.
    mesh.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.triangles.get(), true);
    return mesh;
}

Geometry Geometry::Ground(const HeightFieldCollider& field) {
    // Bullet centres a field on the middle of its range, so a symmetric range leaves the heights as they are.
    const double range = groundDepth / field.Scale().y;
    const Int2 samples = field.Resolution();
    // A field's own origin is its first sample, while Bullet's is the middle. With 5 samples a
    // side and a scale of 2, the centre is (4, 0, 4), which the Ground class subtracts again to
    // get back to that sample.
    const btVector3 half = ToBullet(field.Scale()) * btVector3(samples.x - 1, 0.0, samples.y - 1) * 0.5;
    // Bullet reads the heights in place, so edits show at once, but the array must neither move
    // nor go away while the shape exists. The final `false` leaves each cell split along the
    // diagonal that Ground::SurfaceAt assumes.
    Geometry ground{.kind = Kind::Ground,
                    .shape = std::make_unique<btHeightfieldTerrainShape>(samples.x, samples.y, field.Heights().data(),
                                                                         -range, range, 1, false),
                    .field = &field,
                    .center = half,
                    .halfExtents = half};
    // Bullet's samples are one unit apart until this scaling. It also multiplies the range, which
    // was divided by the same factor above and so ends up as `groundDepth` in world units.
    ground.shape->setLocalScaling(ToBullet(field.Scale()));
    return ground;
}

}  // namespace Engine::Dynamics
