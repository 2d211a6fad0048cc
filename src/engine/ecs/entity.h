// The handle of an entity, and the sets of component types by which entities are found.
#pragma once

#include <bitset>
#include <cstdint>

namespace Engine {

/// An index is used again after its entity is destroyed, with a higher version, so old handles stay dead.
struct Entity {
    /// False for the null entity only; `EntityWorld::Exists` says whether it lives.
    explicit operator bool() const { return version != 0; }
    bool operator==(const Entity&) const = default;

    std::int32_t index = 0;
    std::int32_t version = 0;
};

namespace Detail {

constexpr int maxEntityComponentTypes = 128;
using Signature = std::bitset<maxEntityComponentTypes>;

int NewEntityComponentId();

/// Differs from one process to the next, so it is never stored.
template <class T>
int EntityComponentId() {
    static const int id = NewEntityComponentId();
    return id;
}

template <class... Types>
Signature SignatureOf() {
    Signature signature;
    (signature.set(EntityComponentId<Types>()), ...);
    return signature;
}

}  // namespace Detail

}  // namespace Engine
