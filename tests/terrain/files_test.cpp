/*
 * Checks that terrain blocks, saved changes to them and baked plants survive being written and
 * read, and that damaged input is refused with a useful message. The fixture fills one block of a
 * 2 by 2 grid with telling values and leaves the others plain, so both full and empty fields pass
 * through the format. Tests then encode the grid, spoil bytes or maps where needed, and read it
 * back through the content system. A fault in a level file stops the read, whereas a bad record in
 * a list of changes is skipped and logged.
 */
#include "terrain/files/water_fields.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain::Serialization {
namespace {

using Engine::Bytes;
using testing::HasSubstr;

class TerrainFiles : public Testing::EngineTest {
protected:
    // Runs after layers and blocks are initialized, which it relies on. The values differ from
    // field to field, so that two swapped fields would show up.
    TerrainFiles() {
        TerrainBlock& block = blocks[{1, 0}];
        block.corners = {1, 2, 3, 4};
        block.soundWater = 0.5f;
        block.dirtMaterial = {0.25f, true, false, true};
        Engine::Image base(32, 32);
        base.At(24, 3) = {1, 2, 3, 0};
        block.SetBaseMap(base);
        block.SetMudMap(Engine::Image(128, 128, Color32(MudMapTexel::Neutral())));
        block.SetOverlayMap(Engine::Image(16, 16, Color32(OverlayMapTexel(9, 8, 7))));
        block.dirt = layers[1];
        // The rut map is 25 by 25, hence the 625 bytes that a valid saved record carries below.
        block.extrudeMap = TexelMap<std::uint8_t>(Int2(25));
        block.extrudeMap.Set(Int2(2, 1), 77);
        block.water = PlainWater(6.0f);
        block.water->near = {TexelMap<WaterNearBlock::Normal01Texel>(Int2(2)),
                             TexelMap<WaterNearBlock::Normal32Texel>(Int2(2)),
                             TexelMap<WaterNearBlock::MudTexel>(Int2(2))};
        block.water->near.mudMap.Get(Int2(1)).mud2 = 5;
    }

    TerrainBlocks Read(Engine::ByteView file) const {
        // Offers the bytes as the level's file, so that the reader opens them by name and can put
        // that name into its errors.
        Engine::Content::AddFile("level/BlocksData.bin", std::string(Engine::AsText(file)));
        return DeserializeTerrainBlocks("level", layers);
    }

    // Gives an empty string when the read succeeds, which the damage test accepts for flipped
    // bytes.
    std::string FaultIn(Engine::ByteView file) const {
        return Testing::MessageThrownBy([&] { Read(file); });
    }

    // Writes one change record: block index, base map as PNG, an empty array, then the ruts, each
    // of value 40. The side and the rut count are parameters so that a test can make either of
    // them wrong.
    static void WriteChange(BinaryWriter& writer, Int2 index, int baseMapSide, size_t rutBytes) {
        WriteInt2(writer, index);
        WriteByteArray(writer, Engine::EncodePng(Engine::Image(baseMapSide, baseMapSide, {0, 0, 0, 255})));
        WriteByteArray(writer, {});
        WriteByteArray(writer, Bytes(rutBytes, 40));
    }

