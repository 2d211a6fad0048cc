/*
 * Saves one small world before each test and checks that reading it back restores the same
 * handles, while damaged data leaves the target world empty. The fixture writes the world to a
 * Tape in memory. A test then reads that tape, or passes changed bytes to IsRefused, which gives
 * each attempt its own tape and world.
 */
#include "engine/ecs/world_format.h"

#include "engine/ecs/world.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

struct Height {
    float metres = 0.0f;
};
struct Felled {};

struct Tape : BinaryReader, BinaryWriter {
    explicit Tape(Bytes bytes = {}) : bytes(std::move(bytes)) {}

    void ReadBytes(void* data, int count) override {
        if (position + count > bytes.size()) {
            throw DataError("the data ends early");
        }
        // The exchange moves position on and yields its old value, so the copy starts where the
        // last read stopped.
        std::copy_n(bytes.data() + std::exchange(position, position + count), count, static_cast<std::uint8_t*>(data));
    }

    void WriteBytes(const void* data, int count) override {
        std::copy_n(static_cast<const std::uint8_t*>(data), count, std::back_inserter(bytes));
    }

    Bytes bytes;
    size_t position = 0;
};

class WorldFile : public testing::Test {
protected:
    WorldFile() {
        format.With<Height>("Height").With<Felled>("Felled");
        EntityWorld world("Source");
        // Uses up version 1 of index 0, so that reborn becomes {0, 2} and the file holds a version
        // other than the first.
        world.Destroy(world.Create());
        reborn = world.Create(Height{2.0f});
        gone = world.Create(Height{3.0f});
        felled = world.Create(Height{4.0f}, Felled{});
        world.Destroy(gone);
        format.Write(world, file);
    }

    // True if the read throws DataError and also leaves no entity behind. Other exceptions pass
    // through and fail the test.
    bool IsRefused(Bytes bytes) {
        EntityWorld world("Target");
        Tape tape(std::move(bytes));
        try {
            format.Read(tape, world);
        } catch (const DataError&) {
            return world.EntityCount() == 0;
        }
        return false;
    }

    WorldFormat format;
    Tape file;
    Entity reborn, gone, felled;
};

TEST_F(WorldFile, KeepsIndicesAndVersions) {
    EntityWorld world("Target");
    // Made before the read, so it also shows that reading updates queries that already exist.
    const Query<Height> standing(world, Without<Felled>());
    format.Read(file, world);

    EXPECT_THAT(standing.Entities(), testing::ElementsAre(Entity{0, 2}));
    EXPECT_EQ(world.Get<Height>(reborn).metres, 2.0f);
    EXPECT_EQ(world.Get<Height>(felled).metres, 4.0f);
    EXPECT_EQ(world.Create(), (Entity{gone.index, gone.version + 1}));
    EXPECT_THROW(format.Read(file, world), Error);
}

TEST_F(WorldFile, RefusesEveryTruncationAndEveryChangedByte) {
    for (size_t position = 0; position < file.bytes.size(); ++position) {
        EXPECT_TRUE(IsRefused({file.bytes.begin(), file.bytes.begin() + position})) << position;
        // None of these masks is 0, so the XOR changes the byte whatever it held.
        for (const std::uint8_t flipped : {0x01, 0x7f, 0xff}) {
            Bytes damaged = file.bytes;
            damaged[position] ^= flipped;
            EXPECT_TRUE(IsRefused(damaged)) << position;
        }
    }
}

TEST_F(WorldFile, RefusesAComponentWhoseLayoutHasChanged) {
    format = WorldFormat().With<double>("Height").With<Felled>("Felled");
    EXPECT_TRUE(IsRefused(file.bytes));
}

}  // namespace
}  // namespace Engine
