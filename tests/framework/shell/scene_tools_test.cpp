/*
 * Mesh drawers, the canvas group locker, template instantiation and billboards are checked on
 * small spawned scenes. The drawing tests work offscreen and hook into the pre-cull event, which
 * is raised for a camera before it draws: one test submits its meshes there, another reads how the
 * billboard stands for that camera.
 */
#include "engine/render/graphics.h"
#include "framework/shell/shell_test.h"
#include "framework/tools/drawing/mesh_renderers.h"
#include "framework/tools/scene/canvas_group_locker.h"
#include "framework/tools/scene/templates_instantiater.h"

namespace {

using namespace Engine;
using namespace Vek::Tools;

using SceneToolsTest = Testing::ShellTest;

TEST_F(SceneToolsTest, BothDrawersShowTheSamePictureWithTheirOwnNumberOfDraws) {
    // The view is 1 unit high and 10 wide, so a unit takes 10 pixels, and with the camera at x =
    // 4.5 the left edge lies at -0.5. The quad at x = i thus has its centre at pixel 10 * i + 5:
    // 55 is quad 5, 85 is the last quad, 8, and 95 is background.
    Graphics::OpenOffscreen({100, 10});
    Camera& camera = Spawn(R"({"position": [4.5, 0, -5],
        "Camera": {"orthographic": true, "orthographicSize": 0.5, "clear": "Color", "background": "#000000"}})")
                         .Require<Camera>();
    // Four per batch and three batches make 12 slots, 0 to 11, which is why Set(12) throws below.
    // Nine quads take nine single draws, but only three instanced ones, of 4, 4 and 1.
    const MeshRendererInfo info{.mesh = Assets::Load<Mesh>("builtin:quad"),
                                .materials = {Material::Create("shaders/unlit.glsl")},
                                .batchSize = 4,
                                .batchCount = 3};
    BatchMeshRenderer single(info);
    InstancingMeshRenderer instanced(info);
    IMeshRenderer* drawer = nullptr;
    // The callback looks up the drawer when a frame is drawn, so the pointer must be set before
    // the first screenshot.
    Graphics::OnPreCull().Add([&] { drawer->Draw(camera); });

    for (const auto& [chosen, draws] : {std::pair<IMeshRenderer*, int>{&single, 9}, {&instanced, 3}}) {
        drawer = chosen;
        Graphics::Screenshot();
        // The frame is first measured with an empty drawer, so that draws which are not the
        // drawer's own can be subtracted.
        const int emptyDraws = Graphics::LastFrame().drawCalls;
        for (int index = 0; index < 9; ++index) {
            EXPECT_EQ(drawer->Add(Compose({index, 0, 0}, Quat())), index);
        }
        drawer->Set(5, Color{1, 0, 0});
        const Image picture = Graphics::Screenshot();
        EXPECT_EQ(Graphics::LastFrame().drawCalls - emptyDraws, draws);
        EXPECT_EQ(picture.At(55, 5), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(picture.At(85, 5), (Color32{255, 255, 255, 255}));
        EXPECT_EQ(picture.At(95, 5), (Color32{0, 0, 0, 255}));

        EXPECT_THROW(drawer->Set(12, Mat4()), Error);
        drawer->Reset();
        EXPECT_EQ(Graphics::Screenshot().At(55, 5), (Color32{0, 0, 0, 255}));
    }
}

TEST_F(SceneToolsTest, TheLockerRestoresExactlyTheGroupsThatItLocked) {
    const Object& gui = Spawn(
        R"({"children": [{"name": "Hud", "CanvasGroup": {}}, {"name": "Off", "CanvasGroup": {"interactable": false}},
        {"name": "Menu", "children": [{"name": "Panel", "CanvasGroup": {}}]}, {"name": "Doomed", "CanvasGroup": {}}]})");
    // Returns the names of the interactable groups, run together in hierarchy order. Off starts
    // out not interactable and so is missing at first.
    const auto usable = [&] {
        std::string names;
        for (const Ui::CanvasGroup* group : gui.GetAllInChildren<Ui::CanvasGroup>()) {
            names += group->Interactable() ? group->Owner().Name() : "";
        }
        return names;
    };
    const Object& menu = *gui.Find("Menu");
    CanvasGroupLocker locker;
    // Hud and Doomed get locked. Off was not interactable already, so it is not recorded, and the
    // unlocking leaves it as it was. A group destroyed while locked must not disturb the unlocking
    // of the others.
    locker.LockAllButNotInTransform(menu);
    EXPECT_EQ(usable(), "Panel");
    gui.Find("Doomed")->DestroyNow();
    locker.UnlockAll();
    EXPECT_EQ(usable(), "HudPanel");

    locker.LockAll();
    // Hud is unlocked, while Panel stays locked and is dropped from the record, so the UnlockAll
    // that follows no longer reaches it.
    locker.UnlockAllButNotInTransform(menu);
    locker.UnlockAll();
    EXPECT_EQ(usable(), "Hud") << "the panel was forgotten";

    // This call records groups whatever their state: Panel was still locked and Off began that
    // way, yet the unlocking turns both on.
    locker.LockAllInTransform(gui);
    locker.UnlockAllInTransform(menu);
    EXPECT_EQ(usable(), "Panel");
    locker.UnlockAll();
    EXPECT_EQ(usable(), "HudOffPanel");
}

