/*
 * Renders a flat background of (0.2, 0.4, 0.6), which is (51, 102, 153) in bytes, through a
 * post-processing profile and checks single pixels. The camera holds the same profile object that
 * the tests change, so a new setting shows in the next screenshot. Effects that would disturb a
 * measurement are reset first.
 */
#include "engine/render/assets/pipeline_asset.h"
#include "render_support/render_test.h"

namespace {

using namespace Engine;

/// A lookup table of `side` steps for `grade(color)`.
template <class Grade>
std::shared_ptr<Texture> MakeTable(int side, Grade grade) {
    // Blue picks one of `side` square slices laid in a row, red runs across a slice and green down
    // it. Dividing by side - 1 makes the last step exactly 1: for side 4, pixel (7, 2) stands for
    // (3, 2, 1) / 3.
    Image image(side * side, side);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Vec3 color = grade(Vec3(x % side, y, x / side) / (side - 1.0f));
            image.At(x, y) = ToColor32({color.r, color.g, color.b});
        }
    }
    return std::make_shared<Texture>(image);
}

class PostProcessing : public Testing::RenderTest {
protected:
    PostProcessing() : RenderTest({256, 256}) {
        camera.background = {0.2f, 0.4f, 0.6f};
        camera.postProcessProfile = profile;
    }

    static Color32 Middle() { return Graphics::Screenshot().At(128, 128); }

    Camera& camera = AddCamera({0, 0, -10}, Vec3());
    std::shared_ptr<PostProcessProfile> profile = Assets::Load<PostProcessProfile>("pipelines/post_process");
};

TEST_F(PostProcessing, TwoTablesOfAnySizeAreBlended) {
    const auto swapped = MakeTable(16, [](Vec3 color) { return Vec3(color.b, color.r, color.g); });
    const auto inverted = MakeTable(4, [](Vec3 color) { return 1.0f - color; });
    // Swapping gives (0.6, 0.2, 0.4) and inverting (0.8, 0.6, 0.4), so red halfway between them is
    // 0.7, or 178.
    profile->colorGrading->BlendLuts(swapped, inverted, 0.0f);
    EXPECT_THAT(Middle(), IsColor(153, 51, 102));
    profile->colorGrading->lutBlend = 0.5f;
    EXPECT_THAT(Middle(), IsColor(178, 102, 102));
    // A null table stands for the ungraded colour.
    profile->colorGrading->BlendLuts(swapped, nullptr, 1.0f);
    EXPECT_THAT(Middle(), IsColor(51, 102, 153));
}

TEST_F(PostProcessing, TheCheapPipelineKeepsBrightnessAndContrastAndSkipsAnIdlePass) {
    Graphics::SetPipeline(Assets::Load<PipelineAsset>("pipelines/low"));
    EXPECT_THAT(Middle(), IsColor(51, 102, 153));
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 0);

    // Here 110 multiplies by 1.5 and 60 by 1. Contrast -100 halves the distance to mid-grey: (51 +
    // 127.5) / 2 is 89.
    profile->colorGrading->brightness = 110.0f;
    EXPECT_THAT(Middle(), IsColor(77, 153, 230));
    profile->colorGrading->brightness = 60.0f;
    profile->colorGrading->contrast = -100.0f;
    EXPECT_THAT(Middle(), IsColor(89, 115, 140));
}

TEST_F(PostProcessing, VignetteDarkensTheCornersAndGrainVariesPixels) {
    profile->vignette = {.intensity = 0.25f, .color = Color::Black()};
    EXPECT_THAT(Graphics::Screenshot().At(0, 0), IsColor(26, 51, 77));
    EXPECT_THAT(Middle(), IsColor(51, 102, 153));

    profile->vignette.reset();
    profile->grain->intensity = 1.0f;
    // The range overload returns copies, so both colours outlive the temporary image.
    const auto [darkest, lightest] = std::ranges::minmax(Graphics::Screenshot().pixels, {}, &Color32::g);
    EXPECT_NEAR(darkest.g, 92, 2);
    EXPECT_NEAR(lightest.g, 112, 2);
}

TEST_F(PostProcessing, BloomSpillsOnlyFromBrightThingsAndOnlyWhenActive) {
    Spawn(R"({"MeshRenderer": {"mesh": "builtin:quad", "material": {"shader": "shaders/unlit.glsl"}}, "scale": 2})");
    profile->vignette.reset();
    const Image image = Graphics::Screenshot();  // The quad reaches 22 pixels from the middle.
    // Column 156 is 28 pixels from the middle, 6 beyond the quad, so red above the background's 51
    // is spill.
    EXPECT_GT(image.At(156, 128).r, 62);
    EXPECT_THAT(image.At(250, 250), IsColor(51, 102, 153));
    profile->bloom->active = false;
    EXPECT_THAT(Graphics::Screenshot().At(156, 128), IsColor(51, 102, 153));
}

}  // namespace
