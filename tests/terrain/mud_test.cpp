/*
 * Checks how wheels shape the mud and how mud and water act on wheels. The fixture loads flat
 * blocks and one wheel entity, which the tests move by hand; frames then let the mud system draw
 * ruts, banks and tracks into each block's textures, and the results are read back as texels and
 * heights. Separate tests look at the triangles built for a single wheel, at ruts kept through
 * saves and restarts, and at the forces on a body. Heights in the mud map and depths in the
 * extrude map are bytes with different scales, so the numbers of one do not fit the other.
 */
#include "engine/physics/rigid_body.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/mud/mud_system.h"
#include "terrain/substance/substance_physics_system.h"
#include "terrain_support/meadow.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

using namespace DynamicBody;

constexpr float radius = 0.5f;

/// Ground at height 0, two blocks along x, and a wheel that the test carries about.
class Mud : public TerrainTest {
protected:
    // The level comes first, because the wheel is created in the world that it brings.
    void Load(const TerrainBlocks& blocks, Vec2 origin = {}) {
        LoadLevel(blocks, origin);
        AddWheel();
    }

    void AddWheel() {
        AddBody({.extents = Vec3(32.0f)});
        wheel = World().Create(WheelSize{.radius = radius, .width = 0.4f}, WheelPhysics{.linearVelocity = 1.0f},
                               WheelPhysicsDirections(), WheelState{.active = true});
        // Far outside the level, so that the wheel marks nothing until a test places it.
        Place({-100.0f, 100.0f, 0.0f});
        RunFrames();
    }

    // Replaces the wheel's whole frame. The last axis is the cross product of up and the
    // direction, so a wheel facing along z has its side along x.
    void Place(const Vec3& center, const Vec3& direction = Engine::Axis::right) {
        World().Add(wheel, WheelPhysicsDirections{center, direction, Engine::Axis::up,
                                                  glm::cross(Engine::Axis::up, direction)});
    }

    /// Rolls the wheel along, cutting a rut of that depth as a truck's would.
    void Plough(Vec2 from, Vec2 to, float depth) {
        // Goes on in steps of 8 cm until the point has passed the end, whatever the direction: 12
        // to 20 takes about 100 steps. With equal ends the product is 0 at once, so the loop is
        // skipped and no zero vector is normalized.
        for (Vec2 place = from; glm::dot(to - place, to - from) > 0.0f; place += glm::normalize(to - from) * 0.08f) {
            Vec2 uv;
            TerrainBlock& block = Terrain().GetBlockAndUV(place, uv);
            // Set needs a map with texels, so a block that has none gets one of 25 by 25 first.
            if (block.extrudeMap.IsEmpty()) {
                block.extrudeMap = TexelMap<std::uint8_t>(Int2(25));
            }
            // The byte spans 0 to 1.24 m: 0.25 m becomes 51, which reads back as 0.248 m. A depth
            // outside that range would not fit the byte. The value replaces the old one, even when
            // it is shallower.
            block.extrudeMap.Set(uv, static_cast<std::uint8_t>(depth / 1.24f * 255.0f));
            // The wheel's lowest point lies 5 cm below the rut's depth, and the rut point is added
            // at that same place before the wheel is put there.
            const float bottom = Terrain().GetHeightInterpolated(place) - depth - 0.05f;
            Compute().AddBaseMapExtrudePosition(XAY(place, bottom));
            Place(XAY(place, bottom + radius), XAY(glm::normalize(to - from), 0.0f));
            RunFrames();
        }
    }

    // Reads the whole texture back on each call, so it shows what has been drawn up to the last
    // frame. The map has 128 texels a side: 8 m into a 16 m block is texel 64. A uv of exactly 1
    // would give 128, one past the last.
    static MudMapTexel MudAt(Vec2 place) {
        Vec2 uv;
        const Engine::Image map = Terrain().GetBlockAndUVSimple(place, uv).mudMapRenderTexture->ToImage();
        const Color32 texel = map.At(static_cast<int>(uv.x * 128.0f), static_cast<int>(uv.y * 128.0f));
        return {texel.r, texel.g, texel.b, texel.a};
    }

