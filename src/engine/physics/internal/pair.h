// Two shapes that are near enough to need watching.
#pragma once

#include <array>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/internal/shape.h"
#include "engine/physics/internal/tuning.h"
#include "engine/physics/listeners.h"

namespace Engine::Dynamics {

constexpr int maxContacts = MANIFOLD_CACHE_SIZE;

/// What passed between two shapes in one step, as the first of them sees it.
struct Touch {
    std::array<ContactPoint, maxContacts> contacts;
    int contactCount = 0;
    Vec3 impulse;
    Vec3 relativeVelocity;
};

struct Pair {
    Shape& Other(const Shape& shape) const { return &shape == first ? *second : *first; }

    /// Gives the contact points their friction and bounce, and the manifold its bodies.
    void PrepareForSolver(const btRigidBody& immovable);
    /// Adds the sub-step's impulses to `touch`.
    void RecordSolution();

    Shape* first = nullptr;  ///< Always convex.
    Shape* second = nullptr;
    bool isTrigger = false;
    btPersistentManifold manifold{nullptr, nullptr, 0, contactReach, BT_LARGE_FLOAT};  ///< Normals point at `first`.
    std::array<btVector3, maxContacts> approach;  ///< The second's velocity less the first's, before the solver ran.

    Touch touch;
    bool isTouching = false;
    bool wasTouching = false;  ///< As the listeners last heard.
    bool isListed = false;     ///< In the reports.

    std::uint64_t lastSearch = 0;
    std::uint64_t lastSubStep = 0;
    std::uint64_t lastStep = 0;
};

}  // namespace Engine::Dynamics
