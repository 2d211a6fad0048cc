/*
 * Checks the simulated water and the stamps that wheels leave on it. The `Water` tests load a
 * level with a few wet blocks, move a camera to choose the simulated span, step the simulation and
 * read texels of its maps back by world place. The `WaterStamps` tests need no level: they hand a
 * single wheel to each stamp job and check the vertices it writes. Foam is read from the alpha of
 * the maps.
 */
#include "engine/render/graphics.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/water/water_compute_system.h"
#include "terrain/water/water_renderer_system.h"
#include "terrain_support/meadow.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

using namespace SimpleRender;
using testing::IsEmpty;
using testing::SizeIs;
using Vertices = std::vector<SimulationVertex>;

// A flow byte of 128 is still water and 255 is the fullest flow towards +x, which the river test
// uses to carry foam.
TerrainBlock WetBlock(std::uint8_t flowX = 128) {
    TerrainBlock block = PlainBlock();
    block.water = PlainWater(1.0f);
    block.water->SetMap(Engine::Image(32, 32, Color32(WaterTexel(flowX, 128, 0, 255))));
    return block;
}

/// A level of 20 x 20 blocks from (-160, -160), dry but for the blocks that a test names.
class Water : public TerrainTest {
protected:
    // Well below the 0.16 s between simulation steps, so that frames with and without a step both
    // occur.
    Water() { frameSeconds = 0.05; }

    void Load(std::initializer_list<Int2> wetBlocks, Vec2 cameraPlace, const TerrainBlock& wet = WetBlock()) {
        TerrainBlocks blocks(Int2(20), PlainBlock());
        for (const Int2& index : wetBlocks) {
            blocks[index] = wet;
        }
        LoadLevel(blocks, Vec2(-160.0f));
        camera = Meadow::AddCamera();
        camera->Owner().SetPosition(XAY(cameraPlace, 5.0f));
    }

    // Waits for a simulation frame and runs one frame more. A failed `ASSERT_TRUE` leaves only
    // this function; the calling test goes on.
    void RunStep() {
        ASSERT_TRUE(RunUntil([] { return Simulation().IsSimulationFrame(); }, 1.0));
        RunFrames();
    }

    // The span's corner is in xy and its inverse size in zw, scaled to all 768 columns. For a span
    // 80 m wide z is 1 / 120, so its far edge falls at 80 / 120 * 768 = 512, and the columns
    // beyond that hold tables. The place has to lie inside the current span.
    static Color32 TexelAt(Vec2 place, const WaterSystem::Map& map) {
        const Vec4 span = Simulation().GetSimulationData().positionData;
        const Int2 texel((place - Vec2(span)) * Vec2(span.z, span.w) * Vec2(768.0f, 512.0f));
        return map->ToImage().At(texel.x, texel.y);
    }

    static int FoamAt(Vec2 place) {
        return TexelAt(place, Simulation().SimultaionMaps()[Simulation().ActualSimultaionMapIndex()]).a;
    }

    // Looked up anew on each call, because a test may load another level and with it another
    // world.
    static TerrainWorld& Terrain() { return *TerrainWorld::Instance(); }
    static WaterSystem& Simulation() { return *Terrain().World()->FindSystem<WaterSystem>(); }
    static WaterRendererSystem& Renderer() { return *Terrain().World()->FindSystem<WaterRendererSystem>(); }

    Engine::Ref<Engine::Camera> camera;
};

TEST_F(Water, TheSpanFindsDistantWaterAndThenFollowsTheCameraOnlyAtSteps) {
    Load({{0, 17}}, {});
    RunSeconds(1.0);
    EXPECT_FALSE(Simulation().HasActiveWater() || Simulation().IsSimulationFrame());
    EXPECT_EQ(Simulation().Waves()->ToImage().At(9, 9), Color32());

    camera->Owner().SetPosition({-140.0f, 5.0f, 100.0f});
    RunFrames();
    // The camera stands in column (-140 + 160) / 16 = 1 and row (100 + 160) / 16 = 16. The span
    // reaches from 4 blocks before that to 3 after it, both ends included, and is clipped to the
    // level: columns 0 to 4 and rows 12 to 19.
    EXPECT_EQ(Simulation().GetBlocksSpan(), (BlocksSpan{{0, 12}, {4, 19}}));
    const WaterSimulationData data = Simulation().GetSimulationData();
    EXPECT_THAT(data.maxUV, IsNear(Vec2(319.5f / 768.0f, 511.5f / 512.0f), 1e-6f));
    // The corner is (-160, 32), and 8 rows make 128 m.
    EXPECT_THAT(data.positionData, IsNear(Vec4(-160.0f, 32.0f, 1.0f / 120.0f, 1.0f / 128.0f), 1e-6f));
    EXPECT_THAT(data.sizeData, IsNear(Vec4(-120.0f, 96.0f, 106.717f, 0.125f), 1e-3f));

    camera->Owner().SetPosition({-120.0f, 5.0f, 100.0f});
    RunFrames();
    // The camera is now in column 2, so the end should be 2 + 3 = 5, but a span in use moves only
    // with a simulation step. Between steps the maps would no longer fit it.
    EXPECT_EQ(Simulation().GetBlocksSpan().end.x, 4);
    RunStep();
    EXPECT_EQ(Simulation().GetBlocksSpan().end.x, 5);
}

