/*
 * Feeds the desktop terrain reader with files built in memory and checks what it stores, refuses
 * or throws. Reading has two stages: `loadSTG` fills the tables and keeps the blocks as raw bytes,
 * and `blockDeserialize` later decodes one block and checks it against those tables, so a load has
 * to come first. A broken rule gives false and a log line, while data that ends early or claims
 * absurd sizes throws `DataError`.
 */
#include "terrain/desktop_reader/terrain_stg_load.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "stg_writer.h"
#include "support/engine_test.h"
#include "terrain/desktop_reader/binary_reader_extensions.h"

namespace {

using namespace Korvane::Lib;
using namespace Testing;
using Engine::ByteReader;
using Engine::Bytes;
using Engine::DataError;
using Engine::Vec2;
using Engine::Vec3;
using testing::HasSubstr;

/// Sets the little-endian `value` at `offset` bytes past the first `marker` in `bytes`.
void Patch(Bytes& bytes, std::string_view marker, std::ptrdiff_t offset, std::uint32_t value) {
    const auto found = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(found, bytes.end()) << marker;
    // `offset` counts from the end of the marker and may be negative: -8 after "winter" reaches
    // back over its 6 letters to the 2-byte length. The target may be unaligned, hence the memcpy.
    std::memcpy(&*(found + static_cast<std::ptrdiff_t>(marker.size()) + offset), &value, sizeof(value));
}

class DesktopTerrainFile : public EngineTest {
protected:
    // Starts from empty structures, so that nothing of an earlier file can pass for the result. A
    // load that succeeds must also have used up the file to its last byte.
    bool Load(const Bytes& bytes) {
        ByteReader reader(bytes);
        stg = {};
        gameData = {};
        const bool loaded = TerrainSTGLoad::loadSTG(stg, gameData, reader);
        EXPECT_TRUE(!loaded || reader.Remaining() == 0);
        return loaded;
    }

    // Replaces the bytes that the file gave this block and decodes them through the overload that
    // lets `DataError` out. It needs a loaded `stg`, whose grid holds the cell and whose tables
    // the block is checked against.
    bool Decode(const Stg::Block& block, Engine::Int2 coord = {1, 0}) {
        TerrainBlockResource& resource = stg.blocks.get(coord.x, coord.y);
        resource.buffer = block.Write();
        return TerrainSTGLoad::blockDeserialize(resource, stg, coord);
    }

