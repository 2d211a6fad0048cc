// Structural changes that are recorded now, perhaps in a job, and made later on the main thread.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/ecs/entity_store.h"

namespace Engine {

/// One thread records at a time. A command for an entity that has died by then does nothing.
class CommandBuffer {
public:
    template <class T>
    void Add(Entity entity) {
        commands.emplace_back([entity](EntityStore& store) { store.Add<T>(entity); });
    }

    template <class T>
    void Add(Entity entity, T value) {
        commands.emplace_back([entity, value](EntityStore& store) { store.Add(entity, value); });
    }

    template <class T>
    void Remove(Entity entity) {
        commands.emplace_back([entity](EntityStore& store) { store.Remove<T>(entity); });
    }

    void Destroy(Entity entity) {
        commands.emplace_back([entity](EntityStore& store) { store.Destroy(entity); });
    }

    /// Makes the changes in the order recorded, and forgets them.
    void Playback(EntityStore& store) {
        for (const auto& command : std::exchange(commands, {})) {
            command(store);
        }
    }

private:
    std::vector<std::function<void(EntityStore&)>> commands;
};

}  // namespace Engine
