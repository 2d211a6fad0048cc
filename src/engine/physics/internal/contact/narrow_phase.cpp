/*
 * Routes a pair to the test that suits its shapes: probes for a height field, Bullet's box test
 * for two boxes, and a nearest-point search for other convex shapes and for each mesh triangle
 * close by. The first shape of a pair has to be convex unless the second is a height field.
 * Detectors report to a ManifoldFiller, which merges their points into those kept from earlier
 * calls, and a final refresh brings the kept ones up to date. Overlaps answers yes or no and
 * leaves manifolds alone.
 */
#include "engine/physics/internal/contact/narrow_phase.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>

#include "engine/physics/internal/contact/ground_contact.h"

namespace Engine::Dynamics {
namespace {

using Detector = btDiscreteCollisionDetectorInterface;

/// Calls `visit(triangle)` for the triangles of `mesh` near a convex shape. They are in the mesh's space.
template <class Visitor>
void VisitTriangles(const Shape& mesh, const btConvexShape& convex, const btTransform& pose, const Visitor& visit) {
    struct Callback : btTriangleCallback {
        explicit Callback(const Visitor& visit) : visit(visit) {}
        void processTriangle(btVector3* corners, int, int) override {
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            triangle.setMargin(0.0);
            // The cross product is twice the triangle's area in length. Slivers are skipped
            // because they have no usable normal.
            if ((corners[1] - corners[0]).cross(corners[2] - corners[0]).length2() > SIMD_EPSILON) {
                visit(triangle);
            }
        }
        const Visitor& visit;
    } callback(visit);

    btVector3 min;
    btVector3 max;
    // The convex shape's box is taken in the mesh's space, where the triangles are stored, and
    // widened so that triangles within contact reach are visited too.
    convex.getAabb(mesh.pose.inverseTimes(pose), min, max);
    const btVector3 reach(contactReach, contactReach, contactReach);
    static_cast<const btConcaveShape&>(*mesh.geometry.shape).processAllTriangles(&callback, min - reach, max + reach);
}

/// Merges what a detector finds into the points that the manifold has kept.
class ManifoldFiller : public Detector::Result {
public:
    explicit ManifoldFiller(Pair& pair) : pair(pair) {}

    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}

    void addContactPoint(const btVector3& foundNormal, const btVector3& onSecond, btScalar distance) override {
        if (distance > contactReach) {
            return;
        }
        // The normal points from the second shape to the first, so a negative distance puts this
        // point inside the second.
        const btVector3 onFirst = onSecond + foundNormal * distance;
        const std::optional<btVector3> normal = SmoothedNormal(foundNormal, distance);
        if (!normal) {
            return;
        }
        // Both points are stored in the space of their own shape, which lets refreshContactPoints
        // follow them when the poses change.
        const btManifoldPoint point(pair.first->pose.invXform(onFirst), pair.second->pose.invXform(onSecond), *normal,
                                    distance);
        // A known point is replaced in its slot, which keeps its accumulated impulse. Adding it
        // again would make a duplicate that starts from nothing.
        if (const int known = pair.manifold.getCacheEntry(point); known >= 0) {
            pair.manifold.replaceContactPoint(point, known);
        } else {
            pair.manifold.addManifoldPoint(point);
        }
    }

    /// Set while the second shape is one triangle of a mesh.
    std::optional<btVector3> faceNormal;

private:
    /// The seams of a mesh must not act as kerbs for what slides or rolls across them.
    std::optional<btVector3> SmoothedNormal(const btVector3& normal, double distance) const {
        if (!faceNormal) {
            return normal;
        }
        constexpr double onFace = 0.9999;
        constexpr double nearFace = 0.9;
        const double agreement = faceNormal->dot(normal);
        // A gap to an edge or corner is ignored until the shapes touch. At an agreement of 0.95, a
        // point 0.01 away is dropped, while one 0.01 deep gets the face's normal. At 0.5 and 0.01
        // deep it keeps its own normal.
        if (std::abs(agreement) < onFace && distance > 0.0) {
            return std::nullopt;
        }
        // The sign keeps the normal on the side that the first shape is on, whichever way the
        // triangle is wound.
        return std::abs(agreement) > nearFace ? *faceNormal * std::copysign(1.0, agreement) : normal;
    }

