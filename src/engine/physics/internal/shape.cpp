/*
 * Keeps a collider's geometry, pose and body in step with the scene. A change only marks the shape
 * stale and queues it in the world; Refresh later picks the body, fits the geometry, works out the
 * pose and places the shape in the broad phase, in that order, since later parts use the earlier
 * ones. Between refreshes, a shape on a body can simply follow that body's pose.
 */
#include "engine/physics/internal/shape.h"

#include "engine/physics/internal/world.h"

namespace Engine::Dynamics {

void Shape::Enter() {
    isInWorld = true;
    MarkStale();
}

void Shape::Leave() {
    World& world = PerRun<World>();
    // Neighbours are found through the pairs, so they are woken before the shape leaves the broad
    // phase.
    WakeNeighbours();
    world.broadPhase.Remove(*this);
    SetBody(nullptr);
    if (std::exchange(isStale, false)) {
        std::erase(world.staleShapes, this);
    }
    isInWorld = false;
}

void Shape::MarkStale() {
    if (isInWorld && !std::exchange(isStale, true)) {
        PerRun<World>().staleShapes.push_back(this);
    }
}

void Shape::Refresh() {
    const RigidBody* attached = collider.AttachedBody();  // It searches the tree only while this is stale.
    isStale = false;
    Body* newBody = attached && attached->Simulated().isInWorld ? &attached->Simulated() : nullptr;
    if ((newBody == nullptr) != (body == nullptr)) {
        fittedScale.reset();  // A mesh is a hull on a body only.
    }
    SetBody(newBody);
    FittedGeometry();
    layer = collider.Owner().GetLayer();
    pose = PoseInScene();

    if (body) {
        const btTransform placed = PoseWithin(collider.Owner(), body->owner.Owner()) * Translation(geometry.center);
        if (wasRebuilt || (!(placed == poseInBody) && !collider.IsTrigger())) {
            body->MarkMassStale();
        }
        poseInBody = placed;
    }
    // The flag may date from a FittedGeometry call made before this refresh. Cached contact points
    // belong to the old geometry, so they go.
    if (std::exchange(wasRebuilt, false)) {
        for (Pair* pair : pairs) {
            pair->manifold.clearManifold();
        }
    }
    PerRun<World>().broadPhase.Place(*this);
}

const Geometry& Shape::FittedGeometry() {
    const Vec3 scale = collider.Owner().WorldScale();
    // An empty fittedScale equals no scale, so resetting it forces a rebuild.
    if (fittedScale != scale) {
        geometry = collider.BuildGeometry(scale);
        fittedScale = scale;
        wasRebuilt = true;
    }
    return geometry;
}

btTransform Shape::PoseInScene() const {
    const Object& object = collider.Owner();
    // A field takes only the object's position; rotation is left out.
    const btTransform origin = geometry.field ? Translation(ToBullet(object.Position())) : WorldPose(object);
    return origin * Translation(geometry.center);
}

void Shape::FollowBody() {
    pose = body->pose * poseInBody;
}

btDbvtVolume Shape::TightBounds() const {
    btVector3 min = pose.getOrigin();
    btVector3 max = min;
    // Without a shape, the box is the single point at the pose's origin.
    if (geometry.shape) {
        geometry.shape->getAabb(pose, min, max);
    }
    return btDbvtVolume::FromMM(min, max);
}

void Shape::SetBody(Body* newBody) {
    if (newBody == body) {
        return;
    }
    if (body) {
        std::erase(body->shapes, this);
        body->MarkMassStale();
    }
    body = newBody;
    if (body) {
        body->shapes.push_back(this);
        body->MarkMassStale();
    }
}

Body* Shape::DynamicBody() const {
    return body && !body->owner.IsKinematic() ? body : nullptr;
}

void Shape::WakeNeighbours() const {
    for (const Pair* pair : pairs) {
        for (const Shape* side : {pair->first, pair->second}) {
            if (side->body && !pair->isTrigger) {
                side->body->Wake();
            }
        }
    }
}

}  // namespace Engine::Dynamics