    std::vector<std::shared_ptr<Engine::Texture>> layers{TerrainTools::CreateMapTexture(1, 1),
                                                         TerrainTools::CreateMapTexture(1, 1)};
    TerrainBlocks blocks = PlainBlocks({2, 2});
};

TEST_F(TerrainFiles, EveryFieldOfABlockComesBack) {
    SerializeTerrainBlocks(TemporaryFolder(), "level", layers, blocks);
    Engine::Content::AddFolder(TemporaryFolder());
    const TerrainBlocks read = DeserializeTerrainBlocks("level", layers);

    const TerrainBlock& block = read[{1, 0}];
    EXPECT_EQ(block.corners, Vec4(1, 2, 3, 4));
    EXPECT_EQ(block.baseMap.Get(Int2(24, 3)), BaseMapTexel(1, 2, 3, 0));
    EXPECT_EQ(block.overlayAlphaMap.Get(Int2(15)), 9);
    EXPECT_EQ(block.extrudeMap.Get(Int2(2, 1)), 77);
    EXPECT_EQ(block.dirt, layers[1]);
    EXPECT_EQ(block.water->map.Get(Int2(31)).opacity, 255);
    EXPECT_EQ(block.water->near.mudMap.Get(Int2(1)).mud2, 5);
    EXPECT_EQ(block.GetWaterHeight(Vec2(0.5f), false), 6.0f);
    // Encoding both grids again and comparing the bytes also covers the fields that are not named
    // above.
    EXPECT_EQ(EncodeTerrainBlocks(layers, read), EncodeTerrainBlocks(layers, blocks));

    const TerrainBlock& plain = read[{0, 1}];
    EXPECT_TRUE(plain.extrudeMap.IsEmpty() && plain.overlayAlphaMap.IsEmpty());
    EXPECT_FALSE(plain.grass || plain.mudMapTexture || plain.water);
    // The block refers to layer 1. Read with a list of one layer, it comes back without a dirt
    // layer instead of failing.
    EXPECT_EQ((DeserializeTerrainBlocks("level", Layers(layers).first(1))[{1, 0}].dirt), nullptr);
}

TEST_F(TerrainFiles, TheBytesLieWhereTheFormatSays) {
    // Known values that are easy to find in the file: 1.0f is 00 00 80 3f and 2.0f is 00 00 00 40,
    // lowest byte first.
    blocks[{0, 0}].corners.y = 1.0f;
    blocks[{0, 0}].dirtMaterial = {2.0f, true, false, true};
    const Bytes file = EncodeTerrainBlocks(layers, TerrainBlocks({1, 2}, blocks[{0, 0}]));
    const Engine::ByteView bytes = file;

    using testing::ElementsAre;
    EXPECT_THAT(bytes.first(12), ElementsAre(0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0));
    EXPECT_THAT(bytes.subspan(12 + 20, 4), ElementsAre(0, 0, 0x80, 0x3f));
    EXPECT_THAT(bytes.subspan(12 + 48 + 7, 7), ElementsAre(0, 0, 0, 0x40, 1, 0, 1));
    // The PNG follows four bytes after offset 69 of the block, so its signature starts at 73.
    EXPECT_THAT(bytes.subspan(12 + 69 + 4, 4), ElementsAre(0x89, 'P', 'N', 'G'));
    EXPECT_THAT(bytes.last(7), ElementsAre(0xff, 0xff, 0, 0, 0, 0, 0));  // A layer of -1, no ruts and no water.
}

TEST_F(TerrainFiles, DamageIsReportedWithTheFilesName) {
    const Bytes file = EncodeTerrainBlocks(layers, blocks);
    // A cut file must fail at each length tried, beginning with an empty one. A flipped byte may
    // still give a readable file, a changed height for instance, so there the message may be
    // empty, but a fault has to name the file.
    for (size_t length = 0; length < file.size(); length += 7) {
        EXPECT_THAT(FaultIn(Engine::ByteView(file).first(length)), HasSubstr("level/BlocksData.bin")) << length;

        Bytes damaged = file;
        damaged[length] ^= 0xff;
        EXPECT_THAT(FaultIn(damaged), testing::AnyOf("", HasSubstr("level/BlocksData.bin"))) << length;
    }
}

TEST_F(TerrainFiles, MapsOfTheWrongShapeAreRefused) {
    using Spoil = void (*)(TerrainBlock&);
    for (const auto& [spoil, fault] : std::initializer_list<std::pair<Spoil, const char*>>{
             {[](TerrainBlock& block) { block.baseMapTexture = nullptr; }, "base map"},
             {[](TerrainBlock& block) { block.baseMapTexture = block.overlayMapTexture; }, "base map"},
             {[](TerrainBlock& block) { block.mudMapTexture = block.baseMapTexture; }, "mud map"},
             {[](TerrainBlock& block) { block.overlayMapTexture = block.baseMapTexture; }, "overlay map"},
             {[](TerrainBlock& block) { block.extrudeMap = block.overlayAlphaMap; }, "rut map"},
             {[](TerrainBlock& block) { block.corners.z = Engine::infinity; }, "corner"},
         }) {
        // Starts from a fresh copy each time, so one spoilt map does not hide the next. Encoding
        // lets the wrong shape through; it is the reader that refuses it, naming the block and the
        // map.
        TerrainBlocks spoilt = blocks;
        spoil(spoilt[{1, 0}]);
        EXPECT_THAT(FaultIn(EncodeTerrainBlocks(layers, spoilt)),
                    testing::AllOf(HasSubstr("(1, 0)"), HasSubstr(fault)));
    }

    Bytes seventeenTexels(1000);
    // The first four bytes now read as 17, a size that all three water readers must refuse.
    seventeenTexels[0] = 17;
    EXPECT_THROW(ReadWaterBlockFar(*OpenReader(seventeenTexels)), Engine::DataError);
    EXPECT_THROW(ReadWaterBlockNear(*OpenReader(seventeenTexels)), Engine::DataError);
    EXPECT_THROW(ReadWaterSubBlock(*OpenReader(seventeenTexels)), Engine::DataError);
}

TEST_F(TerrainFiles, BadSavedRecordsAreSkippedAndACutListChangesNothing) {
    const Bytes list = WriteToBytes([](BinaryWriter& writer) {
        WriteInt2(writer, {Version, 4});
        // Three records are wrong in different ways: an index outside the 2 by 2 grid, a base map
        // of side 31, and 624 ruts instead of 625. Only the record for (1, 1) can be applied.
        WriteChange(writer, {0, 2}, 32, 625);
        WriteChange(writer, {0, 0}, 31, 625);
        WriteChange(writer, {1, 0}, 32, 624);
        WriteChange(writer, {1, 1}, 32, 625);
    });

    // One byte is missing at the very end. No block may be marked as changed, so the list has to
    // be read in full before anything is applied.
    EXPECT_THROW(DeserializeChangedTerrainBlocks(*OpenReader({list.data(), list.size() - 1}), blocks),
                 Engine::DataError);
    EXPECT_EQ(std::ranges::count_if(blocks, &TerrainBlock::needSave), 0);

    DeserializeChangedTerrainBlocks(*OpenReader(list), blocks);
    EXPECT_TRUE(TakeError("(0, 2)") && TakeError("(0, 0)") && TakeError("(1, 0)"));
    EXPECT_EQ(std::ranges::count_if(blocks, &TerrainBlock::needSave), 1);
    EXPECT_EQ((blocks[{1, 1}].extrudeMap.Get(Int2(0))), 40);
    EXPECT_EQ((blocks[{1, 1}].baseMap.Get(Int2(0)).extruded), 255);
    // The base map in this block's record was valid and only the ruts were wrong. The old height
    // of 1 shows that a record is applied whole or not at all.
    EXPECT_EQ((blocks[{1, 0}].baseMap.Get(Int2(24, 3)).height), 1);
}

TEST_F(TerrainFiles, PlantsAndGrassComeBackAsTheSameEntities) {
    Engine::EntityWorld baked("Baked");
    const Engine::Entity tuft = baked.Create(GrassComponent{{Vec3(1, 2, 3), Quat(), 1.0f, 4}});
    const Engine::Entity tree = baked.Create(PlantComponent{{Vec3(-300.1f, 0, 0), Quat(0, 0, 1, 0), 1.5f, 7}});
    SerializeTerrainWorld(TemporaryFolder(), "level", baked);
    Engine::Content::AddFolder(TemporaryFolder());

    Engine::EntityWorld world("Loaded");
    DeserializeTerrainWorld("level", world);

    // The ids from the baked world are used directly in the loaded one, so reading must restore
    // the same entities and not create new ones.
    EXPECT_EQ(world.Get<GrassComponent>(tuft).prototype, 4);
    const Mat4 pose = world.Get<PlantComponent>(tree).Matrix();
    // The half turn and the scale of 1.5 take x = 2 to -3. The result is -303, not -303.1, because
    // the position has lost its fraction on the way and stands at -300.
    EXPECT_THAT(Engine::TransformPoint(pose, {2, 0, 0}), IsNear(Vec3(-303, 0, 0), 1e-4f));
}

}  // namespace
}  // namespace Korvane::GameTerrain::Serialization
