#include "terrain/mud/mud_system.h"
#include "terrain/rendering/render_system.h"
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
        return *TerrainWorld::Instance()->World()->FindSystem<T>();
    }

    static const BlockSurface& GroundSurface() { return System<GroundRendererSystem>().Surface(); }
    static const BlockSurface& MudSurface() { return System<MudRendererSystem>().Surface(); }

    /// The levels at which `camera` is given the blocks of `surface`.
    static std::vector<int> LevelsDrawn(Engine::Camera& camera, const BlockSurface& surface) {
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
    const Vec4 ends = System<BlockLodSystem>().Parameters().lodDistances / camera.LodScale();
    const auto levelsFrom = [&](float distance, const BlockSurface& surface) {
        camera.Owner().SetPosition({8.0f, 0.0f, 8.0f - distance});
        return LevelsDrawn(camera, surface);
    };
    for (int level = 0; level < 4; ++level) {
        EXPECT_THAT(levelsFrom(ends[level] - 0.5f, GroundSurface()), ElementsAre(level));
    }
    EXPECT_THAT(levelsFrom(ends.w + 0.5f, GroundSurface()), IsEmpty());
    EXPECT_THAT(levelsFrom(-20.0f, GroundSurface()), IsEmpty()) << "it lies behind the camera";

    EXPECT_THAT(levelsFrom(10.0f, MudSurface()), IsEmpty());
    System<MudRendererSystem>().CreateMud({0, 0});
    System<MudRendererSystem>().CreateMud({0, 0});
    EXPECT_THAT(levelsFrom(10.0f, MudSurface()), ElementsAre(0));
}

TEST_F(Ground, FarLevelsDropShadowsAndThenOverlayAndMud) {
    TerrainBlocks blocks = Meadow::Blocks();
    const Int2 road(5, 2);
    blocks[road].SetMudMap(Engine::Image(128, 128, Color32(MudMapTexel::Neutral())));
    LoadLevel(blocks, Meadow::origin);

    const auto keywords = [](const BlockSurface& surface, Int2 block, int level) {
        return surface.MaterialOf(block, level)->Keywords();
    };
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
    EXPECT_EQ(MudSurface().Meshes().GetMesh(0, 0).mesh, MudSurface().Meshes().GetMesh(0, 1).mesh);
    camera.Owner().SetPosition(
        {8.0f, 0.0f, 9.0f - System<BlockLodSystem>().Parameters().lodDistances.z / camera.LodScale()});
    EXPECT_THAT(LevelsDrawn(camera, MudSurface()), IsEmpty());
}

TEST_F(Ground, NoBackgroundShowsBetweenBlocksOrLevels) {
    LoadLevel(Meadow::Blocks(), Meadow::origin);
    Engine::Camera& camera = Meadow::AddCamera();
    Meadow::Shot(camera, {6.0f, 10.0f, -30.0f}, {0.0f, 4.0f, -8.0f}, "ground_meadow");
    Meadow::Shot(camera, {27.0f, 8.0f, 16.0f}, {8.0f, 4.0f, 2.0f}, "ground_against_the_sun");

    System<MudSystem>().CreateBlockRenderTextures({1, 3});
    camera.clear = Engine::CameraClear::Color;
    camera.background = {1.0f, 0.0f, 1.0f};
    camera.fog = false;
    const Engine::Image image = Meadow::Shot(camera, {-44.0f, 26.0f, -34.0f}, {-30.0f, 6.0f, -10.0f}, "ground_levels");
    // In each column, the ground begins at the bottom and the background only above its last pixel.
    const auto isBackground = [](Color32 color) { return color.b > color.g + 100; };
    int holes = 0;
    for (int x = 0; x < image.width; ++x) {
        for (int y = 1; y < image.height * 4 / 5; ++y) {
            holes += isBackground(image.At(x, y - 1)) && !isBackground(image.At(x, y));
        }
    }
    EXPECT_FALSE(isBackground(image.At(image.width / 2, image.height / 2)));
    EXPECT_EQ(holes, 0);
}

}  // namespace
}  // namespace Korvane::GameTerrain