// Frames alone advance the water without drawing, as `Meadow::AddCamera` switches drawing off; a
// screenshot draws the waves for the time reached by then.
TEST_F(Water, TheWavesAreDrawnOnlyForAPictureAndThenAsOfItsFrame) {
    Load({{0, 17}}, {-140.0f, 100.0f});
    RunSeconds(0.5);
    ASSERT_TRUE(Simulation().HasActiveWater());
    EXPECT_EQ(Simulation().Waves()->ToImage().At(9, 9), Color32()) << "nothing has been drawn";
    std::ignore = Engine::Graphics::Screenshot();
    const Engine::Image first = Simulation().Waves()->ToImage();
    EXPECT_NE(first.At(9, 9), Color32());
    RunFrames();
    std::ignore = Engine::Graphics::Screenshot();
    EXPECT_NE(Simulation().Waves()->ToImage(), first) << "they move on with the clock";
}

TEST_F(Water, TheLastExplosionMakesAPatchThatStaysInPlaceAsTheSpanMoves) {
    Load({{10, 10}, {11, 10}}, {8.0f, 8.0f});
    Terrain().SetWaterFoamExplosion({24.0f, 0.0f, 8.0f}, 0.5f);
    // Replaces the explosion set just before, as one is kept per step; hence no foam at x = 24
    // below.
    Terrain().SetWaterFoamExplosion({8.0f, 0.0f, 8.0f}, 0.5f);
    RunStep();
    // The patch ends about 3 m from its centre: 2.8 m away there is foam, 3.2 m away there is
    // none.
    EXPECT_EQ(FoamAt({10.8f, 8.0f}), 64);
    EXPECT_EQ(FoamAt({11.2f, 8.0f}), 0);
    EXPECT_EQ(FoamAt({24.0f, 8.0f}), 0);
    // The shown map blends from the last step to the new one: 64 * 0.05 / 0.16 = 20.
    EXPECT_NEAR(TexelAt({8.0f, 8.0f}, Simulation().SimultaionMap()).a, 20, 1) << "0.05 s of 0.16 s have passed";

    const int index = Simulation().ActualSimultaionMapIndex();
    camera->Owner().SetPosition({24.0f, 5.0f, -8.0f});
    RunStep();
    EXPECT_EQ(Simulation().ActualSimultaionMapIndex(), (index + 2) % 3);
    // The foam is found by world place although the span has moved, so the old map was shifted
    // along with it; the small loss is the fading of one step.
    EXPECT_NEAR(FoamAt({8.0f, 8.0f}), 60, 3);

    frameSeconds = 0.12;
    RunSeconds(14.0);
    EXPECT_EQ(FoamAt({8.0f, 8.0f}), 0);
}

// The camera is near the level's corner, so the span has just 4 x 4 blocks stretched over the map,
// and drift must still be right in metres. Foam set at x = -108 has to turn up downstream at -105
// and be gone upstream at -109.5.
TEST_F(Water, FoamDriftsDownstreamInAStretchedSpanOverRuts) {
    TerrainBlock river = WetBlock(255);
    river.SetMudMap(Engine::Image(128, 128, Color32(MudMapTexel::Neutral())));
    Load({{3, 0}}, {-155.0f, -155.0f}, river);
    Terrain().SetWaterFoamExplosion({-108.0f, 0.0f, -152.0f}, 0.01f);
    Terrain().AddWaterFoamGurgles({-108.0f, 0.0f, -146.0f});
    RunStep();
    auto& compute = *Terrain().World()->FindSystem<WaterComputeSystem>();
    EXPECT_THAT(compute.FoamVertices(), SizeIs(18 + 6));
    for (int step = 0; step < 10; ++step) {
        RunStep();
    }
    // Explosion and gurgles are stamped in one step and not repeated, so later steps have no foam
    // vertices.
    EXPECT_THAT(compute.FoamVertices(), IsEmpty());
    EXPECT_GT(FoamAt({-105.0f, -152.0f}), 25);
    EXPECT_LT(FoamAt({-109.5f, -152.0f}), 5);
}