    TerrainGeometry stg;
    TerrainGamedata gameData;
};

TEST_F(DesktopTerrainFile, AWholeFileIsReadIntoItsStructures) {
    std::vector<std::string> lines;
    const Engine::Log::Sink outer =
        Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    const Stg::File file;
    const bool loaded = Load(file.Write());
    // The sink refers to the local `lines`, so the former one is put back before the assertion,
    // which may leave the test.
    Engine::Log::SetSink(outer);
    ASSERT_TRUE(loaded);
    EXPECT_THAT(lines, testing::Contains("file version - 3"));
    EXPECT_THAT(lines, testing::Contains("mutator - winter"));
    EXPECT_THAT(lines,
                testing::Contains(HasSubstr(
                    "\ntype=ATTACHED_LOG_KIOSK, pos=(10, 20), dir=(0, 1), angle=0,strId=kiosk, width=3, length=4\n")));

    EXPECT_EQ(stg.guid, 0xC0FFEEu);
    // This number follows two entries that the reader skips, so a skip of the wrong length would
    // show here.
    EXPECT_EQ(gameData.nDriveTruck, 5u);
    ASSERT_EQ(gameData.locators.size(), 2u);
    const TerrainLocator& kiosk = gameData.locators[0];
    EXPECT_EQ(kiosk.type, TerrainLocator::TYPE::ATTACHED_LOG_KIOSK);
    EXPECT_EQ(kiosk.xzOrg, Vec2(10, 20));
    EXPECT_EQ(kiosk.xzDir, Vec2(0, 1));
    EXPECT_EQ(kiosk.fLength, 4.0f);
    EXPECT_EQ(kiosk.tmAttached[1][0], 54.0f);  // Row by row: the fifth number starts the second row.
    EXPECT_EQ(kiosk.tmAttached[3][3], 65.0f);
    EXPECT_EQ(gameData.locators[1].strId, "garage");
    EXPECT_EQ(gameData.locators[1].tmAttached, Engine::Mat4());
    EXPECT_EQ(stg.blocks.sizeXZ, Vec2(32, 32));
    EXPECT_EQ(stg.blocks.minXZ, Vec2(-16, -16));

    EXPECT_EQ(stg.mtls[1].dirt.strType, "dirt1");
    EXPECT_EQ(stg.overlays[0].name, "road");
    // The file claims 19 bytes of grass: 19 / 8 gives 2 whole instances. The 3 odd bytes are not
    // in the file, so the reader has to go on after 16.
    ASSERT_EQ(stg.grassBrands[0].vbInstances.size(), 2u);
    const TerrainGrassInstance& blade = stg.grassBrands[0].vbInstances[0];
    EXPECT_EQ(blade.UV(), Vec2(1, 0));
    EXPECT_FLOAT_EQ(blade.HeightOffset(), 3.2f);
    // The bytes 0, 255 and 128 become -1, 1 and 2 x 128 / 255 - 1 = 0.0039; no byte gives exactly
    // 0.
    EXPECT_THAT(blade.Normal(), IsNear(Vec3(-1, 1, 0.0039f), 1e-4f));
    EXPECT_EQ(blade.Scale(), 0.25f);
    EXPECT_EQ(stg.grassBrands[0].vbInstances[1].Scale(), 4.0f);
    EXPECT_EQ(stg.plantBrands[1].strAlias, "pine1");

    ASSERT_EQ(stg.plants.chunks.size(), 2u);
    // An index is 4096 x chunk + place in the chunk, so 4095 ends the first chunk and 4096 is the
    // lone plant of the second. An index past a chunk's plants or past the last chunk gives null.
    EXPECT_EQ(stg.plants.GetByIndex(4095)->staticData.offset, Vec3(4095, 1, 2));
    const TerrainPlant* lone = stg.plants.GetByIndex(4096);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->nType, 1);
    EXPECT_EQ(lone->staticData.Scale(), 4.0f);
    EXPECT_EQ(lone->staticData.index, (std::array<std::uint8_t, 3>{1, 2, 3}));
    // In file order 0xFF80FF80 is the bytes 80 FF 80 FF: x and z near 0, y and w at their
    // greatest. Normalized, the equal pair becomes 1 / sqrt(2) = 0.7071.
    const Engine::Quat turn = lone->staticData.Quat();
    EXPECT_NEAR(turn.y, 0.7071f, 1e-3f);
    EXPECT_NEAR(turn.w, 0.7071f, 1e-3f);
    EXPECT_EQ(lone->instanceLOD, TerrainPlant::INSTANCE_LOD_NULL);
    EXPECT_EQ(stg.plants.GetByIndex(4097), nullptr);
    EXPECT_EQ(stg.plants.GetByIndex(3 * 4096), nullptr);
    EXPECT_EQ(stg.waters[0].first, "river");
    EXPECT_EQ(stg.waters[0].second, "foam");