    // One step of the byte is 8 mm and the range is -1.24 to 0.8 m. Undisturbed ground at height 0
    // is 155, since 155 times 0.008 is 1.24.
    static float MudHeightAt(Vec2 place) { return MudAt(place).heightOffset / 255.0f * 2.04f - 1.24f; }
    static TerrainWorld& Terrain() { return *TerrainWorld::Instance(); }
    static Engine::EntityWorld& World() { return *Terrain().World(); }
    static MudComputeSystem& Compute() { return *World().FindSystem<MudComputeSystem>(); }

    // Set by AddWheel, so it names an entity only after Load. It belongs to the world of that
    // moment and means nothing after a restart.
    Engine::Entity wheel;
};

// A wheel with its centre at 10, 1, 20 that rolls along z, so that x offsets in the results are
// sideways and z offsets lie along the travel. A negative speed rolls it backwards.
MudShapes::Wheel WheelAlongZ(float depth, float speed = 1.0f) {
    return {.size = {.radius = 0.3f, .width = 0.2f},
            .frame = {{10.0f, 1.0f, 20.0f}, Engine::Axis::forward, Engine::Axis::up, Engine::Axis::right},
            .linearVelocity = speed,
            .mud = {.depth = depth, .extrude = 0.25f}};
}

// Vertex is deduced from the function passed in, so the shapes with plain positions and those with
// richer vertices share this helper.
template <class Vertex>
std::vector<Vertex> ShapeOf(void (*add)(const MudShapes::Wheel&, std::vector<Vertex>&), const MudShapes::Wheel& wheel) {
    std::vector<Vertex> triangles;
    add(wheel, triangles);
    return triangles;
}

TEST(MudShapes, ASmallWheelCountsAsOneOfTheLeastSize) {
    const MudShapes::Wheel wheel = WheelAlongZ(0.2f);
    const auto wedge = ShapeOf(MudShapes::AddWedge, wheel);
    // Three vertices make a triangle, so this is six of them. The size is asserted because the
    // lines below index into the vector.
    ASSERT_EQ(wedge.size(), 18u);
    EXPECT_THAT(wedge[0], IsNear(Vec3(9.87f, 0.92f, 19.85f), 1e-4f));
    EXPECT_THAT(wedge[8], IsNear(Vec3(10.03f, 0.7f, 20.0f), 1e-4f));

    const auto ring = ShapeOf(MudShapes::AddOffsetRing, wheel);
    ASSERT_EQ(ring.size(), 36u);
    EXPECT_THAT(ring[1].vertex, IsNear(Vec3(9.196f, 0.0f, 20.0f), 1e-4f));
    EXPECT_THAT(ring[2].vertex, IsNear(Vec3(9.82f, 0.5f, 20.0f), 1e-4f));
    EXPECT_THAT(ring[2].offset, IsNear(Vec2(0.25f, 0.5f), 1e-4f));

    const auto tracks = ShapeOf(MudShapes::AddTracks, wheel);
    ASSERT_EQ(tracks.size(), 12u);
    EXPECT_THAT(tracks[1], IsNear(Vec3(9.61f, 0.0f, 20.64f), 1e-4f));
    EXPECT_THAT(tracks[2], IsNear(Vec3(10.0f, 0.8f, 20.0f), 1e-4f));
}

TEST(MudShapes, TheHeapLiesAheadOfTheTravelAndGrowsWithSpeed) {
    const auto forwards = ShapeOf(MudShapes::AddPush, WheelAlongZ(0.2f));
    ASSERT_EQ(forwards.size(), 27u);
    // With the wheel's centre at z = 20, the heap's vertex lies 0.48 ahead at speed 1 and 0.48
    // behind at speed -0.1. Its height drops from 0.1 to 0.05 with the lower speed.
    EXPECT_THAT(forwards[1].vertex, IsNear(Vec3(9.8f, 0.1f, 20.48f), 1e-4f));
    EXPECT_THAT(forwards[1].pushReference, IsNear(Vec3(10.0f, 0.74f, 20.1f), 1e-4f));
    EXPECT_THAT(ShapeOf(MudShapes::AddPush, WheelAlongZ(0.2f, -0.1f)).at(1).vertex,
                IsNear(Vec3(9.8f, 0.05f, 19.52f), 1e-4f));

    // Shallow mud gives no shape at all, and the limits differ: 0.08 is too little for a heap,
    // while the depth of 0.2 above gives one.
    EXPECT_TRUE(ShapeOf(MudShapes::AddPush, WheelAlongZ(0.08f)).empty());
    EXPECT_TRUE(ShapeOf(MudShapes::AddWedge, WheelAlongZ(0.01f)).empty());
    EXPECT_TRUE(ShapeOf(MudShapes::AddOffsetRing, WheelAlongZ(0.01f)).empty());
    EXPECT_TRUE(ShapeOf(MudShapes::AddTracks, WheelAlongZ(0.02f)).empty());
}

