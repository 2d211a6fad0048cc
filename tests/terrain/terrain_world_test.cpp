/*
 * Loads small levels and checks what the terrain answers, simulates, saves and releases. Blocks
 * are 16 m wide, and most expected numbers follow from that and from the bytes given to
 * `PlainBlocks`. Ruts are written straight into a block and then taken through save, restart and
 * load, while broken input must end in a reported error that `TakeError` collects. Update counts
 * come from small counting systems added to the world under test.
 */
#include "engine/physics/rigid_body.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "engine/serial/compression.h"
#include "framework/services/save/json_save_keys.h"
#include "framework/services/services_manager.h"
#include "terrain/blocks/active_blocks_system.h"
#include "terrain/blocks/terrain_texture_2d_array.h"
#include "terrain/bodies/wheel_components.h"
#include "terrain/substance/substance_data.h"
#include "terrain/world/terrain_lod.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

using testing::ElementsAre;
using State = DynamicBody::BoundState::State;
using Terrain = TerrainTest;

// The tag makes each counter a type of its own, so that several can be told apart in one world.
template <int Tag>
struct Counter : Engine::System {
    using System::System;
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

Vek::Services::ISaveService& FileSave() {
    return Vek::Services::ServicesManager::Instance()->FileSave();
}

/// Gives the block a rut of full depth at texel (6, 12), as the mud systems would.
void CutRut(TerrainBlock& block) {
    // The rut is entered both here and in the alpha of the base map, which is read back as
    // `extruded`; the two have to agree.
    block.extrudeMap = TexelMap<std::uint8_t>(Int2(25));
    block.extrudeMap.Set(Int2(6, 12), 255);
    Engine::Image base = block.baseMapTexture->ToImage();
    base.At(6, 12).a = 255;
    block.baseMapRenderTexture = TerrainTools::CreateBaseMapRenderTexture();
    Engine::Immediate::Copy(*TerrainTools::CreateMapTexture(base), *block.baseMapRenderTexture);
    block.mudMapRenderTexture = TerrainTools::CreateMudMapRenderTexture();
    // The colour is just a marker that the restart test looks for in the loaded mud map.
    Engine::Immediate::Copy(Engine::Texture(Engine::Image(128, 128, {9, 8, 7, 0})), *block.mudMapRenderTexture);
    // Marks the block for saving; blocks without a rut keep false, which the restart test checks
    // too.
    block.needSave = true;
}

// Height byte 51 stands for 51 / 255 * 16 = 3.2 m, and corners of 10 raise block (2, 0) to 13.2.
// With the origin at x = -24, x = 7.9 falls in column 1 and x = 8.1 in column 2. The place (900,
// -900) is clamped to block (2, 0). Block (0, 1) has its water surface at 4.0, which is 0.8 above
// its ground, and a dry block has level 0.
TEST_F(Terrain, AnswersForGroundAndWaterAlsoBeyondItsEdge) {
    TerrainBlocks blocks = PlainBlocks({3, 2}, {51, 0, 0, 0});
    blocks[{2, 0}].corners = Vec4(10.0f);
    blocks[{0, 1}].water = PlainWater(4.0f);
    const TerrainWorld& terrain = LoadLevel(blocks, {-24, -16});

    EXPECT_FLOAT_EQ(terrain.GetHeight({7.9f, -1}), 3.2f);
    EXPECT_FLOAT_EQ(terrain.GetHeightInterpolated({8.1f, -1}), 13.2f);
    EXPECT_FLOAT_EQ(terrain.GetHeight({900, -900}), 13.2f);
    EXPECT_EQ(terrain.GetNormal({0, 0}), Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(terrain.GetWaterHeight({-20, 5}), 4.0f);
    EXPECT_NEAR(terrain.GetWaterLevel({-20, 5}), 0.8f, 1e-5f);
    EXPECT_NEAR(terrain.GetWaterLevel({0, 5}), 0.0f, 1e-5f);
    EXPECT_EQ(Engine::Graphics::Globals().GetVector("_WorldBounds"), Vec4(-24, -16, 48, 32));
}

// Each block adds 24 steps and the last edge one more sample: 3 * 24 + 1 = 73 and 2 * 24 + 1 = 49.
// The height map lies 0.05 m below the drawn 3.2, and (24, 16) is the far corner itself, so the
// last sample is covered as well. The crate's centre comes to rest half its size above that.
TEST_F(Terrain, ABodyRestsJustBelowTheDrawnGroundUpToTheFarCorner) {
    const TerrainWorld& terrain = LoadLevel(PlainBlocks({3, 2}, {51, 0, 0, 0}), {-24, -16});
    EXPECT_EQ(terrain.HeightMap().Resolution(), Int2(73, 49));
    EXPECT_NEAR(terrain.HeightMap().SampleHeight({24, 0, 16}), 3.15f, 1e-4f);

    const Engine::Object& crate = Spawn(R"({"position": [23, 4, 15], "RigidBody": {"mass": 50}, "BoxCollider": {}})");
    RunSeconds(2.0);
    EXPECT_NEAR(crate.Position().y, 3.15f + 0.5f, 0.02f);
}

TEST_F(Terrain, ThePhysicsGroupRunsEachStepAndItsFirstPartOnceInAFrame) {
    Engine::EntityWorld& world = *LoadLevel(PlainBlocks({1, 1})).World();
    const auto& before = world.FindSystem<BeforePhysicsSystemGroup>()->Add<Counter<0>>();
    const auto& begin = world.FindSystem<BeginPhysicsSystemGroup>()->Add<Counter<1>>();
    const auto& frame = world.Simulation().Add<Counter<2>>();
    const Engine::Entity wheel = world.Create(DynamicBody::WheelSize{});

    // Each frame now holds three physics steps. Two such frames give 2 updates of the first part
    // and 6 of the stepped part; the two frames at time scale 0 add updates only to the simulation
    // group, which ends at 4.
    frameSeconds = 3.0 / 60.0;
    RunFrames(2);
    Engine::Time::SetScale(0.0f);
    RunFrames(2);

    EXPECT_THAT((std::array{before.updates, begin.updates, frame.updates}), ElementsAre(2, 6, 4));
    EXPECT_FALSE(world.Get<MudData>(wheel).IsExist() || world.Get<WaterData>(wheel).IsExist());
}

TEST_F(Terrain, BlocksAreActiveUnderBodiesThatArePresent) {
    Engine::EntityWorld& world = *LoadLevel(PlainBlocks({4, 4}), {-32, -32}).World();
    // A reference to the system's own list, so it shows the new content after each frame.
    const std::vector<Int2>& active = world.FindSystem<ActiveBlocksSystem>()->ActiveBlocks();
    AddBody({{0, 0, 0}, Vec3(1)}, State::Inactive);
    AddBody({{-24, 0, -24}, Vec3(1)}, State::Kinematic);
    // This box crosses z = -16, the edge between rows 0 and 1, so it activates (0, 0) and (0, 1).
    // The kinematic body has (0, 0) too, yet the block is listed once. The next body, at x = 500,
    // is clamped to column 3, and the inactive one at block (2, 2) adds nothing.
    AddBody({{-24, 0, -16}, Vec3(1)}, State::Moving);
    AddBody({{500, 0, 8}, Vec3(1)});
    RunFrames();
    EXPECT_THAT(active, ElementsAre(Int2(0, 0), Int2(3, 2), Int2(0, 1)));

    Engine::Query<DynamicBody::BoundState>(world).DestroyAll();
    RunFrames();
    EXPECT_THAT(active, testing::IsEmpty());
}

// The parameters hold a function, not a position: the same stored function answers with the far
// place first and with the truck's position once there is one.
TEST_F(Terrain, BodiesAreMeasuredFromTheActiveTruckOrFromFarAway) {
    LoadLevel(PlainBlocks({1, 1}));
    TruckSide& trucks = Engine::PerRun<TruckSide>();
    EXPECT_EQ(trucks.boundStateParameters.activePosition(), Vec3(-16384.0f));
    trucks.activeTruck = Spawn(R"({"position": [1, 2, 3]})");
    EXPECT_EQ(trucks.boundStateParameters.activePosition(), Vec3(1, 2, 3));
}

// Screens of 16:9 and narrower keep the preset. On the wide one the products are cut to whole
// metres: 100 * 0.7878 = 78.78 gives 78. A step of 0 or a repeated one adds no grid.
TEST_F(Terrain, OnlyWideScreensShortenTheDistances) {
    const Int4 preset(32, 64, 100, 200);
    EXPECT_EQ(LodScaling(preset, {1920, 1080}).distances, Vec4(preset));
    EXPECT_EQ(LodScaling(preset, {600, 800}).distances, Vec4(preset));
    EXPECT_EQ(LodScaling(preset, {2400, 1080}).distances, Vec4(25, 50, 78, 157));  // tan 16° / tan 20° = 0.7878
    EXPECT_THAT(ToLodGridSteps({32, 0, 32, 32}), ElementsAre(32));
}

TEST_F(Terrain, SavedRutsAreBackInTheMapsAndTheColliderAfterARestart) {
    CutRut(LoadLevel(PlainBlocks({2, 2})).GetBlock(Int2(1, 0)));
    SaveLevel();
    RestartGame();
    // The level is written again without a rut, so whatever is found below can only come from the
    // saved file.
    const TerrainWorld& terrain = LoadLevel(PlainBlocks({2, 2}));

    const TerrainBlock& block = terrain.GetBlock(Int2(1, 0));
    // A loaded rut counts as needing a save again; otherwise the next save would drop it.
    EXPECT_TRUE(block.needSave);
    EXPECT_FALSE(terrain.GetBlock(Int2(0, 1)).needSave);
    EXPECT_EQ(block.baseMap.Get(Int2(6, 12)).extruded, 255);
    EXPECT_EQ(block.mudMapTexture->ToImage().At(5, 5), (Color32{9, 8, 7, 0}));
    // Texel 6 of block (1, 0) lies at x = 16 + 6 * 16 / 24 = 20, and texel 12 at z = 8, which is
    // where the rut was cut.
    EXPECT_NEAR(terrain.HeightMap().SampleHeight({20, 0, 8}), -1.29f, 1e-3f);
}

// Each entry fails one stage later than the one before: text that is not Base64, then bytes that
// are not compressed, then bytes that unpack but do not make a valid list. After each of them the
// ground has to answer 3.2 as before.
TEST_F(Terrain, ADamagedSavedEntryIsReportedAndTheLevelStands) {
    TerrainWorld& terrain = LoadLevel(PlainBlocks({1, 1}, {51, 0, 0, 0}));
    const Engine::Bytes cutList{0, 0, 0, 0, 1, 0, 0, 0};
    for (const std::string& text :
         {std::string("?!"), Engine::ToBase64(cutList), Engine::ToBase64(Engine::GZip(cutList))}) {
        Vek::Services::JsonSaveKeys keys;
        keys.SetString("Blocks", text);
        terrain.OnAfterLoadFileSave(keys);
        EXPECT_TRUE(TakeError("Blocks"));
        EXPECT_FLOAT_EQ(terrain.GetHeight({}), 3.2f);
    }
}

TEST_F(Terrain, ABrokenLevelFileLeadsToTheMainMenuAndSparesTheSavedRuts) {
    // Empty scenes are enough here; they give the return to the menu something to load.
    Engine::Content::AddFile("scenes/MainMenu.json", "{}");
    Engine::Content::AddFile("scenes/Loading.json", "{}");
    CutRut(LoadLevel(PlainBlocks({2, 2})).GetBlock(Int2(0, 0)));
    SaveLevel();
    const std::string savedRuts = FileSave().GetString("Blocks");
    // A well-formed file for 2 x 1 blocks, used both cut to 100 bytes and whole, where its size
    // disagrees with the level of 2 x 2.
    const std::string tooSmall(Engine::AsText(Serialization::EncodeTerrainBlocks({}, PlainBlocks({2, 1}))));

    for (const auto& [file, bytes] :
         {std::pair("test_level/BlocksData.bin", tooSmall.substr(0, 100)),
          std::pair("test_level/BlocksData.bin", tooSmall), std::pair("test_level/World.bin", std::string("KWLD"))}) {
        // Restores all files of the level first, so that each round has just one broken file.
        WriteLevel(PlainBlocks({2, 2}));
        Engine::Content::AddFile(file, bytes);
        EXPECT_EQ(LoadLevel().GetHeightInterpolated({20, 20}), 0.0f);
        EXPECT_TRUE(TakeError(file));
        // Saving a terrain that failed to load must leave the earlier entry alone, or one bad file
        // would cost the player the ruts.
        SaveLevel();
        EXPECT_EQ(FileSave().GetString("Blocks"), savedRuts);
        EXPECT_TRUE(RunUntil([] { return Engine::Scenes::Find("MainMenu") && !Engine::Scenes::Find("Loading"); }));
    }
}

TEST_F(Terrain, TheNextLevelKeepsNothingOfTheLast) {
    const TerrainWorld& first = LoadLevel(PlainBlocks({1, 1}));
    // A weak pointer, so that the test itself does not keep the texture alive.
    const std::weak_ptr<Engine::Texture> texture = first.GetBlock(Int2(0)).baseMapTexture;
    const Engine::Ref<Engine::EntityWorld> firstWorld = first.World();
    const auto& frames = firstWorld->Simulation().Add<Counter<0>>();

    const TerrainWorld& second = LoadLevel(PlainBlocks({2, 2}));
    Engine::Time::SetScale(0.0f);
    RunFrames(2);
    // While time stands still the old world still exists but gets no updates. `frames` refers to a
    // system inside it, so the count has to be read before time runs again and the world goes.
    ASSERT_TRUE(firstWorld);
    EXPECT_EQ(frames.updates, 0);
    Engine::Time::SetScale(1.0f);
    RunFrames(2);

    EXPECT_FALSE(firstWorld);
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(Engine::EntityWorld::Default(), second.World());
}

TEST_F(Terrain, ATextureArrayTakesOnlyTexturesOfOneSizeAndMayHaveNone) {
    auto& array = LoadLevel(PlainBlocks({1, 1})).Owner().Add<TerrainTexture2DArray>();
    array.SetPropertyName("_Layers");
    const auto small = TerrainTools::CreateMapTexture(2, 2);
    // Differing sizes are refused, and so is a null among textures, but an empty list is accepted
    // and a frame must run with it.
    EXPECT_FALSE(array.SetTextures({small, TerrainTools::CreateMapTexture(2, 4)}));
    EXPECT_FALSE(array.SetTextures({nullptr, small}));
    EXPECT_TRUE(array.SetTextures({}));
    RunFrames();
}

}  // namespace
}  // namespace Korvane::GameTerrain
