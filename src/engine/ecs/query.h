// The entities that have certain components and lack others.
//
//     Query<WheelSize, const WheelState> rolling(world, Without<Parked>());
//     rolling.Each([](WheelSize& size, const WheelState& state) { ... });
#pragma once

#include "engine/ecs/entity_store.h"

namespace Engine {

template <class... Types>
struct Without {};

/// A light view that is always current. It must not outlive its world. The order of its entities depends only on
/// the order of the changes to the world.
template <class... Types>
class Query {
    static_assert(sizeof...(Types) > 0);

public:
    template <class... Excluded>
    explicit Query(EntityStore& store, Without<Excluded...> /*excluded*/ = {})
        : store(&store),
          matches(&store.MatchesOf(Detail::SignatureOf<std::remove_const_t<Types>...>(),
                                   Detail::SignatureOf<Excluded...>())) {}

    bool IsEmpty() const { return Entities().empty(); }
    int Count() const { return static_cast<int>(Entities().size()); }
    /// A view that any structural change spoils; jobs split it among themselves.
    std::span<const Entity> Entities() const { return matches->Entities(); }

    /// Calls `visit(components...)` or `visit(entity, components...)` for one of the entities. Safe in a job.
    template <class Visitor>
    void Visit(Entity entity, Visitor&& visit) const {
        if constexpr (std::is_invocable_v<Visitor&, Entity, Types&...>) {
            visit(entity, store->Get<std::remove_const_t<Types>>(entity)...);
        } else {
            visit(store->Get<std::remove_const_t<Types>>(entity)...);
        }
    }

    /// Visits the entities that match now and still do at their turn, so `visit` may change the world as it likes.
    template <class Visitor>
    void Each(Visitor&& visit) const {
        constexpr size_t mostOnTheStack = 128;
        std::array<Entity, mostOnTheStack> few;
        std::vector<Entity> many;
        std::span<const Entity> snapshot = Entities();
        if (snapshot.size() <= few.size()) {
            snapshot = {few.begin(), std::copy(snapshot.begin(), snapshot.end(), few.begin())};
        } else {
            many.assign(snapshot.begin(), snapshot.end());
            snapshot = many;
        }
        for (const Entity entity : snapshot) {
            if (matches->Contains(entity)) {
                Visit(entity, visit);
            }
        }
    }

    template <class T>
    void AddToAll() const {
        Each([&](Entity entity, const Types&...) { store->Add<T>(entity); });
    }

    template <class T>
    void RemoveFromAll() const {
        Each([&](Entity entity, const Types&...) { store->Remove<T>(entity); });
    }

    void DestroyAll() const {
        Each([&](Entity entity, const Types&...) { store->Destroy(entity); });
    }

private:
    friend class System;

    EntityStore* store;
    const Detail::Matches* matches;
};

}  // namespace Engine
