/*
 * Turns the slots of a store and the registered component types into a checksummed stream of bytes
 * and back. Both directions hash the bytes as they pass, so reading must take the same items in
 * the same order as writing. Reading gathers and checks everything in local columns first, and
 * fills the store only once the checksum agrees.
 */
#include "engine/ecs/world_format.h"

#include <algorithm>
#include <limits>

#include "engine/core/error.h"
#include "engine/core/files.h"

namespace Engine {
namespace {

// Written low byte first, the bytes are 4b 57 4c 44, which spell the letters.
constexpr std::int32_t magic = 0x444c574b;  // "KWLD"
constexpr std::int32_t formatVersion = 1;
// Bounds the version table to 16,777,216 entries, or 64 MiB.
constexpr int maxSlots = 1 << 24;
constexpr int maxNameLength = 256;

struct Hash {
    void Take(const void* data, size_t size) {
        for (const std::uint8_t byte : ByteView(static_cast<const std::uint8_t*>(data), size)) {
            // The product is meant to wrap at 32 bits, which is well defined because the value is
            // unsigned.
            value = (value ^ byte) * 16777619u;
        }
    }

    std::uint32_t value = 2166136261u;
};

struct Output {
    void Int(std::int32_t value) { Items(std::span<const std::int32_t>(&value, 1)); }

    // The items must lie side by side in memory, as their bytes go out just as they are.
    template <class Range>
    void Items(const Range& items) {
        const size_t size = items.size() * sizeof(*items.data());
        hash.Take(items.data(), size);
        writer.WriteBytes(items.data(), static_cast<int>(size));
    }

    BinaryWriter& writer;
    Hash hash;
};

struct Input {
    std::int32_t Int() { return Items<std::int32_t>(1)[0]; }

    size_t Count(size_t most, const char* what) {
        const std::int32_t count = Int();
        // The sign is tested first, because a negative count would turn into a huge one in the
        // cast.
        if (count < 0 || static_cast<size_t>(count) > most) {
            throw DataError("a world cannot have {} {}", count, what);
        }
        return count;
    }

    /// Grows with what really arrives, so that a false count runs into the end of the data and not out of memory.
    template <class T>
    std::vector<T> Items(size_t count) {
        constexpr size_t piece = 16384;
        std::vector<T> items;
        while (items.size() < count) {
            const size_t begin = items.size();
            // A count of 40000 arrives in three steps: the vector grows to 16384, 32768 and then
            // 40000 items.
            items.resize(std::min(count, begin + piece));
            reader.ReadBytes(&items[begin], static_cast<int>((items.size() - begin) * sizeof(T)));
        }
        hash.Take(items.data(), items.size() * sizeof(T));
        return items;
    }