TEST_F(Mud, RutPointsAreThinnedAndStampThreeByThreeTexels) {
    Load(PlainBlocks({3, 1}));
    // Half-metre texels would give the second of these no centre.
    for (const float x : {4.2f, 4.21f, 20.0f}) {
        // The points at 4.2 and 4.21 are 1 cm apart in the same block and count as one. The third
        // lies in the next block, and block 2 gets none.
        Compute().AddBaseMapExtrudePosition({x, 0.0f, 8.0f});
        Terrain().GetBlock(Vec2(x, 8.0f)).extrudeMap = TexelMap<std::uint8_t>(Int2(25));
    }
    RunFrames();
    // These are the vertices left for the block after thinning. The list of waiting points is
    // emptied by the frame, so a point is not stamped again later.
    EXPECT_EQ(Compute().BaseMapBlocksExtrudesVertices().Of({0, 0}).size(), 12u);
    EXPECT_TRUE(Compute().BaseMapExtrudePositions().empty());
    EXPECT_FALSE(Terrain().GetBlock(Int2(2, 0)).needSave);

    for (const int x : {0, 1}) {
        const TerrainBlock& block = Terrain().GetBlock(Int2(x, 0));
        ASSERT_TRUE(block.needSave);
        const Engine::Image drawn = block.baseMapRenderTexture->ToImage();
        // With 25 texels on 16 m, a texel is 0.64 m wide. 4.2 m falls in texel 6, and so does 20
        // m, being 4 m into its block; 8 m falls in texel 12. The centre is marked in full, its
        // neighbours by half, and the second texel over not at all.
        for (const auto& [texel, mark] : {std::pair{Int2(6, 12), 255}, {{5, 11}, 128}, {{7, 13}, 128}, {{8, 12}, 0}}) {
            // The drawn texture may be off by one from rounding, but the map kept for saving must
            // match exactly.
            EXPECT_NEAR(drawn.At(texel.x, texel.y).a, mark, 1);
            EXPECT_EQ(block.baseMap.Get(texel).extruded, mark);
        }
    }
}

TEST_F(Mud, ARutWithBanksAndTracksRunsOnAcrossBlocksAsDeepAsTheCollider) {
    Load(PlainBlocks({2, 1}));
    // The run crosses the border between the blocks at x = 16, and the samples at 15.95 and 16.05
    // lie on either side of it.
    Plough({12.0f, 8.05f}, {20.0f, 8.05f}, 0.25f);
    // A shallower wheel that follows must not fill it.
    Plough({12.0f, 8.05f}, {20.0f, 8.05f}, 0.1f);
    for (const float x : {14.0f, 15.95f, 16.05f, 18.0f}) {
        EXPECT_NEAR(MudHeightAt({x, 8.05f}), -0.25f, 0.06f) << x;
        EXPECT_GT(MudAt({x, 8.05f}).tracks, 180) << x;
    }
    for (const float x : {14.0f, 15.7f, 16.6f, 18.0f}) {
        // The bank is measured 0.4 m beside the middle of the rut, outside the wheel's half width
        // of 0.2 m.
        EXPECT_GT(MudHeightAt({x, 8.45f}), 0.02f) << x;
    }
    EXPECT_EQ(Color32(MudAt({14.0f, 11.0f})), Color32(MudMapTexel::Neutral()));
}

