/*
 * Ties scene objects to entities of the default world, so that the body systems can find them.
 * BoundWrapper creates an entity with bounds and activity state, BoundPlantExtentWrapper borrows
 * one that exists already, and SimpleConvertToEntity only registers its object. Each keeps the
 * world it used, and does nothing to entities when there was none.
 */
#include "trucks/bodies/bound_wrapper.h"

#include "terrain/bodies/body_components.h"

namespace Korvane::DynamicBody {

void BoundWrapper::SetNew(Engine::Object& object, const Engine::Bounds& localBounds) {
    world = Engine::EntityWorld::Default();
    if (!world) {
        entity = {};
        return;
    }
    entity = world->Register(object);
    world->Add(entity, LocalBounds{localBounds});
    // The world bounds and the pose start at their defaults; the body systems fill them in on
    // their next update.
    world->Add<WorldBounds>(entity);
    world->Add<LocalToWorld>(entity);
    world->Add<BoundState>(entity);
    world->Add<BoundPlantExtent>(entity);
}

void BoundWrapper::Dispose() {
    if (world) {
        world->Destroy(entity);
    }
    entity = {};
}

void BoundWrapper::SetFrozen(bool isFrozen) {
    if (!world) {
        return;
    }
    if (isFrozen) {
        // BoundStateUpdateSystem leaves out entities with this component, so state and smoothed
        // speed stay as they were.
        world->Add<BoundStateDisable>(entity);
    } else {
        world->Remove<BoundStateDisable>(entity);
    }
}

void BoundWrapperBehaviour::Describe(Engine::Type<BoundWrapperBehaviour>& type) {
    type.Field("localBounds", &BoundWrapperBehaviour::localBounds);
}

void BoundPlantExtentWrapper::SetNew(Engine::Entity held, const Engine::Vec3& extent) {
    // Releases the entity held before, which would otherwise stay frozen once the handle moves on.
    Dispose();
    world = Engine::EntityWorld::Default();
    entity = held;
    if (world) {
        world->Add(entity, BoundPlantExtent{extent});
        // Also keeps the extent just set from being overwritten when the body changes state.
        world->Add<BoundStateDisable>(entity);
    }
}

void BoundPlantExtentWrapper::Dispose() {
    if (world) {
        world->Remove<BoundStateDisable>(entity);
    }
    entity = {};
}

}  // namespace Korvane::DynamicBody

namespace Korvane::Tools::Entity {

void SimpleConvertToEntity::OnWake() {
    world = Engine::EntityWorld::Default();
    if (world) {
        entity = world->Register(Owner());
    }
}

void SimpleConvertToEntity::OnDestroy() {
    if (world) {
        world->Destroy(entity);
    }
    entity = {};
}

}  // namespace Korvane::Tools::Entity
