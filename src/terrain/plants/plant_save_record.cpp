// The bytes of the plants' record, apart from the system that applies it, so that they can be read on their own.
#include <bit>
#include <cstring>

#include "terrain/plants/plant_save_system.h"

namespace Korvane::GameTerrain {
namespace {

// Put and Take copy values as they lie in memory and swap no bytes, so the layout holds only on
// little-endian machines.
static_assert(std::endian::native == std::endian::little, "the record is little-endian, as the machines are");

constexpr size_t countSize = 4;
// 4 + 4 + 7 × 2 = 22 bytes. Decode divides the bytes left by this size, so it must change together
// with what Encode writes for an entry.
constexpr size_t movedSize = 22;  ///< Entity index and version, then seven half floats.
constexpr size_t destroyedSize = 8;

class Writer {
public:
    // An entity or a half float goes to its own overload below, which passes its members on to
    // this one.
    template <class T>
    void Put(T value) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), first, first + sizeof(T));
    }

    void Put(Engine::Entity entity) {
        Put(entity.index);
        Put(entity.version);
    }

    void Put(HalfFloat value) { Put(value.bits); }

    Engine::Bytes bytes;
};

class Reader {
public:
    explicit Reader(Engine::ByteView bytes) : bytes(bytes) {}

    size_t Left() const { return bytes.size() - offset; }

    // Checks no bounds: the caller first makes sure through Left that enough bytes remain.
    template <class T>
    T Take() {
        T value;
        // Copied rather than cast, because offset need not suit T's alignment: after a 4-byte
        // count and one moved entry of 22, the next entity starts at byte 26.
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
        offset += sizeof(T);
        return value;
    }

    Engine::Entity TakeEntity() {
        const auto index = Take<std::int32_t>();
        return {index, Take<std::int32_t>()};
    }

    HalfFloat TakeHalf() {
        HalfFloat value;
        value.bits = Take<std::uint16_t>();
        return value;
    }

private:
    Engine::ByteView bytes;
    size_t offset = 0;
};

}  // namespace

// Two sections, each a 4-byte count and then its entries: one moved and two destroyed plants make
// 4 + 22 + 4 + 16 = 46 bytes.
Engine::Bytes PlantSaveSystem::Encode(std::span<const TransformSave> moved, std::span<const Engine::Entity> destroyed) {
    Writer writer;
    writer.Put(static_cast<std::int32_t>(moved.size()));
    for (const TransformSave& save : moved) {
        writer.Put(save.Entity);
        for (const HalfFloat value : {save.Position.x, save.Position.y, save.Position.z}) {
            writer.Put(value);
        }
        for (const HalfFloat value : {save.Rotation.x, save.Rotation.y, save.Rotation.z, save.Rotation.w}) {
            writer.Put(value);
        }
    }
    writer.Put(static_cast<std::int32_t>(destroyed.size()));
    for (const Engine::Entity entity : destroyed) {
        writer.Put(entity);
    }
    // A member of a local object is not moved implicitly on return; without the move the buffer
    // would be copied.
    return std::move(writer.bytes);
}

// Appends to both vectors and keeps what they already hold.
bool PlantSaveSystem::Decode(Engine::ByteView bytes, std::vector<TransformSave>& moved,
                             std::vector<Engine::Entity>& destroyed) {
    Reader reader(bytes);
    bool isNegative = false;
    // A count is held against the bytes that are left, so that a damaged one can neither overrun nor allocate.
    const auto takeCount = [&](size_t size) -> std::optional<size_t> {
        if (reader.Left() < countSize) {
            return std::nullopt;
        }
        const auto count = reader.Take<std::int32_t>();
        isNegative = count < 0;
        // Dividing avoids the overflow that count times size could bring. With 50 bytes left and a
        // count of 3 moved entries, 50 / 22 = 2 is too few: the count is refused, and takeWhole
        // then gives 2.
        if (isNegative || static_cast<size_t>(count) > reader.Left() / size) {
            return std::nullopt;
        }
        return static_cast<size_t>(count);
    };
    // Of a count that the bytes cannot meet, the whole entries that are there; of a negative one, nothing.
    const auto takeWhole = [&](size_t size) { return reader.Left() >= size && !isNegative ? reader.Left() / size : 0; };

    std::optional<size_t> movedCount = takeCount(movedSize);
    const size_t movedToRead = movedCount.value_or(takeWhole(movedSize));
    for (size_t index = 0; index < movedToRead; ++index) {
        TransformSave& save = moved.emplace_back(TransformSave{.Entity = reader.TakeEntity()});
        save.Position.x = reader.TakeHalf();
        save.Position.y = reader.TakeHalf();
        save.Position.z = reader.TakeHalf();
        save.Rotation.x = reader.TakeHalf();
        save.Rotation.y = reader.TakeHalf();
        save.Rotation.z = reader.TakeHalf();
        save.Rotation.w = reader.TakeHalf();
    }
    // Where the second section starts follows from the first count, so without that count reading
    // stops here.
    if (!movedCount) {
        return false;
    }
    std::optional<size_t> destroyedCount = takeCount(destroyedSize);
    const size_t destroyedToRead = destroyedCount.value_or(takeWhole(destroyedSize));
    for (size_t index = 0; index < destroyedToRead; ++index) {
        destroyed.push_back(reader.TakeEntity());
    }
    return destroyedCount.has_value();
}

}  // namespace Korvane::GameTerrain