TEST_F(Water, EveryMapKeepsItsTablesThroughTheSteps) {
    Load({{10, 10}}, {});
    // About six steps, enough to go through all three maps.
    RunSeconds(1.0);
    for (const WaterSystem::Map& map : Simulation().SimultaionMaps()) {
        const Engine::Image image = map->ToImage();
        // A flow of (1, 0.2) lies at 11.31 degrees, just past the direction of 11.25 and short of that of 22.5.
        EXPECT_EQ(image.At(767, 153), (Color32{254, 153, 246, 177}));
        // The second table lies 256 rows below the first and is addressed in the same way: column
        // 767 - 512 = 255 is a flow of 1, and row 153 is 153 / 127.5 - 1 = 0.2.
        EXPECT_EQ(image.At(767, 256 + 153), (Color32{230, 255, 245, 1}));
        // The last texel of the simulated part, right beside the tables, has to keep the default
        // value.
        EXPECT_EQ(image.At(511, 511), WaterSystem::waterSimDefault);
    }
}

TEST_F(Water, OnlyWetBlocksAreDrawnAndALevelLeavesNoTextureBehind) {
    TerrainBlock rapids = WetBlock();
    rapids.water->far.heightMap.Set(Int2(4, 0), 3.0f);
    rapids.water->far.normalMudAlphaMap.Set(Int2(0, 4), {51, 102, 255, 255});
    rapids.water->muddyMaterial = {.tintBias = 0.1f, .tintDepth = 2.0f, .opacityBias = 0.25f, .opacityDepth = 0.5f};
    Load({{10, 11}}, {}, rapids);
    RunFrames();
    {
        std::vector<int> masks;
        Engine::Query<const LodMembership, const WorldRenderBounds, const RenderMeshes>(*Terrain().World())
            .Each([&](const LodMembership& membership, const WorldRenderBounds& bounds, const RenderMeshes& meshes) {
                if (meshes == Renderer().Meshes()) {
                    masks.push_back(membership.mask);
                    EXPECT_EQ(bounds.aabb.center, Vec3(8.0f, 1.5f, 24.0f));
                    // The box reaches from -0.25 to 3.25, which takes in the peak of 3.0 set
                    // above.
                    EXPECT_EQ(bounds.aabb.extents, Vec3(8.0f, 1.75f, 8.0f));
                }
            });
        // One entity for each level of detail, each with its own bit.
        EXPECT_THAT(masks, testing::UnorderedElementsAre(1, 2, 4, 8));

        // Block (10, 11) has index 10 * 20 + 11 = 211, and 3 is the coarsest level, which takes
        // its values from the `far` maps.
        const Engine::Material& material = *Renderer().Meshes().GetMesh(211, 3).material;
        EXPECT_EQ(material.GetVector("_Heights"), Vec4(1.0f, 3.0f, 1.0f, 1.0f));
        EXPECT_EQ(material.GetVector("_Muds"), Vec4(0.0f, 0.0f, 1.0f, 0.0f));
        // 51 / 255 = 0.2 and 102 / 255 = 0.4.
        EXPECT_THAT(Vec2(material.GetVector("_Normals32")), IsNear(Vec2(0.2f, 0.4f), 1e-6f));
        // Stored as slope and offset over depth: 1 / 2.0 and the bias 0.1. Opacity is stored
        // falling, as -1 / 0.5 and 1 - 0.25.
        EXPECT_EQ(material.Find("_Tint")->array[1], Vec4(0.5f, 0.1f, 0.0f, 0.0f));
        EXPECT_EQ(material.Find("_Opacity")->array[1], Vec4(-2.0f, 0.75f, 0.0f, 0.0f));
    }

    const std::weak_ptr<Engine::Texture> oldMap = Simulation().SimultaionMap();
    LoadLevel(PlainBlocks({1, 1}));
    RunFrames(3);
    EXPECT_TRUE(oldMap.expired());
    EXPECT_EQ(Engine::Graphics::Globals().GetTexture("_Waves"), Simulation().Waves());
}

/// A right wheel at (10, 20) that rolls along z without slip.
WaterStamps::Wheel WheelIn(float depth, float speed, const Vec3& flow = {}) {
    return {.size = {.radius = 0.5f, .width = 0.3f, .isRight = true},
            .physics = {.linearVelocity = speed, .angularVelocity = speed / 0.5f},
            .frame = {{10.0f, 0.0f, 20.0f}, Engine::Axis::forward, Engine::Axis::up, Engine::Axis::right},
            .water = {.depth = depth, .velocity = flow}};
}

