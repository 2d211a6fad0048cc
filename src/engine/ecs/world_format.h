// The file form of a world's entities. It keeps their indices and versions, since saved games refer to them.
//
//     "KWLD", int32 version 1
//     int32 slots; for each an int32: its entity's version, negated if the slot is free
//     int32 types; for each: int32 length, name, int32 value size, int32 count, count entity indices, count values
//     uint32 FNV-1a hash of all the bytes before it
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "engine/ecs/entity_store.h"
#include "engine/serial/binary.h"

namespace Engine {

class WorldFormat {
public:
    /// Makes `T` part of the file, as its bytes in memory. Components of other types are not written.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    WorldFormat& With(std::string name) {
        constexpr int size = std::is_empty_v<T> ? 0 : sizeof(T);
        types.push_back({std::move(name), size,
                         [](const EntityStore& store, Entity entity) -> const void* { return store.Find<T>(entity); },
                         [](EntityStore& store, Entity entity, [[maybe_unused]] const void* bytes) {
                             T value{};
                             if constexpr (size > 0) {
                                 std::memcpy(&value, bytes, size);
                             }
                             store.Add(entity, value);
                         }});
        return *this;
    }

    void Write(const EntityStore& store, BinaryWriter& writer) const;
    /// The world must never have had an entity. Damaged data throws, and leaves the world as it was.
    void Read(BinaryReader& reader, EntityStore& store) const;

private:
    struct StoredType {
        std::string name;
        int size;
        const void* (*find)(const EntityStore&, Entity);
        void (*add)(EntityStore&, Entity, const void*);
    };

    const StoredType& TypeNamed(const std::string& name, int size) const;

    std::vector<StoredType> types;
};

}  // namespace Engine