    ASSERT_EQ(stg.blocks.getSizeX(), 2u);
    EXPECT_EQ(stg.blocks.get(1, 1).buffer, file.block.Write());
    EXPECT_EQ(stg.blocks.get(1, 1).dwBufferSize, file.block.Write().size());
    EXPECT_EQ(stg.blocks.get(1, 1).block, nullptr);
    EXPECT_EQ(stg.superBlocks.get(0, 0).buffer, (Bytes{9, 8, 7}));
    // A block has 7 samples a side and the map one more to close it: 2 x 7 + 1 = 15. Sample (3, 2)
    // is then 2 x 15 + 3 = 33.
    EXPECT_EQ(stg.mapGeometry.getSizeX(), 15u);
    EXPECT_EQ(stg.mapGeometry.get(3, 2), 33u);
    EXPECT_EQ(stg.modelBrands[0].aabbLocal.center, Vec3(0));
    EXPECT_EQ(stg.modelBrands[0].aabbLocal.extents, Vec3(1, 2, 3));
    EXPECT_EQ(stg.modelBrands[0].tmRootInv[0][0], 100.0f);
    ASSERT_EQ(stg.models.size(), 2u);
    EXPECT_EQ(stg.models[1].brand, 7u);
    EXPECT_EQ(stg.models[1].tmWorld[2][1], 309.0f);
    ASSERT_TRUE(stg.texFogHeight);
    EXPECT_EQ(stg.texFogHeight->width, 3);
    EXPECT_EQ(stg.texFogHeight->format, TextureFormat::Alpha8);
    EXPECT_EQ(stg.texFogHeight->pixels, (Bytes{10, 20, 30, 40, 50, 60}));
}

TEST_F(DesktopTerrainFile, ARuleBrokenIsLoggedAndRefusedKeepingWhatWasRead) {
    // The extents 1000 and 24 fail where 32 and 1024 pass, though the grid stays at 2 x 2 blocks.
    // An empty chunk and a bad plant type are logged as mere warnings, yet the load still returns
    // false.
    const struct {
        std::function<void(Stg::File&)> change;
        std::string logged;  ///< Empty where the file is sound.
        bool isWarning = false;
    } cases[] = {
        {[](Stg::File& file) { file.extentX = 1000; }, "Could not validate terrain header"},
        {[](Stg::File& file) { file.extentZ = 24; }, "Could not validate terrain header"},
        {[](Stg::File& file) { file.extentX = 1024; }, ""},
        {[](Stg::File& file) {
             file.chunkSizes = {0, 4096};
         },
         "numChunkInstances == 0", true},
        {[](Stg::File& file) {
             file.chunkSizes = {1, 4097};
         },
         "A plant chunk of 4097 instances"},
        {[](Stg::File& file) { file.lastPlantType = 2; }, "Terrain| Incorrect plant type 2", true},
    };
    for (const auto& [change, logged, isWarning] : cases) {
        Stg::File file;
        change(file);
        EXPECT_EQ(Load(file.Write()), logged.empty()) << logged;
        if (!logged.empty()) {
            EXPECT_TRUE(isWarning ? TakeWarning(logged) : TakeError(logged)) << logged;
        }
        // The locators come in the file before anything that these cases break, so they survive
        // each refusal.
        EXPECT_EQ(gameData.locators.size(), 2u);
    }
    EXPECT_EQ(stg.plants.chunks.size(), 2u);  // Of the last file: the plant with the bad type was the last one read.
    EXPECT_EQ(stg.mtls.size(), 2u);
}

TEST_F(DesktopTerrainFile, EveryTruncationIsADataError) {
    // Small chunks and no mud keep the file short, because the loop loads a prefix of every
    // length.
    Stg::File file{.chunkSizes = {3, 1}, .block = {.mud = false}};
    const Bytes bytes = file.Write();
    ASSERT_TRUE(Load(bytes));
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(Load(Bytes(bytes.begin(), bytes.begin() + length)), DataError) << length;
    }
}