    BinaryReader& reader;
    Hash hash;
};

/// Each must name a living entity, in rising order, which also rules out doubles.
void CheckIndices(std::span<const std::int32_t> indices, std::span<const std::int32_t> versions) {
    // Starting at -1 lets index 0 pass and stops negative ones before they reach
    // `versions[index]`. The indices 2, 5, 5 fail at the second 5.
    std::int32_t previous = -1;
    for (const std::int32_t index : indices) {
        if (index <= previous || index >= std::ssize(versions) || versions[index] < 0) {
            throw DataError("a component belongs to the impossible entity {}", index);
        }
        previous = index;
    }
}

// The sign tells living from free, so 0 could be neither. The smallest int32 has no positive
// counterpart, and `std::abs` could not undo its negation.
bool IsImpossibleVersion(std::int32_t version) {
    return version == 0 || version == std::numeric_limits<std::int32_t>::min();
}

}  // namespace

void WorldFormat::Write(const EntityStore& store, BinaryWriter& writer) const {
    std::vector<std::int32_t> versions;
    versions.reserve(store.slots.size());
    for (const EntityStore::Slot& slot : store.slots) {
        // A slot with version 3 is written as 3 while its entity lives and as -3 when it is free.
        versions.push_back(slot.isAlive ? slot.version : -slot.version);
    }

    Output output{writer};
    output.Int(magic);
    output.Int(formatVersion);
    output.Int(static_cast<int>(versions.size()));
    output.Items(versions);
    output.Int(static_cast<int>(types.size()));
    for (const StoredType& type : types) {
        std::vector<std::int32_t> indices;
        Bytes values;
        // Walking the slots upwards gives the rising indices that `CheckIndices` demands on
        // reading.
        for (int index = 0; index < std::ssize(versions); ++index) {
            if (const auto* value = static_cast<const std::uint8_t*>(type.find(store, {index, versions[index]}))) {
                indices.push_back(index);
                // A type of size 0 adds no bytes here; its index alone records that the entity has
                // it.
                values.insert(values.end(), value, value + type.size);
            }
        }
        output.Int(static_cast<int>(type.name.size()));
        output.Items(type.name);
        output.Int(type.size);
        output.Int(static_cast<int>(indices.size()));
        output.Items(indices);
        output.Items(values);
    }
    // The hash is read before `Int` feeds these last four bytes into it, so it covers only what
    // precedes them.
    output.Int(static_cast<std::int32_t>(output.hash.value));
}

const WorldFormat::StoredType& WorldFormat::TypeNamed(const std::string& name, int size) const {
    const auto found = std::ranges::find(types, name, &StoredType::name);
    // The size must agree as well, since the bytes are copied straight into a value of the type.
    if (found == types.end() || found->size != size) {
        throw DataError("no component is called {:?} and has {} bytes", name, size);
    }
    return *found;
}

void WorldFormat::Read(BinaryReader& reader, EntityStore& store) const {
    // The file's indices become slot numbers as they stand, which works only if slot 0 is still to
    // come.
    if (!store.slots.empty()) {
        throw Error("a world file can only be read into a new world");
    }
    Input input{reader};
    if (input.Int() != magic || input.Int() != formatVersion) {
        throw DataError("this is not a world file of version {}", formatVersion);
    }
    const auto versions = input.Items<std::int32_t>(input.Count(maxSlots, "entities"));
    if (std::ranges::any_of(versions, IsImpossibleVersion)) {
        throw DataError("an entity has an impossible version");
    }

    struct Column {
        const StoredType* type;
        std::vector<std::int32_t> indices;
        Bytes values;
    };
    std::vector<Column> columns(input.Count(types.size(), "component types"));
    for (Column& column : columns) {
        const auto name = input.Items<char>(input.Count(maxNameLength, "letters in a name"));
        column.type = &TypeNamed({name.begin(), name.end()}, input.Int());
        column.indices = input.Items<std::int32_t>(input.Count(versions.size(), "components of one type"));
        // Must precede the filling below, which looks up `versions[index]` without a test of its
        // own.
        CheckIndices(column.indices, versions);
        column.values = input.Items<std::uint8_t>(column.indices.size() * column.type->size);
    }
    // Taken before the stored hash is read, because `Int` would mix that into the running value.
    const std::uint32_t expectedHash = input.hash.value;
    if (static_cast<std::uint32_t>(input.Int()) != expectedHash) {
        throw DataError("the world's checksum is wrong");
    }

    // The first change to the store; whatever could be wrong with the data has thrown by now.
    store.slots.reserve(versions.size());
    for (const std::int32_t version : versions) {
        if (version < 0) {
            // The size before the push is the index of the slot about to be added: versions 2, -3,
            // 1 put index 1 on the free list.
            store.freeIndices.push_back(static_cast<int>(store.slots.size()));
        }
        store.slots.push_back({.version = std::abs(version), .isAlive = version > 0});
    }
    for (const Column& column : columns) {
        const std::uint8_t* value = column.values.data();
        for (const std::int32_t index : column.indices) {
            // `CheckIndices` let only living slots through, so this version is positive and equals
            // the one in the slot. The values lie end to end, hence the step by the type's size.
            column.type->add(store, {index, versions[index]}, value);
            value += column.type->size;
        }
    }
}

}  // namespace Engine
