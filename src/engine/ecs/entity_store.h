// Entities and their components.
//
// A component is any copyable value type; one without fields is a tag and takes no room. A `Ref<T>` serves as a
// component that leads to a scene component, and a `std::shared_ptr<T>` as one that many entities share.
// A reference to a component is good until that component is removed.
// Jobs may get and write components, but only the main thread creates, destroys, adds and removes.
#pragma once

#include <array>
#include <memory>
#include <typeinfo>

#include "engine/core/ref.h"
#include "engine/ecs/storage.h"

namespace Engine {

class EntityStore : public Referent {
public:
    EntityStore() = default;
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;

    template <class... Types>
    Entity Create(Types... components) {
        const Entity entity = NewEntity();
        (Add(entity, std::move(components)), ...);
        return entity;
    }

    /// Harmless on a dead entity.
    void Destroy(Entity entity);
    bool Exists(Entity entity) const {
        return static_cast<size_t>(entity.index) < slots.size() && slots[entity.index].isAlive &&
               slots[entity.index].version == entity.version;
    }
    int EntityCount() const { return static_cast<int>(slots.size() - freeIndices.size()); }

    /// Adds a default `T` unless the entity has one or is dead.
    template <class T>
    void Add(Entity entity) {
        if (!Has<T>(entity)) {
            Add(entity, T());
        }
    }

    /// Adds the component or overwrites it. Harmless on a dead entity.
    template <class T>
    void Add(Entity entity, [[maybe_unused]] T value) {
        if (T* present = Find<T>(entity)) {
            *present = std::move(value);
        } else if (Exists(entity)) {
            const int id = Detail::EntityComponentId<T>();
            if constexpr (!std::is_empty_v<T>) {
                if (!pools[id]) {
                    pools[id] = std::make_unique<Detail::Pool<T>>();
                }
                PoolOf<T>().Insert(entity.index, std::move(value));
            }
            Mark(entity, id, true);
        }
    }

    /// Harmless if the entity has none or is dead.
    template <class T>
    void Remove(Entity entity) {
        if (Has<T>(entity)) {
            Erase(entity, Detail::EntityComponentId<T>());
        }
    }

    template <class T>
    bool Has(Entity entity) const {
        return Exists(entity) && slots[entity.index].signature[Detail::EntityComponentId<T>()];
    }

    /// Null if the entity has none or is dead.
    template <class T>
    T* Find(Entity entity) const {
        if (!Has<T>(entity)) {
            return nullptr;
        }
        if constexpr (std::is_empty_v<T>) {
            static T tag;
            return &tag;
        } else {
            return &PoolOf<T>().At(entity.index);
        }
    }

    /// Like `Find`, but throws if there is none.
    template <class T>
    T& Get(Entity entity) const {
        T* found = Find<T>(entity);
        if (!found) {
            ThrowMissing(entity, typeid(T));
        }
        return *found;
    }

    /// Grows whenever an entity gains or loses a `T`.
    template <class T>
    std::uint64_t OrderVersion() const {
        return orderVersions[Detail::EntityComponentId<T>()];
    }

private:
    template <class...>
    friend class Query;
    friend class WorldFormat;

    struct Slot {
        Detail::Signature signature;
        std::int32_t version = 0;
        bool isAlive = false;
    };

    template <class T>
    using ByType = std::array<T, Detail::maxEntityComponentTypes>;

    template <class T>
    Detail::Pool<T>& PoolOf() const {
        return static_cast<Detail::Pool<T>&>(*pools[Detail::EntityComponentId<T>()]);
    }

    Entity NewEntity();
    void Mark(Entity entity, int id, bool isPresent);
    void Erase(Entity entity, int id);
    const Detail::Matches& MatchesOf(const Detail::Signature& all, const Detail::Signature& none);
    [[noreturn]] static void ThrowMissing(Entity entity, const std::type_info& type);

    std::vector<Slot> slots;
    std::vector<int> freeIndices;
    ByType<std::unique_ptr<Detail::PoolBase>> pools;
    ByType<std::uint64_t> orderVersions{};
    std::deque<Detail::Matches> allMatches;
    ByType<std::vector<Detail::Matches*>> matchesByType;
};

}  // namespace Engine