TEST_F(DesktopTerrainFile, HostileCountsAreRefusedWithoutRunningAway) {
    const Bytes sound = Stg::File{.chunkSizes = {3, 1}, .block = {.mud = false}}.Write();
    // Two of these damage the block grid in different ways. 0xFFFFFFFF blocks on both sides have a
    // product that wraps to 1 in 32 bits, and 0xFFFFFFFF by 0 has a product of 0, so a check of
    // the product alone could miss a huge side.
    const std::vector<std::function<void(Bytes&)>> damages = {
        [](Bytes& bytes) {
            // The marker is the version number 3; its zero bytes need the explicit length. The 4
            // bytes skipped after it are the guid.
            Patch(bytes, {"\x03\0\0\0", 4}, 4, 0xFFFFFFFF);
        },                                                             // A negative count of game-data entries.
        [](Bytes& bytes) { Patch(bytes, "winter", -8, 0x00000000); },  // A string of length 0.
        [](Bytes& bytes) { Patch(bytes, "meadow", 1, 0xFFFFFFF8); },   // Grass of 4 GB.
        [](Bytes& bytes) { Patch(bytes, "foam", 1, 0xFFFFFFFF), Patch(bytes, "foam", 5, 0xFFFFFFFF); },
        [](Bytes& bytes) { Patch(bytes, "foam", 1, 0xFFFFFFFF), Patch(bytes, "foam", 5, 0); },
        [](Bytes& bytes) { Patch(bytes, "foam", 9, 0xFFFFFF00); },              // A super block of 4 GB.
        [](Bytes& bytes) { std::memset(&bytes[bytes.size() - 14], 0xFF, 8); },  // A fog map of 4G x 4G.
    };
    for (size_t index = 0; index < damages.size(); ++index) {
        Bytes bytes = sound;
        damages[index](bytes);
        EXPECT_THROW(Load(bytes), DataError) << index;
    }
}

