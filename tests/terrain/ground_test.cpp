/*
 * Checks which level of detail each camera is given for the ground, mud and water of the terrain
 * blocks, and with which material keywords. Most tests load a small level, place a camera and have
 * the render system cull for it by hand; the levels in the resulting list are compared with those
 * expected at that distance. Between two culls they change entities, mud steps or the quality
 * preset, so that stale culling data would show. The last test renders pictures and searches one
 * of them for gaps in the ground.
 */
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"
#include "terrain/mud/mud_system.h"
#include "terrain/rendering/render_system.h"
#include "terrain/water/water_renderer_system.h"
#include "terrain/world/terrain_lod.h"
#include "terrain_support/meadow.h"
#include "terrain_test.h"

namespace Korvane::GameTerrain {
namespace {

using namespace SimpleRender;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Ground : public TerrainTest {
protected:
    template <class T>
    static T& System() {
        // The lookup runs on each call, so a level must be loaded first, and no reference is kept
        // from an earlier world.
        return *TerrainWorld::Instance()->World()->FindSystem<T>();
    }

    static const BlockSurface& GroundSurface() { return System<GroundRendererSystem>().Surface(); }
    static const BlockSurface& MudSurface() { return System<MudRendererSystem>().Surface(); }

    /// The levels at which `camera` is given the blocks of `surface`.
    static std::vector<int> LevelsDrawn(Engine::Camera& camera, const BlockSurface& surface) {
        // Culling has to come first: VisibleMeshes takes no camera, so without this call its list
        // would not belong to the camera passed in.
        System<RenderSystem>().OnBeforeCullCamera(camera);
        std::vector<int> levels;
        for (const RenderSystem::LodMesh& visible : System<RenderSystem>().VisibleMeshes(surface.Meshes())) {
            levels.push_back(visible.lod);
        }
        return levels;
    }
};

TEST_F(Ground, EachCameraGetsTheLevelOfItsDistanceAndOnlyWhatItSees) {
    LoadLevel(PlainBlocks({1, 1}));
    Engine::Camera& camera = Meadow::AddCamera();
    // Levels go by the distance times the camera's LodScale, so the division gives the world
    // distances at which they end for this camera. With an end at 60 and a scale of 2, the level
    // would end 30 m away.
    const Vec4 ends = System<BlockLodSystem>().Parameters().lodDistances / camera.LodScale();
    const auto levelsFrom = [&](float distance, const BlockSurface& surface) {
        // The only block is 16 m wide, has its centre at 8, 8 and lies along z from the camera. A
        // distance of 10 puts the camera at z = -2, and one of -20 puts it at z = 28, past the
        // block.
        camera.Owner().SetPosition({8.0f, 0.0f, 8.0f - distance});
        return LevelsDrawn(camera, surface);
    };
    // Half a metre inside the end of each level, that level alone is drawn; half a metre past the
    // last end, nothing is.
    for (int level = 0; level < 4; ++level) {
        EXPECT_THAT(levelsFrom(ends[level] - 0.5f, GroundSurface()), ElementsAre(level));
    }
    EXPECT_THAT(levelsFrom(ends.w + 0.5f, GroundSurface()), IsEmpty());
    EXPECT_THAT(levelsFrom(-20.0f, GroundSurface()), IsEmpty()) << "it lies behind the camera";

    EXPECT_THAT(levelsFrom(10.0f, MudSurface()), IsEmpty());
    // Mud has no mesh to draw until it is created, and creating it twice must not add a second
    // one: the list below holds a single 0.
    System<MudRendererSystem>().CreateMud({0, 0});
    System<MudRendererSystem>().CreateMud({0, 0});
    EXPECT_THAT(levelsFrom(10.0f, MudSurface()), ElementsAre(0));
}

TEST_F(Ground, CullingSeesWhatChangedSinceTheLastCamera) {
    LoadLevel(PlainBlocks({1, 1}));
    Engine::Camera& camera = Meadow::AddCamera();
    camera.Owner().SetPosition({8.0f, 0.0f, -2.0f});
    ASSERT_THAT(LevelsDrawn(camera, GroundSurface()), ElementsAre(0));

    Engine::EntityWorld& world = *TerrainWorld::Instance()->World();
    Engine::Entity block;
    // The level has one block, so the entity that uses the ground's meshes is that block's.
    Engine::Query<const LodMembership, const RenderMeshes>(world).Each(
        [&](Engine::Entity entity, const LodMembership&, const RenderMeshes& meshes) {
            if (meshes == GroundSurface().Meshes()) {
                block = entity;
            }
        });
    // Copied by value, because Add replaces the component and this mask is put back afterwards.
    const LodMembership membership = world.Get<LodMembership>(block);
    world.Add(block, LodMembership{.group = membership.group, .mask = 0});
    EXPECT_THAT(LevelsDrawn(camera, GroundSurface()), IsEmpty()) << "no level is drawn";
    world.Add(block, membership);
    EXPECT_THAT(LevelsDrawn(camera, GroundSurface()), ElementsAre(0));

    const WorldRenderBounds bounds = world.Get<WorldRenderBounds>(block);
    // The block's centre goes from z = 8 to z = -92, while the camera stays at z = -2 and faces
    // the other way.
    world.Add(block, WorldRenderBounds{.aabb = {bounds.aabb.center - Vec3(0.0f, 0.0f, 100.0f), bounds.aabb.extents}});
    EXPECT_THAT(LevelsDrawn(camera, GroundSurface()), IsEmpty()) << "it was moved behind the camera";

    world.Destroy(block);
    EXPECT_THAT(LevelsDrawn(camera, GroundSurface()), IsEmpty());
}

TEST_F(Ground, FarLevelsDropShadowsAndThenOverlayAndMud) {
    TerrainBlocks blocks = Meadow::Blocks();
    const Int2 road(5, 2);
    // A map of neutral texels gives this block mud without any rut in it. Block 2, 5 is given none
    // here and serves as the counterpart below, with no keywords on its ground and no mud material
    // at all.
    blocks[road].SetMudMap(Engine::Image(128, 128, Color32(MudMapTexel::Neutral())));
    LoadLevel(blocks, Meadow::origin);

    const auto keywords = [](const BlockSurface& surface, Int2 block, int level) {
        return surface.MaterialOf(block, level)->Keywords();
    };
    // Detail goes in two steps: level 2 stops receiving shadows, and level 3 loses the overlay and
    // the mud as well.
    EXPECT_THAT(keywords(GroundSurface(), road, 1), UnorderedElementsAre("TERRAIN_MUD", "TERRAIN_OVERLAY"));
    EXPECT_THAT(keywords(GroundSurface(), road, 2),
                UnorderedElementsAre("TERRAIN_MUD", "TERRAIN_OVERLAY", "_RECEIVE_SHADOWS_OFF"));
    EXPECT_THAT(keywords(GroundSurface(), road, 3), ElementsAre("_RECEIVE_SHADOWS_OFF"));
    EXPECT_THAT(keywords(MudSurface(), road, 0), ElementsAre("TERRAIN_OVERLAY"));
    EXPECT_THAT(keywords(GroundSurface(), {2, 5}, 0), IsEmpty());
    EXPECT_EQ(MudSurface().MaterialOf({2, 5}, 0), nullptr);
}

TEST_F(Ground, APresetWithFewerLevelsDrawsOnlyThose) {
    LoadLevel(PlainBlocks({1, 1}));
    Engine::Camera& camera = Meadow::AddCamera();
    auto& mud = System<MudRendererSystem>();
    // The mud is created and updated again after the parameters are set, so that the meshes read
    // afterwards follow the new list of steps.
    const auto useSteps = [&](std::vector<int> steps) {
        MudRendererSystemParameters parameters = mud.Parameters();
        parameters.lodGridSteps = std::move(steps);
        mud.SetParameters(parameters);
        mud.CreateMud({0, 0});
        mud.UpdateMud({0, 0});
    };
    camera.Owner().SetPosition({8.0f, 0.0f, 0.0f});
    useSteps({});
    EXPECT_THAT(LevelsDrawn(camera, MudSurface()), IsEmpty());

    useSteps({8, 8});
    EXPECT_THAT(LevelsDrawn(camera, MudSurface()), ElementsAre(0));
    // Two levels with the same step share one mesh.
    EXPECT_EQ(MudSurface().Meshes().GetMesh(0, 0).mesh, MudSurface().Meshes().GetMesh(0, 1).mesh);
    // This is one metre inside the end of level 2, since 8 - (9 - d) is d - 1. The steps cover
    // levels 0 and 1 only, so no mud is left to draw here.
    camera.Owner().SetPosition(
        {8.0f, 0.0f, 9.0f - System<BlockLodSystem>().Parameters().lodDistances.z / camera.LodScale()});
    EXPECT_THAT(LevelsDrawn(camera, MudSurface()), IsEmpty());
}

/// A preset of the test's own numbers, as the debug panel makes them.
struct Preset : Services::QualityLevel {
    Preset(Int4 distances, Int4 groundSteps, Int4 mudSteps, Int4 waterSteps) {
        name = "test";
        lodDistances = distances;
        groundLodSteps = groundSteps;
        mudLodSteps = mudSteps;
        waterLodSteps = waterSteps;
    }
};

TEST_F(Ground, AnotherPresetRemakesTheLevelsAndMovesTheirEndsAtOnce) {
    TerrainBlocks blocks = PlainBlocks({1, 1});
    blocks[{0, 0}].water = PlainWater(0.5f);
    LoadLevel(blocks);
    Engine::Camera& camera = Meadow::AddCamera();
    System<MudRendererSystem>().CreateMud({0, 0});
    System<MudRendererSystem>().UpdateMud({0, 0});
    Services::QualityService& quality = Vek::Services::ServicesManager::Instance()->Quality();
    const Services::QualityService::Preset first = quality.ActiveQualityLevel();
    const int firstGroundLevels = GroundSurface().LevelCount();

    const Int4 distances(10, 20, 30, 40);
    // The system keeps its distances scaled to the screen, so the expected ends go through the
    // same scaling.
    const Vec4 ends = LodScaling(distances, Engine::Screen::Size()).distances;
    // Half a unit past the new first end. The camera is not moved again, so the later change from
    // level 0 to level 1 comes from the preset alone.
    camera.Owner().SetPosition({8.0f, 0.0f, 8.0f - (ends.x + 0.5f) / camera.LodScale()});
    ASSERT_THAT(LevelsDrawn(camera, GroundSurface()), ElementsAre(0));
    quality.ApplyQualityLevel(
        std::make_shared<Preset>(distances, Int4(8, 4, 0, 2), Int4(16, 8, 8, 8), Int4(4, 2, 2, 2)));

    EXPECT_EQ(System<BlockLodSystem>().Parameters().lodDistances, ends);
    EXPECT_THAT(LevelsDrawn(camera, GroundSurface()), ElementsAre(1)) << "the old entities are gone";
    // The ground steps are 8, 4, 0, 2: the levels stop at the first zero, and the 2 behind it does
    // not count. In _Lod, x is the level and y its step.
    EXPECT_EQ(GroundSurface().LevelCount(), 2);
    EXPECT_EQ(GroundSurface().MaterialOf({0, 0}, 1)->GetVector("_Lod"), Vec4(1, 4, 0, 0));
    ASSERT_NE(MudSurface().MaterialOf({0, 0}, 0), nullptr) << "the mud stays";
    EXPECT_EQ(MudSurface().MaterialOf({0, 0}, 0)->GetVector("_Lod"), Vec4(0, 16, 0, 0));
    EXPECT_THAT(LevelsDrawn(camera, MudSurface()), ElementsAre(1));
    EXPECT_EQ(Engine::Graphics::Globals().GetFloat("_MudLodCount"), 3.0f);
    const auto& water = *TerrainWorld::Instance()->World()->FindSystem<WaterRendererSystem>();
    // Vertex counts stand in for the step here: the water's nearest mesh must have as many as a
    // grid made with 4, the preset's first water step.
    EXPECT_EQ(water.Meshes().GetMesh(0, 0).mesh->Data().positions.size(),
              TerrainTools::CreateGridMesh(4)->Data().positions.size());
    // 1600 is the square of 40, the preset's last distance before it is scaled to the screen.
    EXPECT_EQ(Engine::PerRun<TruckSide>().boundStateParameters.maxActiveStateDistanceSqr, 1600.0f);

    quality.ApplyQualityLevel(first);
    EXPECT_EQ(GroundSurface().LevelCount(), firstGroundLevels);
    EXPECT_THAT(LevelsDrawn(camera, GroundSurface()), ElementsAre(0));
}

TEST_F(Ground, NoBackgroundShowsBetweenBlocksOrLevels) {
    LoadLevel(Meadow::Blocks(), Meadow::origin);
    Engine::Camera& camera = Meadow::AddCamera();
    Meadow::Shot(camera, {6.0f, 10.0f, -30.0f}, {0.0f, 4.0f, -8.0f}, "ground_meadow");
    Meadow::Shot(camera, {27.0f, 8.0f, 16.0f}, {8.0f, 4.0f, 2.0f}, "ground_against_the_sun");

    System<MudSystem>().CreateBlockRenderTextures({1, 3});
    // The background has full blue and no green, which is how isBackground tells it from the
    // ground. Fog is off because it would blend into those colours.
    camera.clear = Engine::CameraClear::Color;
    camera.background = {1.0f, 0.0f, 1.0f};
    camera.fog = false;
    const Engine::Image image = Meadow::Shot(camera, {-44.0f, 26.0f, -34.0f}, {-30.0f, 6.0f, -10.0f}, "ground_levels");
    // In each column, the ground begins at the bottom and the background only above its last pixel.
    const auto isBackground = [](Color32 color) { return color.b > color.g + 100; };
    // Row 0 is the bottom one. A hole is a background pixel with a ground pixel right above it:
    // ground, background, ground counts one, while ground with only background above counts none.
    // The top fifth of the picture is left out.
    int holes = 0;
    for (int x = 0; x < image.width; ++x) {
        for (int y = 1; y < image.height * 4 / 5; ++y) {
            holes += isBackground(image.At(x, y - 1)) && !isBackground(image.At(x, y));
        }
    }
    // Without this, a picture of nothing but background would pass with no holes.
    EXPECT_FALSE(isBackground(image.At(image.width / 2, image.height / 2)));
    EXPECT_EQ(holes, 0);
}

}  // namespace
}  // namespace Korvane::GameTerrain
