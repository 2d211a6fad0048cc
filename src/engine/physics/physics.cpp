/*
 * Answers rays and overlap queries from the broad phase's tree, and passes orders on to the run's
 * `World`. A query first syncs the world, then lets the tree pick candidates by their boxes,
 * filters them, and tests the exact shapes. A batch syncs once before its jobs start, so that they
 * only read the tree.
 */
#include "engine/physics/physics.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/jobs.h"
#include "engine/physics/internal/contact/narrow_phase.h"
#include "engine/physics/internal/world.h"

namespace Engine {

using namespace Dynamics;

namespace {

const BroadPhase& SyncedShapes() {
    World& world = PerRun<World>();
    world.Sync();
    return world.broadPhase;
}

// The null test comes first because a collider can be without a shape, and `CastAt` dereferences
// it.
bool Sees(const QueryFilter& filter, const Shape& shape) {
    return shape.geometry.shape && filter.layers.Contains(shape.layer) &&
           (filter.triggers == Triggers::Include || !shape.collider.IsTrigger());
}

/// Finds the nearest hit of one ray. It touches no `Ref`, so it can run as a job.
class RaySearch {
public:
    explicit RaySearch(const RaycastCommand& command)
        : filter(command.filter),
          origin(ToBullet(command.ray.origin)),
          direction(ToBullet(Normalized(command.ray.direction))),
          distance(command.maxDistance) {}

    void Run(const BroadPhase& shapes) {
        // The negated comparison also turns away a distance that is NaN. Nothing is searched then,
        // and `Result` returns no hit.
        if (direction.isZero() || !IsFinite(ToEngine(origin)) || !(distance > 0.0)) {
            return;
        }
        // The box test uses the nearest hit so far: after a hit at 3, a box that the ray enters at
        // 4 is skipped.
        shapes.Search([&](const btDbvtVolume& box) { return StretchWithin(box).has_value(); },
                      [&](const Shape& shape) {
                          if (Sees(filter, shape)) {
                              CastAt(shape);
                          }
                          return true;
                      });
    }

    std::optional<RaycastHit> Result() const {
        if (!nearest) {
            return std::nullopt;
        }
        return RaycastHit{nearest->collider, ToEngine(At(distance)), ToEngine(normal), static_cast<float>(distance)};
    }

private:
    btVector3 At(double along) const { return origin + direction * along; }

    /// The distances at which the ray enters and leaves a box, up to the nearest hit so far.
    std::optional<std::pair<double, double>> StretchWithin(const btDbvtVolume& box) const {
        double enter = 0.0;
        double leave = distance;
        for (int axis = 0; axis < 3; ++axis) {
            // On an axis along which the ray does not move, the division gives infinities: of like
            // sign if the origin lies outside the box, which rules it out, and of opposite sign
            // inside, which limits nothing.
            const double toMin = (box.Mins()[axis] - origin[axis]) / direction[axis];
            const double toMax = (box.Maxs()[axis] - origin[axis]) / direction[axis];
            // From x = 0 along +x, a box from 2 to 5 gives enter 2 and leave 5. Towards -x, a box
            // from -5 to -2 gives 5 and 2, which min and max put in order. If the ray starts
            // inside, enter stays 0.
            enter = std::max(enter, std::min(toMin, toMax));
            leave = std::min(leave, std::max(toMin, toMax));
        }
        return enter < leave ? std::optional(std::pair(enter, leave)) : std::nullopt;
    }

    // Casts only along the stretch inside the shape's box, which has finite ends even when the
    // ray's distance is infinite. The stretch ends at the nearest hit so far, so a new hit needs
    // no comparison with the old one.
    void CastAt(const Shape& shape) {
        const auto [enter, leave] = *StretchWithin(shape.leaf->volume);
        // Bullet's `hasHit` checks for a recorded object, so the cast needs a real one, though
        // nothing reads it.
        btCollisionObject unused;
        btCollisionWorld::ClosestRayResultCallback hit(At(enter), At(leave));
        btCollisionWorld::rayTestSingle(Translation(At(enter)), Translation(At(leave)), &unused,
                                        shape.geometry.shape.get(), shape.pose, hit);
        if (hit.hasHit()) {
            nearest = &shape;
            // The fraction counts along the stretch, not the whole ray: 0.5 between 2 and 5 is a
            // distance of 3.5.
            distance = std::lerp(enter, leave, hit.m_closestHitFraction);
            normal = hit.m_hitNormalWorld.normalized();
        }
    }

