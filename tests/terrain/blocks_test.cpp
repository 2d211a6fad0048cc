/*
 * Checks how the runtime terrain turns a world position into a block, a uv and a texel, and what
 * it then answers there about height, ruts, material and water. The block tests build a plain
 * block or plain water, change a few texels and compare with values worked out by hand. Many of
 * these rest on one rule: in a map 25 texels wide, texel i has its centre at (i + 0.5) / 25.
 * Coordinates far out of range and NaN recur, because a lookup by uv has to settle on a texel for
 * them.
 */
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

TEST(TexelMaps, ClampCoordinatesButNotIndices) {
    TexelMap<int> map(Int2(25));
    EXPECT_THAT(map.IndexToUV({0, 24}), IsNear(Vec2(0.02f, 0.98f), 1e-6f));
    EXPECT_EQ(map.UVToIndex({1.0f, -0.3f}), Int2(24, 0));
    EXPECT_EQ(map.UVToIndex({0.999f, 0.5f}), Int2(24, 12));
    // Converting such floats to an int without a guard would be undefined, so the map has to
    // settle them first: the huge value on the last texel, NaN on texel 0.
    EXPECT_EQ(map.UVToIndex({1e30f, notANumber}), Int2(24, 0));
    EXPECT_THROW(map.Get(Int2(0, 25)), Engine::Error);
    EXPECT_THROW(map.Get(Int2(-1, 0)), Engine::Error);
    // Without rows there is no texel to clamp to, so here even a lookup by uv throws.
    EXPECT_THROW(TexelMap<int>(Int2(16, 0)).Get(Vec2(0.5f)), Engine::Error);

    // The write goes through a temporary copy and still shows in `map`, because copies share their
    // texels. Rows lie one after another, so (3, 2) is 2 x 25 + 3 = 53.
    TexelMap<int>(map).Set(Int2(3, 2), 7);
    EXPECT_EQ(map.Texels()[53], 7);
}

TEST(TexelMaps, TexelsLieInMemoryAsTheirTexturesRawBytes) {
    const TerrainBlock block = PlainBlock({20, 30, 40, 10});
    const auto texel = std::bit_cast<std::array<std::uint8_t, 4>>(block.baseMap.Get(Int2(0)));
    EXPECT_THAT(texel, testing::ElementsAre(10, 20, 30, 40));
    EXPECT_TRUE(std::equal(texel.begin(), texel.end(), block.baseMapTexture->ToRaw().begin()));
}

TEST(WorldGrids, CoverTheWorldAndClampPointsBeyondIt) {
    const WorldGrid grid({-50, 10}, {100, 100}, {16, 16});
    EXPECT_EQ(grid.BlocksCount(), Int2(7));
    EXPECT_EQ(grid.GetBlockIndex({-34, 25.9f}), Int2(1, 0));
    EXPECT_EQ(grid.GetBlockIndex({-51, 1e20f}), Int2(0, 6));
    EXPECT_EQ(grid.GetBlockCenter({1, 0}), Vec2(-26, 18));
    // A point outside the world is not clamped here: (-54 + 50) / 16 = -0.25, whose fraction above
    // the floor is 0.75.
    EXPECT_EQ(grid.WorldToBlockPosition01({-54, 30}), Vec2(0.75f, 0.25f));
    // The edges of a block fall on the centres of its outer texels, not on the border of the map:
    // 0 gives 0.5 / 25 and 1 gives 24.5 / 25.
    EXPECT_THAT(grid.WorldToTexrureUV({-34, 26}, {1, 0}, 25), IsNear(Vec2(0.02f, 0.98f), 1e-6f));
}

TEST(GridMeshes, RunRowByRowWithTwoClockwiseTrianglesToACell) {
    const auto mesh = TerrainTools::CreateGridMesh(2);
    const Engine::MeshData& grid = mesh->Data();
    ASSERT_EQ(grid.positions.size(), 9u);
    ASSERT_EQ(grid.indices.size(), 24u);
    EXPECT_EQ(grid.positions[5], Vec3(1, 0, 0.5f));
    EXPECT_EQ(grid.uv0[5], Vec2(1, 0.5f));
    EXPECT_THAT(std::span(grid.indices).last(6), testing::ElementsAre(4, 7, 8, 4, 8, 5));
}

