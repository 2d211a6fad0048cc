/*
 * Draws quads into two nested 2 by 2 render targets and reads the pixels back, so that a draw
 * reaching the wrong target or using the wrong pass shows up as a wrong texel. A second test pins
 * the byte order of the ARGB texel conversion.
 */
#include "terrain/rendering/color32_argb.h"
#include "terrain_test.h"

namespace Korvane::Rendering {
namespace {

using Engine::Color32;
using Engine::Vec2;
using DrawingIntoMaps = Testing::EngineTest;

constexpr const char* shader = R"(
#pragma pass Colour
#pragma pass Coordinates
#include "shaders/include/common.glsl"
VARYING vec4 vValue;
#ifdef VERTEX
void main() {
#ifdef PASS_Colour
    vValue = aColor;
#else
    vValue = vec4(aUv0, aUv1);
#endif
    gl_Position = WorldToClip(aPosition);
}
#else
void main() { fragColor = vValue; }
#endif
)";

TEST_F(DrawingIntoMaps, QuadsLandInTheTargetOfTheInnermostScope) {
    Testing::UseBakedContent();
    Engine::Content::AddFile("test.glsl", shader);
    const auto material = Engine::Material::Create("test.glsl");
    const auto outer = GameTerrain::TerrainTools::CreateMapRenderTexture(2, 2);
    const auto inner = GameTerrain::TerrainTools::CreateMapRenderTexture(2, 2);
    EXPECT_EQ(Pass(material, 1).PassName(), "Coordinates");
    {
        const RenderToTexture outerScope(outer);
        {
            const RenderToTexture innerScope(inner, Pass(material, "Coordinates"));
            Tools::DrawQuad(Vec2(0), Vec2(1), Vec2(0), Vec2(0.8f), Vec2(0.8f), Vec2(0));
        }
        // This quad needs the vertex colours rather than the coordinates, so its pass is activated
        // by hand; outerScope was given none.
        Pass(material, "Colour").ActivatePass();
        Tools::DrawQuad({0.5f, 0}, {1, 0.5f}, Engine::Color::Black(), Engine::Color::Black());
    }

    EXPECT_EQ(Engine::Immediate::Target(), nullptr);
    // Texel (1, 0) has its centre at (0.75, 0.25), so uv0 is (0.6, 0.2) and uv1, which runs from
    // 0.8 down to 0, is (0.2, 0.6).
    EXPECT_EQ(inner->ToImage().At(1, 0), (Color32{153, 51, 51, 153}));
    EXPECT_THAT(outer->ToImage().pixels, testing::ElementsAre(Color32{}, Color32{0, 0, 0, 255}, Color32{}, Color32{}));
}

TEST_F(DrawingIntoMaps, AnArgbTexelKeepsTheColourGoingInAndTheBytesComingOut) {
    EXPECT_EQ(Color32(Color32ARGB(Color32{1, 2, 3, 4})), (Color32{4, 1, 2, 3}));
}

}  // namespace
}  // namespace Korvane::Rendering