// Runs a job for one wheel over an area of 100 x 50 m from (0, 0), so a vertex at (10, 21.1) gets
// the uv (0.1, 21.1 / 50).
template <class Job>
Vertices StampsOf(Job job, const WaterStamps::Wheel& wheel) {
    Vertices vertices;
    job(std::span(&wheel, 1), {{0.0f, 0.0f, 100.0f, 50.0f}, vertices});
    return vertices;
}

TEST(WaterStamps, AWheelAtSpeedLeavesItsFourShapes) {
    const WaterStamps::Wheel wheel = WheelIn(0.33f, 3.0f);
    const Vertices heights = StampsOf(WaterStamps::CalculateHeightJob, wheel);
    ASSERT_THAT(heights, SizeIs(24));
    EXPECT_THAT(heights[0].uv, IsNear(Vec2(0.1f, 21.1f / 50.0f), 1e-6f));
    EXPECT_EQ(Color32(heights[0].texel), (Color32{191, 0, 0, 255}));
    EXPECT_THAT(heights[2].vertex, IsNear(Vec3(11.0f, 0.0f, 21.0f), 1e-5f));
    EXPECT_THAT(heights[13].vertex, IsNear(Vec3(10.0f, 0.0f, 19.6f), 1e-5f));
    EXPECT_EQ(Color32(heights[13].texel), Color32());

    const Vertices foam = StampsOf(WaterStamps::CalculateFoamJob, wheel);
    ASSERT_THAT(foam, SizeIs(15));
    EXPECT_EQ(Color32(foam[0].texel).a, 72);
    EXPECT_THAT(foam[8].vertex, IsNear(Vec3(10.0f, 0.0f, 20.1f + 1.2f * 0.544f), 1e-5f));

    const Vertices flows = StampsOf(WaterStamps::CalculateDynamicFlowJob, wheel);
    ASSERT_THAT(flows, SizeIs(36));
    EXPECT_NEAR(flows[1].vertex.x, 10.0f - 0.1485f - 0.594f, 1e-5f);
    // On the outer side, +x for a right wheel, the reach is 2.376 against 0.594 on the inner side,
    // four times as far.
    EXPECT_NEAR(flows[17].vertex.x, 10.0f + 0.1485f + 2.376f, 1e-5f) << "it reaches farther outwards";
    EXPECT_EQ(Color32(flows[20].texel), (Color32{0, 252, 152, 102}));
}

// The counts are vertices of height, foam and flow, in this order.
TEST(WaterStamps, WhichWheelsLeaveWhichStamps) {
    WaterStamps::Wheel onBorder = WheelIn(0.3f, 3.0f);
    onBorder.frame.origin.x = 0.0f;
    // Turns on the spot: the slip alone, without any travel, is enough to leave stamps.
    WaterStamps::Wheel spinning = WheelIn(0.6f, 0.0f);
    spinning.physics.angularVelocity = -8.0f;
    WaterStamps::Wheel inRut = WheelIn(0.15f, 3.0f);
    inRut.mud.depth = 0.3f;
    // A wheel at rest in still water leaves nothing, but a current of 0.5 past it counts as
    // movement. The wheel is 1.0 m high, so water 1.1 m deep covers it and only part of the stamps
    // remain. Too little water, or a place on the border of the area, gives none.
    const std::pair<WaterStamps::Wheel, Engine::Int3> cases[] = {
        {onBorder, {0, 0, 0}},
        {WheelIn(0.01f, 3.0f), {0, 0, 0}},
        {WheelIn(0.3f, 0.0f), {0, 0, 0}},
        {WheelIn(0.3f, 0.0f, {0.5f, 0.0f, 0.0f}), {24, 15, 36}},
        {WheelIn(1.1f, 0.0f, {0.5f, 0.0f, 0.0f}), {12, 15, 0}},
        {WheelIn(1.5f, 3.0f), {0, 0, 36}},
        {spinning, {12, 15, 36}},
        {inRut, {24, 15, 0}},
    };
    for (const auto& [wheel, counts] : cases) {
        const Vertices heights = StampsOf(WaterStamps::CalculateHeightJob, wheel);
        EXPECT_EQ(Engine::Int3(heights.size(), StampsOf(WaterStamps::CalculateFoamJob, wheel).size(),
                               StampsOf(WaterStamps::CalculateDynamicFlowJob, wheel).size()),
                  counts);
        // Guards against shapes that have the right count but have shrunk to nothing.
        EXPECT_TRUE(heights.empty() || glm::distance(heights[0].vertex, heights[1].vertex) > 0.5f);
    }
}

}  // namespace
}  // namespace Korvane::GameTerrain