TEST_F(Mud, AWheelMarksTheLevelsOwnRutsWithoutSlippingButOnlyWhileActive) {
    TerrainBlocks blocks = PlainBlocks({1, 1});
    blocks[{0, 0}].extrudeMap = TexelMap<std::uint8_t>(Int2(25));
    // 41 stands for a rut of about 0.2 m: 41 / 255 times 1.24. The wheel's lowest point is at 0.25
    // - 0.5, so it reaches below that.
    std::ranges::fill(blocks[{0, 0}].extrudeMap.Texels(), 41);
    Load(blocks);
    Place({8.0f, 0.25f, 8.0f});
    World().Add(wheel, WheelState{.active = false});
    RunFrames();
    EXPECT_FALSE(Terrain().GetBlock(Int2(0)).needSave);

    World().Add(wheel, WheelState{.active = true});
    RunFrames();
    EXPECT_LT(MudHeightAt({8.0f, 8.0f}), -0.05f);

    // Once no wheel is left, the shapes of the last frame with one are not drawn again.
    World().Destroy(wheel);
    const TerrainBlock& block = Terrain().GetBlock(Int2(0));
    // Both textures are put back to their unmarked state by hand. Shapes drawn once more by the
    // next frames would then show up against the neutral texels.
    Engine::Immediate::Copy(Engine::Texture(Engine::Image(128, 128, Color32(MudMapTexel::Neutral()))),
                            *block.mudMapRenderTexture);
    Engine::Immediate::Copy(*block.baseMapTexture, *block.baseMapRenderTexture);
    RunFrames();
    EXPECT_EQ(Color32(MudAt({8.0f, 8.0f})), Color32(MudMapTexel::Neutral()));
}

TEST_F(Mud, RutsLookTheSameAfterTwoSavesAndRestarts) {
    Load(Meadow::Blocks(), Meadow::origin);
    // Each pass ploughs one side of a track, 1.8 m from the other. The deep pair runs mostly along
    // z, and the shallow pair crosses it mostly along x.
    for (const float side : {-0.9f, 0.9f}) {
        Plough({side - 5.0f, -7.0f}, {side + 2.0f, 6.0f}, 0.25f);
        Plough({-7.0f, side - 2.0f}, {6.0f, side - 4.0f}, 0.08f);
    }
    // The camera is added on each call, because the game is restarted between the two pictures.
    const auto look = [](std::string_view name) {
        Engine::Camera& camera = Meadow::AddCamera();
        camera.clear = Engine::CameraClear::Color;
        return Meadow::Shot(camera, {2.0f, 8.0f, -9.0f}, {-1.0f, 4.0f, -2.0f}, name).pixels;
    };
    const auto before = look("mud_ruts");
    // The second save is written from a level that was itself restored, so anything lost on the
    // way through would show. LoadLevel is used instead of Load so that no new wheel is added to
    // the mud.
    for (int restart = 0; restart < 2; ++restart) {
        SaveLevel();
        RestartGame();
        LoadLevel(Meadow::Blocks(), Meadow::origin);
    }
    // The pictures are compared pixel for pixel, with no tolerance.
    EXPECT_TRUE(look("mud_ruts_resumed") == before);
}

TEST_F(Mud, ActiveWheelsSampleMudInRutsAndWaterWhereItIs) {
    TerrainBlocks blocks = PlainBlocks({2, 1});
    blocks[{0, 0}].extrudeMap = TexelMap<std::uint8_t>(Int2(25));
    // Texel 12 is the middle of 25 and covers x = 8, z = 8. Its byte of 51 is the 0.248 m expected
    // below, while the texels around it stay 0.
    blocks[{0, 0}].extrudeMap.Set(Int2(12, 12), 51);
    blocks[{1, 0}].water = PlainWater(1.0f);
    Load(blocks);
    const auto sampleAt = [&](float x) {
        Place({x, 0.2f, 8.0f});
        RunFrames();
        return Vec3(World().Get<MudData>(wheel).depth, World().Get<MudData>(wheel).extrude,
                    World().Get<WaterData>(wheel).depth);
    };
    // The wheel's lowest point is at 0.2 - 0.5 = -0.3, hence a mud depth of 0.3 below ground at
    // height 0. In water with its surface at 1 the depth is 1.3. At x = 4 there is no rut, so mud
    // is not sampled although the wheel reaches just as low.
    EXPECT_THAT(sampleAt(8.0f), IsNear(Vec3(0.3f, 0.248f, 0.0f), 1e-3f));
    EXPECT_EQ(sampleAt(4.0f), Vec3(0.0f));
    EXPECT_THAT(sampleAt(24.0f), IsNear(Vec3(0.0f, 0.0f, 1.3f), 1e-3f));
    World().Add(wheel, WheelState{.active = false});
    // An inactive wheel is not sampled: it keeps the water values from x = 24 after it was moved
    // back to the rut.
    EXPECT_THAT(sampleAt(8.0f), IsNear(Vec3(0.0f, 0.0f, 1.3f), 1e-3f));
}

