// An entity world: entities, the systems that work on them, and its place in the frame.
#pragma once

#include <string>

#include "engine/ecs/system.h"

namespace Engine {

class Object;

/// The three groups that every world has. Each frame runs them in this order.
class InitializationSystemGroup final : public SystemGroup {
    using SystemGroup::SystemGroup;
};
class SimulationSystemGroup final : public SystemGroup {
    using SystemGroup::SystemGroup;
};
class PresentationSystemGroup final : public SystemGroup {
    using SystemGroup::SystemGroup;
};

/// Implemented by a scene component that has something to give to the entity of its object: a record, or a `Ref`
/// to itself.
class EntitySource {
public:
    virtual ~EntitySource() = default;
    virtual void AddToEntity(EntityWorld& world, Entity entity) = 0;
};

class EntityWorld final : public EntityStore {
public:
    explicit EntityWorld(std::string name);
    /// Calls every system's `OnDestroy`, the newest first, and then frees them.
    ~EntityWorld() override;

    /// The world that scene components put their entities in; null if there is none.
    static EntityWorld* Default();
    void MakeDefault();

    const std::string& Name() const { return name; }

    /// Null if it was never created.
    template <class T>
    T* FindSystem() const {
        return static_cast<T*>(FindSystem(typeid(T)));
    }

    /// A system that is created here runs only once a group has it.
    template <class T>
    T& GetOrCreateSystem() {
        T* found = FindSystem<T>();
        return found ? *found : static_cast<T&>(Adopt(std::make_unique<T>(*this)));
    }

    SystemGroup& Initialization() { return GetOrCreateSystem<InitializationSystemGroup>(); }
    SystemGroup& Simulation() { return GetOrCreateSystem<SimulationSystemGroup>(); }
    SystemGroup& Presentation() { return GetOrCreateSystem<PresentationSystemGroup>(); }

    /// Runs the three groups once.
    void Update();
    /// Has `Update` called in every frame, at `Phase::Entities`.
    void JoinFrameLoop();
    /// Stops the three groups at once. The world is no longer the default, so whatever comes next never sees it.
    void Retire();

    /// A new entity with a `Ref<Object>` and whatever the object's `EntitySource` components give it.
    Entity Register(Object& object);
    /// Destroys the registered entities whose objects are gone, so that no system meets an empty `Ref`. `Update`
    /// begins with this; so should whoever updates a group by hand.
    void DestroyOrphans();

private:
    System* FindSystem(const std::type_info& type) const;
    System& Adopt(std::unique_ptr<System> system);

    std::string name;
    std::vector<std::unique_ptr<System>> systems;
};

template <class T>
T& SystemGroup::Add() {
    T& system = World().template GetOrCreateSystem<T>();
    Add(system);
    return system;
}

}  // namespace Engine
