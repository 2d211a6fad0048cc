/*
 * Connects a collider component to its shape in the simulation. Enabling and disabling enter and
 * withdraw the shape, while changes of pose, parent, layer or geometry only mark it stale, to be
 * taken in later.
 */
#include "engine/physics/collider.h"

#include "engine/physics/internal/world.h"

namespace Engine {

using namespace Dynamics;

Collider::Collider() : shape(std::make_unique<Shape>(*this)) {}

Collider::~Collider() = default;

void Collider::Describe(Type<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
}

RigidBody* Collider::AttachedBody() const {
    // The body stored in the shape counts only while the shape is simulated and not stale;
    // otherwise the answer comes from the tree as it stands now.
    if (shape->isInWorld && !shape->isStale && shape->body) {
        return &shape->body->owner;
    }
    return CanJoinBody() ? NearestBody(&Owner()) : nullptr;
}

Bounds Collider::WorldBounds() const {
    const Geometry& geometry = shape->FittedGeometry();
    btVector3 min = ToBullet(Owner().Position());
    btVector3 max = min;
    // Without a shape the box stays a single point at the object's position.
    if (geometry.shape) {
        geometry.shape->getAabb(shape->PoseInScene(), min, max);
    }
    return Bounds::FromMinMax(ToEngine(min), ToEngine(max));
}

void Collider::SetTrigger(bool trigger) {
    if (std::exchange(isTrigger, trigger) != trigger) {
        Reshape();
    }
}

const PhysicsMaterial& Collider::Material() const {
    return material ? *material : PerRun<PhysicsMaterial>();
}

void Collider::Reshape() {
    // Marking the shape stale leaves the fitted scale alone, so a change of geometry has to clear
    // it as well.
    shape->fittedScale.reset();
    shape->MarkStale();
}

void Collider::OnWake() {
    WatchPose();
}

void Collider::OnEnable() {
    shape->Enter();
}

void Collider::OnDisable() {
    shape->Leave();
}

void Collider::OnParentChanged() {
    shape->MarkStale();
}

void Collider::OnLayerChanged() {
    shape->MarkStale();
}

void Collider::OnPoseWritten(const Object& /*moved*/) {
    shape->MarkStale();
}

}  // namespace Engine
