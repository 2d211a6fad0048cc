// A rigid body as the simulation sees it.
#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/collider.h"
#include "engine/physics/internal/convert.h"
#include "engine/physics/rigid_body.h"

namespace Engine::Dynamics {

struct Link;
struct Shape;

struct MassLayout {
    btVector3 center = zero;               ///< Along the object's axes.
    btVector3 unitInertia{0.1, 0.1, 0.1};  ///< Of one kilogram. A body without colliders keeps this.
};

struct Body {
    explicit Body(RigidBody& owner);

    void Enter();
    void Leave();
    /// Has `Refresh` run before the next step or query.
    void MarkStale();
    /// The same, after a change to what its mass is worked out from.
    void MarkMassStale();
    /// Takes in the component's pose, mass and place in the tree.
    void Refresh();
    /// From the solid colliders, as if all were of one density. It also works outside the simulation.
    MassLayout Layout() const;
    /// Its enabled colliders that are not triggers, whether or not they have woken yet.
    std::vector<Collider*> SolidColliders() const;

    void Wake();
    void Stop();
    /// One sub-step's share of gravity, drag and the game's pushes.
    void Accelerate(const btVector3& gravity);
    void LimitSpin();
    /// Takes in where the solver's body has got to, and brings the shapes along.
    void FollowSolver();
    /// Tells the broad phase where its shapes are.
    void PlaceShapes();
    /// Moves the objects of this body and the bodies below it to their simulated poses.
    void WritePoses(std::uint64_t step);

    RigidBody& owner;
    btRigidBody solid{1.0, nullptr, nullptr, btVector3(1.0, 1.0, 1.0)};  ///< Its origin is the centre of mass.
    btTransform pose = btTransform::getIdentity();                       ///< Of the object.
    btVector3 centerOfMass = zero;
    MassLayout measured;
    btVector3 pendingImpulse = zero;
    btVector3 pendingAngularImpulse = zero;

    std::vector<Shape*> shapes;
    std::vector<Link*> links;
    Body* outer = nullptr;  ///< The nearest body above it in the tree.
    std::vector<Body*> nested;

    bool isInWorld = false;
    bool isStale = false;
    bool isMassStale = true;
    bool wasTeleported = false;
    bool isAwake = false;
    int stillSteps = 0;
    std::uint64_t writtenStep = 0;
    std::uint64_t visitedStep = 0;

private:
    void SetOuter(Body* newOuter);
    MassLayout MeasureColliders() const;
    void TakeMass();
};

/// The nearest enabled body on or above `object`.
RigidBody* NearestBody(const Object* object);

}  // namespace Engine::Dynamics
