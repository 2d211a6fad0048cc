/*
 * Owns a world's systems, runs its three groups and ties entities to scene objects. An update
 * first destroys the entities whose object is gone, so the groups that follow don't meet them.
 */
#include "engine/ecs/world.h"

#include "engine/core/per_run.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"

namespace Engine {
namespace {

struct DefaultWorld {
    Ref<EntityWorld> world;
};

}  // namespace

EntityWorld::EntityWorld(std::string name) : name(std::move(name)) {}

EntityWorld::~EntityWorld() {
    ExpireRefs();
    // Every system hears of the end before the first is freed, because systems may hold plain
    // pointers to each other.
    for (size_t index = systems.size(); index-- > 0;) {
        System& system = *systems[index];
        Guarded(&system, [&] { system.OnDestroy(); });
    }
    // One at a time from the back, since a vector promises no order when it destroys its elements.
    while (!systems.empty()) {
        systems.pop_back();
    }
}

EntityWorld* EntityWorld::Default() {
    const DefaultWorld* holder = FindPerRun<DefaultWorld>();
    return holder ? holder->world.Get() : nullptr;
}

void EntityWorld::MakeDefault() {
    PerRun<DefaultWorld>().world = this;
}

System* EntityWorld::FindSystem(const std::type_info& type) const {
    for (const auto& owned : systems) {
        System& system = *owned;
        // The exact type counts: a system derived from the wanted type is not a match.
        if (typeid(system) == type) {
            return &system;
        }
    }
    return nullptr;
}

System& EntityWorld::Adopt(std::unique_ptr<System> system) {
    // Stored before `OnCreate`, or a lookup from there would create a second one. The reference is
    // to the system itself, so it survives growth of the vector.
    System& adopted = *systems.emplace_back(std::move(system));
    adopted.OnCreate();
    return adopted;
}

void EntityWorld::Update() {
    DestroyOrphans();
    Initialization().Update();
    Simulation().Update();
    Presentation().Update();
}

void EntityWorld::JoinFrameLoop() {
    Event<>& frame = Loop::At(Phase::Entities);
    // Makes a repeated call harmless: the world still updates once a frame.
    frame.RemoveOwnedBy(this);
    frame.Add(this, &EntityWorld::Update);
}

void EntityWorld::Retire() {
    for (SystemGroup* group : {&Simulation(), &Presentation(), &Initialization()}) {
        group->SetEnabled(false);
    }
    Loop::At(Phase::Entities).RemoveOwnedBy(this);
    // Another world may have become the default by now, and then it stays so.
    if (Default() == this) {
        PerRun<DefaultWorld>().world = nullptr;
    }
}

Entity EntityWorld::Register(Object& object) {
    const Entity entity = Create(Ref<Object>(object));
    for (EntitySource* source : object.GetAll<EntitySource>()) {
        source->AddToEntity(*this, entity);
    }
    return entity;
}

void EntityWorld::DestroyOrphans() {
    // Runs in every frame over every registered entity, and seldom finds one: it looks first and destroys after.
    std::vector<Entity> orphans;
    for (const Entity entity : Query<const Ref<Object>>(*this).Entities()) {
        if (!Get<Ref<Object>>(entity)) {
            orphans.push_back(entity);
        }
    }
    for (const Entity entity : orphans) {
        Destroy(entity);
    }
}

}  // namespace Engine