TEST(Blocks, HeightIsTheTexelOnTopOfTheCorners) {
    TerrainBlock block = PlainBlock();
    block.corners = {0, 10, 10, 0};
    block.baseMap.Get(Int2(5, 5)).height = 255;

    EXPECT_FLOAT_EQ(block.GetHeight(Vec2(0.5f, 0.9f)), 5.0f);
    EXPECT_FLOAT_EQ(block.GetHeight(Vec2(7.0f, -3.0f)), 10.0f);
    EXPECT_FLOAT_EQ(block.GetHeight(Int2(5, 5)), 16.0f + 2.2f);
    // A u of 0.24 is halfway between the centres of texels 5 and 6, 0.22 and 0.26, so half of the
    // 16 m counts. The corners add 0.24 x 10.
    EXPECT_NEAR(block.GetHeightInterpolated({0.24f, 0.22f}), 8.0f + 2.4f, 1e-4f);
    // Each texel is 0.4 m higher than the last, over a nominal 0.64 m.
    for (const Vec2& uv : {Vec2(0.5f), Vec2(1.0f)}) {
        EXPECT_THAT(block.GetNormal(uv), IsNear(glm::normalize(Vec3(-0.4f, 0.64f, 0.0f)), 1e-4f));
    }
}

TEST(Blocks, RutsDeepenUpToALimitThatTintOverlayAndStrengthSet) {
    struct Case {
        std::uint8_t tint, overlay, before;
        float value;
        int minExtrude, after;
    };
    for (const Case& row : std::initializer_list<Case>{
             {0, 0, 0, 1.0f, 0, 1},
             {0, 0, 0, 0.1f, 0, 0},       // Too weak for a whole byte,
             {0, 0, 0, 0.1f, 1, 1},       // unless one is demanded.
             {0, 0, 48, 1.0f, 1, 48},     // At the limit that the strength sets.
             {0, 0, 31, 0.1f, 5, 32},     // Open ground always gives 32.
             {255, 0, 51, 10.0f, 0, 83},  // 0.64 x 5 x 10
             {255, 9, 63, 0.1f, 5, 64},   // An overlay gives 64 at most,
             {0, 9, 18, 0.1f, 5, 19},     // and has no least.
             {0, 0, 200, 1.0f, 1, 200},   // A rut never fills.
             {255, 0, 0, 1e30f, 0, 255},
             {255, 0, 0, notANumber, 0, 0},
         }) {
        TerrainBlock block = PlainBlock({0, 0, row.tint, 0});
        block.SetOverlayMap(Engine::Image(16, 16, Color32(OverlayMapTexel(row.overlay, 0, 0))));
        block.extrudeMap = TexelMap<std::uint8_t>(Int2(25));
        block.extrudeMap.Set(Vec2(0.5f), row.before);
        std::uint8_t after = 0;

        // `after` is written even when the result is false: it starts at 0, yet the row that
        // begins at 48 expects 48 back.
        EXPECT_EQ(block.ExtrudeAt(after, Vec2(0.5f), row.value, row.minExtrude), row.after != row.before);
        EXPECT_EQ(after, row.after);
        EXPECT_FLOAT_EQ(block.GetExtrude(Int2(12)), row.after / 255.0f * 1.24f);
    }
}

TEST(Blocks, MaterialsBlendFromGrassOverDirtToTheOverlay) {
    struct Case {
        std::uint8_t dirt, overlay;
        float dust, tracks;
        bool isAsphalt;
    };
    // Dirt grows from none at 25 to full at 230, so 128 is about half and the tracks are 0.2 + 0.5
    // x 0.8 = 0.6. The overlay lies over that mix, and 127 halves both dust and tracks. The
    // asphalt flag cannot blend, so it flips between 128 and 129.
    for (const Case& row : std::initializer_list<Case>{{25, 0, 0.0f, 0.2f, false},
                                                       {128, 0, 0.5f, 0.6f, false},
                                                       {129, 0, 0.5f, 0.6f, true},
                                                       {230, 0, 1.0f, 1.0f, true},
                                                       {230, 127, 0.5f, 0.5f, true},
                                                       {230, 255, 0.0f, 0.0f, false}}) {
        TerrainBlock block = PlainBlock({0, row.dirt, 0, 0});
        block.SetOverlayMap(Engine::Image(16, 16, Color32(OverlayMapTexel(row.overlay, 0, 0))));
        block.grassMaterial = {.wheelTrack = 0.2f, .isExtrudable = true};
        block.dirtMaterial = {.wheelTrack = 1.0f, .isGenerateDust = true, .isGameAsphalt = true};
        block.overlayMaterial = {.isExtrudable = true};

        const MaterialParams params = block.GetMaterialParams(Vec2(0.3f));
        EXPECT_NEAR(params.generateDust, row.dust, 0.01f);
        EXPECT_NEAR(params.generateDebris, 1.0f - row.dust, 0.01f);
        EXPECT_NEAR(params.wheelTrackAlpha, row.tracks, 0.01f);
        EXPECT_EQ(params.isOnGameAsphalt, row.isAsphalt);
    }
}

