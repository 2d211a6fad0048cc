// How a world keeps its components and the answers to its queries.
#pragma once

#include <deque>
#include <span>
#include <vector>

#include "engine/ecs/entity.h"

namespace Engine::Detail {

class PoolBase {
public:
    virtual ~PoolBase() = default;
    virtual void Erase(int entityIndex) = 0;
};

/// The values of one component type, packed in pages. A value never moves; the gap that one leaves takes the next.
template <class T>
class Pool final : public PoolBase {
public:
    T& At(int entityIndex) { return values[slots[entityIndex]]; }

    T& Insert(int entityIndex, T value) {
        if (static_cast<size_t>(entityIndex) >= slots.size()) {
            slots.resize(entityIndex + 1);
        }
        if (gaps.empty()) {
            slots[entityIndex] = static_cast<int>(values.size());
            return values.emplace_back(std::move(value));
        }
        slots[entityIndex] = gaps.back();
        gaps.pop_back();
        return At(entityIndex) = std::move(value);
    }

    void Erase(int entityIndex) override {
        At(entityIndex) = T();
        gaps.push_back(slots[entityIndex]);
    }

private:
    std::deque<T> values;
    std::vector<int> slots;  ///< By entity index.
    std::vector<int> gaps;
};

/// The entities that have all of some types and none of others. The world keeps it current, so that a query with
/// nothing to do costs nothing, however many entities there are.
class Matches {
public:
    Matches(const Signature& all, const Signature& none) : all(all), none(none) {}

    bool Accepts(const Signature& signature) const { return (signature & (all | none)) == all; }
    bool Contains(Entity entity) const;
    void Include(Entity entity, bool isIncluded);
    std::span<const Entity> Entities() const { return entities; }

    const Signature all;
    const Signature none;

private:
    std::vector<Entity> entities;
    std::vector<int> positions;  ///< By entity index; stale for those that are not included.
};

}  // namespace Engine::Detail