TEST_F(DesktopTerrainFile, ABlockDecodesIntoItsFieldsAndMarksItsPlants) {
    ASSERT_TRUE(Load(Stg::File().Write()));
    ASSERT_TRUE(Decode({}));
    const TerrainBlock& block = *stg.blocks.get(1, 0).block;
    EXPECT_EQ(block.nMaterial, 1);
    EXPECT_EQ(block.subBlocks.minXZ, Vec2(100, 200));
    EXPECT_EQ(block.v4(), Engine::Vec4(1, 2, 3, 4));
    EXPECT_EQ(block.corners.minXmaxZ, 4.0f);
    EXPECT_EQ(block.maxY, 5.0f);
    const TerrainBlock::Subblock& sub = block.subBlocks.get(1, 0);
    EXPECT_EQ(sub.nLOD, 1);
    // The byte 0x3A holds the combination, 10, in its low four bits and the mud and water flags in
    // the two above.
    EXPECT_EQ(sub.nCombination, 10);
    EXPECT_TRUE(sub.isMud && sub.isWater);
    EXPECT_EQ(sub.mudDirty, 9);
    EXPECT_EQ(block.subBlocks.get(3, 3).nLOD, 15);
    ASSERT_TRUE(block.texBlock && block.texOverlay && block.texMudmap && block.water);
    EXPECT_EQ(block.texBlock->format, TextureFormat::BGRA32);
    EXPECT_EQ(block.texBlock->wrap, TextureWrap::Clamp);
    EXPECT_EQ(block.texOverlay->pixels, Bytes(16, 2));
    EXPECT_EQ(block.tcOverlayData, Engine::Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(block.extrudeMap, Bytes(625, 3));
    const Bytes& mud = block.texMudmap->pixels;
    ASSERT_EQ(mud.size(), 128u * 128 * 4);
    // The file stores two bytes a texel; decoding widens them to four and fills the last two with
    // 128.
    EXPECT_EQ(Bytes(mud.begin() + 300 * 4, mud.begin() + 301 * 4), (Bytes{200, 300 % 256, 128, 128}));
    EXPECT_EQ(block.water->nType, 4);
    EXPECT_EQ(block.water->texMap.pixels, Bytes(16, 3));
    EXPECT_EQ(block.water->vertices[24].fHeight, 24.0f);
    EXPECT_EQ(block.water->vertices[24].alpha, 4);
    // A sub takes 12 bytes, so the second starts with 12 and the first ends with 11.
    EXPECT_EQ(block.water->subs[1].norm0_x, 12);
    EXPECT_EQ(block.water->subs[0].mud2, 11);
    EXPECT_EQ(block.plantsInstances, (std::vector<std::uint32_t>{0, 4096}));
    // Decoding also marks the listed plants in the table that the whole terrain shares; plant 1 is
    // not listed and stays unmarked.
    EXPECT_TRUE(stg.plants.GetByIndex(0)->isDeserialized && stg.plants.GetByIndex(4096)->isDeserialized);
    EXPECT_FALSE(stg.plants.GetByIndex(1)->isDeserialized);
    ASSERT_EQ(block.numGrassChunks, 1u);
    EXPECT_EQ(block.pGrassChunks[0].nFirstInstance, 10u);
    EXPECT_EQ(block.pGrassChunks[0].numInstances[1][2], 6u);
    EXPECT_EQ(block.fSoundWater, 0.25f);
    EXPECT_EQ(block.xzSoundWaterOffset, Vec2(3, 4));

    // Without overlay, mud and water nothing of them is read.
    ASSERT_TRUE(Decode({.overlay = 255, .mud = false, .water = false}));
    const TerrainBlock& bare = *stg.blocks.get(1, 0).block;
    EXPECT_FALSE(bare.texOverlay || bare.texMudmap || bare.water);
    EXPECT_TRUE(bare.extrudeMap.empty());
    // This is the last field of a block, so it comes out right only if the absent parts took no
    // more than their marker bytes.
    EXPECT_EQ(bare.xzSoundWaterOffset, Vec2(3, 4));
}

TEST_F(DesktopTerrainFile, ABlockThatBreaksARuleIsLoggedAndRefused) {
    ASSERT_TRUE(Load(Stg::File().Write()));
    // The loaded file has 2 materials, 1 overlay and 4097 plants, so the first three cases each
    // name the first number past the end. The fourth points into a chunk that does not exist.
    const struct {
        Stg::Block block;
        std::string logged;
    } cases[] = {
        {{.material = 2}, "Terrain| Incorrect material"},
        {{.overlay = 1}, "Terrain| Incorrect overlay"},
        {{.plants = {0, 4097}}, "lists plant 4097, which is not in the plant table"},
        {{.plants = {2 * 4096}}, "lists plant 8192"},
    };
    for (const auto& [block, logged] : cases) {
        EXPECT_FALSE(Decode(block)) << logged;
        EXPECT_TRUE(TakeError(logged)) << logged;
        // The overload by coordinates meets the same fault in the grid's own buffer and adds a
        // line of its own to the log.
        stg.blocks.get(0, 1).buffer = block.Write();
        EXPECT_FALSE(TerrainSTGLoad::blockDeserialize(stg, {0, 1}));
        EXPECT_TRUE(TakeError(logged) && TakeError("Cant deserialize block"));
    }
    EXPECT_FALSE(TerrainSTGLoad::blockDeserialize(stg, {2, 0}));
    EXPECT_TRUE(TakeError("Cant deserialize block"));
}

TEST_F(DesktopTerrainFile, ATruncatedOrHostileBlockIsADataError) {
    ASSERT_TRUE(Load(Stg::File().Write()));
    const Bytes bytes = Stg::Block{.mud = false}.Write();
    TerrainBlockResource& resource = stg.blocks.get(0, 0);
    for (size_t length = 0; length < bytes.size(); ++length) {
        resource.buffer.assign(bytes.begin(), bytes.begin() + length);
        EXPECT_THROW(TerrainSTGLoad::blockDeserialize(resource, stg, {0, 0}), DataError) << length;
    }
    // The buffer still holds the longest prefix. Asked by coordinates, the reader turns the
    // `DataError` into false and a log line.
    EXPECT_FALSE(TerrainSTGLoad::blockDeserialize(stg, {0, 0}));
    EXPECT_TRUE(TakeError("Cant deserialize block"));

    // The texture's size follows the material byte, 4 and 6 floats and 16 subs of 3 bytes: 1 + 16
    // + 24 + 48 = 89.
    constexpr size_t textureSizeAt = 1 + 4 * 4 + 6 * 4 + 16 * 3;
    for (const std::int32_t size : {-1, 0x7FFFFFFF, 10}) {
        resource.buffer = bytes;
        std::memcpy(&resource.buffer[textureSizeAt], &size, sizeof(size));
        EXPECT_THROW(TerrainSTGLoad::blockDeserialize(resource, stg, {0, 0}), DataError) << size;
    }
}

TEST(DdsImages, TheirFlagsChooseTheFormatAndTheirHeaderIsChecked) {
    // DXT sizes count whole blocks of 4 x 4 pixels, so 5 x 3 pixels take 2 x 1 blocks. Flag 0x4
    // makes the fourCC count and wins over 0x40, as the row with 0x44 shows.
    const struct {
        std::uint32_t flags;
        const char* fourCC;
        std::uint32_t bitCount;
        TextureFormat format;
        size_t bytes;  ///< For 5 x 3 pixels.
    } formats[] = {
        {0x40, "\0\0\0\0", 32, TextureFormat::BGRA32, 60}, {0x41, "\0\0\0\0", 24, TextureFormat::RGB24, 45},
        {0x00, "\0\0\0\0", 0, TextureFormat::ARGB32, 60},  {0x04, "DXT1", 0, TextureFormat::DXT1, 2 * 8},
        {0x44, "DXT5", 0, TextureFormat::DXT5, 2 * 16},
    };
    for (const auto& [flags, fourCC, bitCount, format, bytes] : formats) {
        Bytes pixels(bytes);
        std::iota(pixels.begin(), pixels.end(), 0);
        const Texture2D texture = TextureUtils::loadDDSTexture(Stg::Dds(5, 3, flags, fourCC, bitCount, pixels));
        EXPECT_EQ(texture.format, format) << flags;
        EXPECT_EQ(texture.width, 5);
        EXPECT_EQ(texture.height, 3);
        EXPECT_FALSE(texture.mipmaps);
        EXPECT_EQ(texture.pixels, pixels);
        EXPECT_THROW(TextureUtils::loadDDSTexture(Stg::Dds(5, 3, flags, fourCC, bitCount, Bytes(bytes - 1))),
                     DataError);
    }
    const struct {
        Bytes image;
        std::string message;
    } faults[] = {
        {Stg::Dds(1, 1, 0, "\0\0\0\0", 0, Bytes(4), 128), "Invalid DDS DXTn texture. Unable to read"},
        {Bytes(100), "Invalid DDS DXTn texture. Unable to read"},
        {Stg::Dds(4, 4, 0x4, "DXT3", 0, Bytes(16)), "Unsupported format"},
    };
    for (const auto& [image, message] : faults) {
        EXPECT_EQ(MessageThrownBy([&] { TextureUtils::loadDDSTexture(image); }), message);
    }
}

TEST(DesktopTerrainValues, AStringCountsItsTerminatorAndCannotBeShorterThanIt) {
    const Bytes bytes{1, 0, 0, 'X', 3, 0, 'a', 'b', 0, 0, 0};
    ByteReader reader(bytes);
    // A length of 1 is the terminator alone. Reading the X next shows that the terminator was
    // consumed too.
    EXPECT_EQ(BinaryReaderExtensions::readKorvaneString(reader), "");
    EXPECT_EQ(BinaryReaderExtensions::readByte(reader), 'X');
    EXPECT_EQ(BinaryReaderExtensions::readKorvaneString(reader), "ab");
    EXPECT_EQ(MessageThrownBy([&] { BinaryReaderExtensions::readKorvaneString(reader); }),
              "a string of length 0, without even its terminating byte");
}

}  // namespace