TEST(Blocks, WaterCountsOnlyInItsCellsAndAboveTheGround) {
    TerrainBlock block = PlainBlock();
    block.corners = Vec4(2.0f);
    EXPECT_EQ(block.GetWaterHeight(Vec2(0.1f), false), Engine::lowestFloat);

    block.water = PlainWater(3.0f);
    block.water->far.heightMap.Set(Int2(1, 0), 7.0f);
    block.water->far.heightMap.Set(Int2(0, 4), -5.0f);
    block.water->far.heightMap.Set(Int2(4, 0), notANumber);
    block.water->subBlock.Set(Int2(3, 3), 0);

    // The heights are 5 x 5 points around 4 x 4 cells, so 0.125 is the middle of the first cell:
    // (3 + 7 + 3 + 3) / 4 = 4.
    EXPECT_FLOAT_EQ(block.GetWaterHeight(Vec2(0.125f), true), 4.0f);
    EXPECT_FLOAT_EQ(block.GetWaterHeight({0.0f, 1.0f}, false), -5.0f);
    // Three ways to be dry: water below the ground, a NaN among the cell's heights, and a cell
    // cleared in `subBlock`. With the flag true the answer is then the ground's 2 m.
    for (const Vec2& dry : {Vec2(0.0f, 1.0f), Vec2(0.9f, 0.1f), Vec2(0.9f)}) {
        EXPECT_FLOAT_EQ(block.GetWaterHeight(dry, true), 2.0f);
    }
}

TEST(Blocks, WaterFlowsOnlyWhereItIsOpaque) {
    const auto water = PlainWater(0.0f);
    water->map.Set(Int2(31, 0), {179, 77, 0, 1});
    water->map.Set(Int2(0, 0), {255, 255, 0, 0});
    Vec3 flow;
    // NaN lands in the last column here, not the first. A byte of 128 means no flow: (179 - 128) /
    // 127.5 = 0.4 and (77 - 128) / 127.5 = -0.4. An alpha of 1 is already enough.
    EXPECT_TRUE(water->GetFlow(notANumber, -1.0f, flow));
    EXPECT_THAT(flow, IsNear(Vec3(0.4f, 0.0f, -0.4f), 1e-5f));
    EXPECT_FALSE(water->GetFlow(0.0f, 0.0f, flow));
    EXPECT_EQ(flow, Vec3());
}

TEST(Blocks, MudInTheWaterBlendsAFarTexelWithThoseBeyondIt) {
    const auto water = PlainWater(0.0f);
    FarWaterTexelMap& far = water->far.normalMudAlphaMap;
    far.Set(Int2(1, 1), {0, 0, 100, 0});
    far.Set(Int2(2, 1), {0, 0, 200, 0});
    EXPECT_FLOAT_EQ(water->GetMud(0.3f, 0.3f), 91.0f);  // 130 along u, then 0.3 of the way to 0.
    EXPECT_FLOAT_EQ(water->GetMud(0.0f, -1.0f), 96.0f) << "held a texel from the edge";
}

TEST(HalfFloats, RoundHalvesAwayFromZeroAndOverflowToInfinity) {
    // From 256 on, half floats are 0.25 apart, so 256.125 is a tie, which rounding to even would
    // send to 256. 65520 is the tie between 65504, the largest finite half, and 65536.
    for (const auto& [value, kept] : std::initializer_list<std::pair<float, float>>{{256.125f, 256.25f},
                                                                                    {-256.125f, -256.25f},
                                                                                    {256.12f, 256.0f},
                                                                                    {65519.0f, 65504.0f},
                                                                                    {65520.0f, Engine::infinity},
                                                                                    {0x1p-25f, 0x1p-24f}}) {
        EXPECT_EQ(HalfFloat(value).Value(), kept) << value;
    }
    EXPECT_TRUE(std::isnan(HalfFloat(notANumber).Value()));
}

}  // namespace
}  // namespace Korvane::GameTerrain