TEST_F(Mud, SubstancesDragBearCarryAndGiveGrip) {
    Load(PlainBlocks({1, 1}));
    const auto& substances = World().FindSystem<SubstancePhysicsSystem>()->Parameters();
    const WheelSize size{.radius = radius, .width = 0.52f};
    const WheelPhysicsDirections frame{{}, Engine::Axis::forward, Engine::Axis::up, Engine::Axis::right};
    // A body of 60 kg gains a speed of exactly the force that the formulas give.
    const auto push = [&](const auto& data, const auto& substance, const Vec3& velocity, float spin) {
        // Without gravity and well above the ground, the body changes its speed only through the
        // substance. A new body is spawned for each call, so earlier pushes do not add up.
        Engine::Object& object = Spawn(R"({"position": [8, 9, 8], "RigidBody": {"mass": 60, "useGravity": false}})");
        auto& body = *object.Get<Engine::RigidBody>();
        body.SetVelocity(velocity);
        const WheelPhysics physics{.linearVelocity = velocity.z, .angularVelocity = spin, .pressureMass = 4000.0f};
        SubstancePhysicsSystem::ProcessWheelSubstancePhysics({body, size, physics, frame, {.substanceFriction = 2.0f}},
                                                             data, substance);
        RunFrames();
        return std::pair(body.Velocity() - velocity, body.AngularVelocity().x);
    };
    const auto force = [&](auto... arguments) { return push(arguments...).first; };
    // The two names are bound by the order of the members in the parameters, so swapping those
    // members would swap mud and water here.
    const auto& [mud, water] = substances;

    EXPECT_EQ(force(MudData{.depth = 0.02f}, mud, Vec3(0, 0, 1), 2.0f), Vec3(0.0f));
    // A spin of 32 on a radius of 0.5 gives a rim speed of 16, equal to the travel, so the wheel
    // does not slip. What remains is drag against the motion and some lift.
    EXPECT_THAT(force(MudData{.depth = 0.5f, .extrude = 0.4f}, mud, Vec3(0, 0, 16), 32.0f),
                IsNear(Vec3(0.0f, 1.04f, -20.8f), 0.01f));
    EXPECT_THAT(force(MudData{.depth = 1.2f}, mud, Vec3(16, 0, 0), 0.0f), IsNear(Vec3(-80.0f, 4.16f, 0.0f), 0.01f));
    // A standing wheel that spins backwards is pushed backwards. No lift is expected here or in
    // the next case, where extrude is larger than depth.
    EXPECT_THAT(force(MudData{.depth = 0.25f, .extrude = 0.5f}, mud, Vec3(0.0f), -1.0f),
                IsNear(Vec3(0.0f, 0.0f, -3.81f), 0.01f));
    EXPECT_THAT(force(MudData{.depth = 1.0f, .extrude = 2.0f}, mud, Vec3(0.0f), 1.0f), IsNear(Vec3(0.0f), 0.01f));
    // The grip also turns the body, against the spin of the wheel.
    EXPECT_LT(push(MudData{.depth = 0.25f}, mud, Vec3(0.0f), 1.0f).second, 0.0f);
    // The wheel stands still and the water flows along x, so it is carried that way and lifted a
    // little.
    EXPECT_THAT(force(WaterData{.depth = 0.5f, .velocity = {2, 0, 0}}, water, Vec3(0.0f), 0.0f),
                IsNear(Vec3(0.39f, 0.13f, 0.0f), 0.01f));
}

}  // namespace
}  // namespace Korvane::GameTerrain