    QueryFilter filter;
    btVector3 origin;
    btVector3 direction;
    double distance;
    const Shape* nearest = nullptr;
    btVector3 normal = zero;
};

std::span<Collider*> Overlap(const btConvexShape& convex, const btTransform& pose, std::span<Collider*> buffer,
                             const QueryFilter& filter) {
    btDbvtVolume box;
    convex.getAabb(pose, box.tMins(), box.tMaxs());
    size_t count = 0;
    SyncedShapes().SearchBox(box, [&](const Shape& shape) {
        // The room is checked first, so an empty buffer is never written to. A buffer of 2 gets
        // the first two matches that the search meets, not the nearest two.
        if (count < buffer.size() && Sees(filter, shape) && Overlaps(convex, pose, shape)) {
            buffer[count++] = &shape.collider;
        }
        return count < buffer.size();
    });
    return buffer.first(count);
}

void SetIgnored(Collider& collider, Collider& other, bool ignore) {
    Shape& shape = collider.Simulated();
    // Dropping the old entry before adding keeps one entry however often the pair is ignored, and
    // clears out references to colliders that are gone.
    std::erase_if(shape.ignored, [&](const Ref<Collider>& each) { return !each || each == &other; });
    if (ignore) {
        shape.ignored.emplace_back(other);
    }
    shape.MarkStale();
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    RaySearch search({ray, maxDistance, filter});
    search.Run(SyncedShapes());
    return search.Result();
}

void Physics::RaycastBatch(std::span<const RaycastCommand> commands, std::span<std::optional<RaycastHit>> results,
                           size_t batchSize) {
    if (results.size() < commands.size()) {
        throw Error("{} rays need more room than {} results", commands.size(), results.size());
    }
    // The list is kept for the run and reused, so its memory serves later batches.
    std::vector<RaySearch>& searches = PerRun<std::vector<RaySearch>>();
    searches.clear();
    for (const RaycastCommand& command : commands) {
        searches.emplace_back(command);
    }
    const BroadPhase& shapes = SyncedShapes();
    Jobs::For(searches.size(), batchSize, [&](size_t index) { searches[index].Run(shapes); });
    // Results are collected here and not in the jobs, because a `RaycastHit` holds a `Ref`.
    std::ranges::transform(searches, results.begin(), &RaySearch::Result);
}

std::span<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                         std::span<Collider*> buffer, const QueryFilter& filter) {
    btBoxShape box(ToBullet(glm::abs(halfExtents)));
    // Without a margin, Bullet's box has sharp corners at the full half extents.
    box.setMargin(0.0);
    return Overlap(box, btTransform(ToBullet(rotation), ToBullet(center)), buffer, filter);
}

std::span<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> buffer,
                                            const QueryFilter& filter) {
    return Overlap(btSphereShape(radius), Translation(ToBullet(center)), buffer, filter);
}

// Each collider lists the other, so undoing it must also clear both lists.
void Physics::IgnoreCollision(Collider& first, Collider& second, bool ignore) {
    SetIgnored(first, second, ignore);
    SetIgnored(second, first, ignore);
}

bool Physics::LayersMeet(Layer first, Layer second) {
    return PerRun<World>().settings.LayersMeet(first, second);
}

Vec3 Physics::Gravity() {
    return PerRun<World>().settings.gravity;
}

void Physics::SyncTransforms() {
    PerRun<World>().Sync();
}

// Only the pointer is kept, so the profile must live until another one or null replaces it.
void Physics::SetProfile(Profile* profile) {
    PerRun<World>().profile = profile;
}

}  // namespace Engine
