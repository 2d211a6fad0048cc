// A collider as the simulation sees it.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/collider.h"
#include "engine/physics/internal/geometry.h"

namespace Engine::Dynamics {

struct Body;
struct Pair;

/// Each has a leaf of its own in the broad phase, so layers, materials and reports are per collider.
struct Shape {
    explicit Shape(Collider& collider) : collider(collider) {}

    void Enter();
    void Leave();
    /// Has `Refresh` run before the next step or query.
    void MarkStale();
    /// Takes in the collider's body, pose and form.
    void Refresh();

    /// The geometry, rebuilt first if the collider or its scale changed. It also works outside the simulation.
    const Geometry& FittedGeometry();
    /// Where the geometry is according to the scene.
    btTransform PoseInScene() const;
    void FollowBody();
    btDbvtVolume TightBounds() const;
    void SetBody(Body* newBody);
    /// Its body, if forces move that.
    Body* DynamicBody() const;
    /// Wakes its body and those that may touch it.
    void WakeNeighbours() const;

    Collider& collider;
    Geometry geometry;
    std::optional<Vec3> fittedScale;  ///< Empty when the geometry is out of date.
    bool wasRebuilt = false;          ///< Since the last `Refresh`.
    std::vector<Ref<Collider>> ignored;

    Body* body = nullptr;
    btTransform poseInBody = btTransform::getIdentity();  ///< Relative to the body's object.
    btTransform pose = btTransform::getIdentity();
    Layer layer;

    bool isInWorld = false;
    bool isStale = false;
    bool hasMoved = false;  ///< Listed in the broad phase for a search for pairs.
    btDbvtNode* leaf = nullptr;
    std::vector<Pair*> pairs;
};

}  // namespace Engine::Dynamics
