// Questions and orders to the simulation as a whole. It runs by itself, in `Phase::Simulate`.
// Queries see new and teleported colliders at once.
#pragma once

#include <optional>
#include <span>

#include "engine/physics/collider.h"

namespace Engine {

enum class Triggers { Ignore, Include };

/// Which colliders a query sees.
struct QueryFilter {
    LayerMask layers = LayerMask::All();
    Triggers triggers = Triggers::Ignore;
};

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

struct RaycastCommand {
    Ray ray;
    float maxDistance = infinity;
    QueryFilter filter;
};

namespace Physics {

/// The nearest hit. A ray does not hit a convex collider that it starts in.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = infinity, const QueryFilter& filter = {});
/// Casts the rays as jobs of `batchSize`, one result for each. The jobs have joined when it returns, so they never
/// race a step, and the results can be read at any later time.
void RaycastBatch(std::span<const RaycastCommand> commands, std::span<std::optional<RaycastHit>> results,
                  size_t batchSize = 1);

/// These fill `buffer` from its start, stop when it is full, and return the filled part. They allocate nothing.
/// The pointers are good until the end of the frame.
std::span<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                std::span<Collider*> buffer, const QueryFilter& filter = {});
std::span<Collider*> OverlapSphere(const Vec3& center, float radius, std::span<Collider*> buffer,
                                   const QueryFilter& filter = {});

/// The two neither collide nor trigger, for as long as they live; deactivation does not undo it.
void IgnoreCollision(Collider& first, Collider& second, bool ignore = true);
bool LayersMeet(Layer first, Layer second);
Vec3 Gravity();

/// Takes in all written poses and changed settings now. Every step and query begins with this.
void SyncTransforms();

/// Where the time of the steps went, for benchmarks.
struct Profile {
    double stepSeconds = 0.0;
    double librarySeconds = 0.0;  ///< The part spent in the solver and the integrator.
};

/// Adds the time of all further steps to `profile`, until it is called with null.
void SetProfile(Profile* profile);

}  // namespace Physics
}  // namespace Engine
