// World files. A world that refuses one must stay empty; one that takes it must write it back byte for byte.
#include "engine/ecs/world_format.h"
#include "fuzz_target.h"

namespace {

using namespace Engine;

struct Height {
    float metres = 0.0f;
};
struct Felled {};
struct Owner {
    std::int32_t entityIndex = 0;
    std::int16_t seat = 0;
};

/// Bytes in memory, read from the front.
struct Tape final : BinaryReader, BinaryWriter {
    void ReadBytes(void* data, int count) override {
        // The position starts at 0 and grows only by counts that passed this check, so the
        // subtraction can't wrap. With 10 bytes and position 8, a count of 2 passes and 3 throws.
        // A negative count is caught before the cast would turn it into a huge size. The throw
        // comes before the copy, so a failed read leaves the position alone.
        if (count < 0 || static_cast<size_t>(count) > bytes.size() - position) {
            throw DataError("the world file ends too soon");
        }
        std::memcpy(data, bytes.data() + position, count);
        position += count;
    }

    void WriteBytes(const void* data, int count) override {
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + count);
    }

    Bytes bytes;
    size_t position = 0;
};

WorldFormat Format() {
    WorldFormat format;
    format.With<Height>("Height").With<Felled>("Felled").With<Owner>("Owner");
    return format;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    EntityStore world;
    // Creating and destroying an entity first means the seed is written from a store that has
    // already lost one.
    world.Destroy(world.Create(Height{1.0f}));
    world.Create(Height{2.0f}, Felled{});
    world.Create(Owner{1, 2});
    Tape file;
    Format().Write(world, file);
    Fuzz::PlantSeed(*count, *arguments, file.bytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // Built on the first input and shared by all later ones.
    static const WorldFormat format = Format();
    Tape file;
    file.bytes.assign(data, data + size);
    EntityStore world;
    try {
        format.Read(file, world);
    } catch (const DataError&) {
        // Input may fail after some entities were read, and none of them may remain. The trap
        // stops the process, so the fuzzer records the input.
        if (world.EntityCount() != 0) {
            __builtin_trap();
        }
        return 0;
    }
    Tape written;
    format.Write(world, written);
    // Only the bytes that were read count: if the world takes 40 of 45 bytes, the last 5 are not
    // compared.
    if (written.bytes != Bytes(data, data + file.position)) {
        __builtin_trap();
    }
    return 0;
}