TEST_F(SceneToolsTest, TemplatesAppearInEitherSpaceAndABillboardTurnsWithTheCamera) {
    Content::AddFile("sign.json", R"({"position": [1, 0, 0], "Billboard": {}})");
    Spawn(R"({"rotation": [0, 90, 0], "Camera": {}})");
    const Object& holder = Spawn(R"({"position": [0, 5, 0], "TemplatesInstantiater": {"templates": [
        {"template": "@sign"}, {"template": "@sign", "worldPositionStays": true}]}})");
    RunFrames();
    // Without worldPositionStays the template's position counts from the holder, so (1, 0, 0)
    // lands at (1, 5, 0). With it, the position is kept as a world position.
    EXPECT_EQ(holder.Child(0).Position(), Vec3(1, 5, 0));
    EXPECT_EQ(holder.Child(1).Position(), Vec3(1, 0, 0));
    EXPECT_THAT(holder.Child(1).Forward(), IsNear(Axis::right, 1e-5f));
    // The component removes itself once its templates are made.
    EXPECT_FALSE(holder.Get<TemplatesInstantiater>());
}

TEST_F(SceneToolsTest, ABillboardFacesEachCameraForItsOwnPictureAndShrinksNearIt) {
    Graphics::OpenOffscreen({16, 16});
    const Camera& main = Spawn(R"({"rotation": [0, 90, 0], "Camera": {}})").Require<Camera>();
    const Camera& placed =
        Spawn(R"({"position": [0, 0, 25], "rotation": [0, 180, 0], "Camera": {"isMain": false, "order": 1}})")
            .Require<Camera>();
    const Object& sign = Spawn(R"({"position": [0, 0, 5], "scale": 2, "Billboard": {"steadyWithin": 10}})");
    struct Seen {
        const Camera* camera;
        Vec3 forward;
        float scale;
    };
    std::vector<Seen> seen;
    Graphics::OnPreCull().Add([&](Camera& drawing) {
        // The values are copied inside the callback because the sign is turned and scaled anew for
        // the next camera; after the frame only the last state would be left.
        seen.push_back({&drawing, sign.Forward(), sign.LocalScale().x});
    });

    RunFrames();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].camera, &main);
    EXPECT_THAT(seen[0].forward, IsNear(Axis::right, 1e-5f));
    // The main camera is 5 from the sign and the size is steady within 10, so the scale is 2 * 5 /
    // 10 = 1. The direction follows the camera's rotation, not the line to the sign, which here is
    // not even in front of it.
    EXPECT_FLOAT_EQ(seen[0].scale, 1.0f) << "half its size, 5 m off";
    EXPECT_EQ(seen[1].camera, &placed);
    EXPECT_THAT(seen[1].forward, IsNear(-Axis::forward, 1e-5f)) << "seen from behind, its writing would read mirrored";
    EXPECT_FLOAT_EQ(seen[1].scale, 2.0f) << "its own size, 20 m off";
}

}  // namespace
