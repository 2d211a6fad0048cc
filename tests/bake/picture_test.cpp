/*
 * Renders pictures through the engine and compares single pixels. One test frames a lone subject
 * on a clear background, the other looks into a scene from a given place; both use the same red
 * cube, whose unlit shader lets its tint be compared exactly.
 */
#include "bake/picture/picture.h"

#include "app/register_types.h"
#include "engine/platform/platform.h"
#include "support/engine_test.h"

namespace Bake {
namespace {

struct Alarm : Component {
    void OnWake() override { ADD_FAILURE() << "the subject woke"; }
};

class Pictures : public Testing::EngineTest {
protected:
    Pictures() {
        Testing::UseBakedContent();
        Korvane::RegisterAllTypes();
        // The alarm must be registered before a file can name it as a component.
        RegisterTypes<Alarm>();
        Platform::Open({.dataFolder = TemporaryFolder()});
        Content::AddFile("red_cube.json", R"({"MeshRenderer": {"mesh": "builtin:cube", "tint": "#ff0000",
                                              "material": {"shader": "shaders/unlit.glsl"}}})");
    }
};

TEST_F(Pictures, ASubjectFillsTheFrameOnAClearBackgroundWithoutWaking) {
    Content::AddFile("subject.json", R"({"Alarm": {}, "children": [
        {"extends": "red_cube", "position": [7, 3, 0], "scale": 2}, {"extends": "red_cube", "active": false}]})");
    // The height of 40 less a tenth at either edge leaves 32 pixels. The inactive cube at the
    // origin must not count towards the frame, or the active one would shrink and move off centre.
    const Image image = TakePicture({.size = {80, 40}, .subject = "subject", .view = {}, .margin = 0.1f});

    // The face towards the camera is 32 pixels square, in the middle.
    constexpr Color32 red{255, 0, 0, 255};
    EXPECT_EQ(image.At(25, 5), red);
    EXPECT_EQ(image.At(54, 34), red);
    EXPECT_EQ(image.At(22, 20).a, 0);
    EXPECT_EQ(image.At(40, 37).a, 0);
}

TEST_F(Pictures, ASceneIsSeenFromTheGivenPlaceWithItsOwnCamerasSettings) {
    Content::AddFile("scenes/Yard.json", R"({"children": [
        {"extends": "red_cube", "position": [0, 0, -20], "MeshRenderer": {"tint": "#ff000040"}},
        {"name": "Eye", "Camera": {"clear": "Color", "background": "#0000ff"}}]})");
    // The view looks along x at the cube. The tint's alpha of 0x40 must not reach the picture,
    // which stays opaque, and the blue corner comes from the settings of "Eye".
    const Image image = TakePicture({.size = {32, 32}, .scene = "Yard", .from = {5, 0, -20}, .to = {0, 0, -20}});
    EXPECT_EQ(image.At(16, 16), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.At(2, 2), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace Bake
