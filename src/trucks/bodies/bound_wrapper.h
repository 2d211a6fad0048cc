// The handles through which large bodies have an entity, and with it bounds and an activity state.
#pragma once

#include "engine/ecs/world.h"
#include "engine/scene/prelude.h"

namespace Korvane::DynamicBody {

/// Owns one entity of the default world; without such a world it holds none.
class BoundWrapper {
public:
    BoundWrapper() = default;
    BoundWrapper(Engine::Object& object, const Engine::Bounds& localBounds) { SetNew(object, localBounds); }

    Engine::Entity Entity() const { return entity; }
    /// It does not dispose of an entity that it already holds.
    void SetNew(Engine::Object& object, const Engine::Bounds& localBounds);
    void Dispose();
    /// While frozen, the player's distance no longer wakes the body or puts it to sleep: an object that has been
    /// switched off stays off.
    void SetFrozen(bool isFrozen);

private:
    Engine::Ref<Engine::EntityWorld> world;
    Engine::Entity entity;
};

/// Gives its object an entity while it is enabled.
class BoundWrapperBehaviour final : public Engine::Component {
public:
    static void Describe(Engine::Type<BoundWrapperBehaviour>& type);

private:
    void OnEnable() override { boundWrapper.SetNew(Owner(), localBounds); }
    void OnDisable() override { boundWrapper.Dispose(); }

    Engine::Bounds localBounds;
    BoundWrapper boundWrapper;
};

/// Freezes the state of another body's entity, and widens the reach in which it wakes plants.
class BoundPlantExtentWrapper {
public:
    BoundPlantExtentWrapper() = default;
    BoundPlantExtentWrapper(Engine::Entity entity, const Engine::Vec3& extent) { SetNew(entity, extent); }

    void SetNew(Engine::Entity held, const Engine::Vec3& extent);
    /// The extent stays until the body's state next changes.
    void Dispose();

private:
    Engine::Ref<Engine::EntityWorld> world;
    Engine::Entity entity;
};

}  // namespace Korvane::DynamicBody

namespace Korvane::Tools::Entity {

/// Gives its object an entity, made of what its components have to offer, for as long as it lives. The entity goes
/// with the object, so that no system meets a wheel of a truck that is gone.
class SimpleConvertToEntity final : public Engine::Component {
public:
    Engine::Entity Entity() const { return entity; }

private:
    void OnWake() override;
    void OnDestroy() override;

    Engine::Ref<Engine::EntityWorld> world;
    Engine::Entity entity;
};

}  // namespace Korvane::Tools::Entity