    Pair& pair;
};

Detector::ClosestPointInput InputFor(const Pair& pair) {
    Detector::ClosestPointInput input;
    input.m_transformA = pair.first->pose;
    input.m_transformB = pair.second->pose;
    return input;
}

void FindNearestPoint(const Pair& pair, const btConvexShape& second, ManifoldFiller& filler) {
    const btConvexShape& first = pair.first->geometry.Convex();
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    Detector::ClosestPointInput input = InputFor(pair);
    // The search runs between the cores of the shapes, so both margins are added to the reach.
    // Without them, pairs with thick margins would be given up too early.
    input.m_maximumDistanceSquared = std::pow(first.getMargin() + second.getMargin() + contactReach, 2.0);
    btGjkPairDetector(&first, &second, &simplex, &depth).getClosestPoints(input, filler, nullptr);
}

const btBoxShape* AsBox(const Shape& shape) {
    const btCollisionShape* form = shape.geometry.shape.get();
    return form->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(form) : nullptr;
}

bool ConvexesOverlap(const btConvexShape& first, const btTransform& firstPose, const btConvexShape& second,
                     const btTransform& secondPose) {
    // This distance leaves out the margins, and there is none when even the cores overlap.
    btGjkEpaSolver2::sResults result;
    return !btGjkEpaSolver2::Distance(&first, firstPose, &second, secondPose, btVector3(1.0, 0.0, 0.0), result) ||
           result.distance <= first.getMargin() + second.getMargin();
}

}  // namespace

void FindContacts(Pair& pair) {
    const Shape& first = *pair.first;
    const Shape& second = *pair.second;
    if (second.geometry.kind == Geometry::Kind::Ground) {
        FindGroundContacts(pair);
        return;
    }

    btDbvtVolume reach = first.TightBounds();
    reach.Expand(btVector3(contactReach, contactReach, contactReach));
    if (!Intersect(reach, second.TightBounds())) {
        // Points kept from earlier calls would otherwise go on holding shapes that have parted.
        pair.manifold.clearManifold();
        return;
    }

    ManifoldFiller filler(pair);
    if (!second.geometry.IsConvex()) {
        VisitTriangles(second, first.geometry.Convex(), first.pose, [&](const btTriangleShape& triangle) {
            btVector3 normal;
            triangle.calcNormal(normal);
            // The normal comes out in the mesh's space and is turned into world space, where the
            // detector's normals are. It must be set before the search, as the filler reads it
            // while the search reports.
            filler.faceNormal = second.pose.getBasis() * normal;
            FindNearestPoint(pair, triangle, filler);
        });
    } else if (AsBox(first) && AsBox(second)) {
        // The box test can report several points at once, so a box rests firmly from the first
        // call.
        btBoxBoxDetector(AsBox(first), AsBox(second)).getClosestPoints(InputFor(pair), filler, nullptr);
    } else {
        // This finds one point per call. A full set builds up over several calls, which is why the
        // manifold is not cleared beforehand.
        FindNearestPoint(pair, second.geometry.Convex(), filler);
    }
    // Recomputes the world positions and distances of the kept points and drops those that have
    // drifted apart. It comes last so that it covers old and new points alike.
    pair.manifold.refreshContactPoints(first.pose, second.pose);
}

bool Overlaps(const btConvexShape& convex, const btTransform& pose, const Shape& other) {
    if (other.geometry.IsConvex()) {
        return ConvexesOverlap(convex, pose, other.geometry.Convex(), other.pose);
    }
    // The lowest point is the support point towards world down, with that direction first turned
    // into the convex shape's space. If it is not under the surface, or lies beyond the field, the
    // triangles decide.
    if (other.geometry.kind == Geometry::Kind::Ground) {
        // This settles what is buried, and spares a large trigger the test against each of the triangles in it.
        const btVector3 lowest = pose * convex.localGetSupportingVertex(-pose.getBasis()[1]);
        if (Ground(other).Contains(lowest)) {
            return true;
        }
    }
    bool overlaps = false;
    if (other.geometry.shape) {
        // The visitor cannot stop the walk, so after the first hit the remaining triangles skip
        // the costly test.
        VisitTriangles(other, convex, pose, [&](const btTriangleShape& triangle) {
            overlaps = overlaps || ConvexesOverlap(convex, pose, triangle, other.pose);
        });
    }
    return overlaps;
}

}  // namespace Engine::Dynamics
