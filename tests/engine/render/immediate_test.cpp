/*
 * Checks drawing without a camera or scene: shaders are written on the spot, rectangles are drawn
 * into small render textures, and the texels are read back. MakeMaterial turns one GLSL expression
 * into a material, DrawRectangle draws with the pass set last, and Render joins both on a new
 * target. An Immediate::Scope directs the drawing to its target while it lives, and SetPass comes
 * before the vertices. Since no fixture opens the device, the first drawing does, and the last
 * tests follow what becomes of its objects.
 */
#include "engine/render/immediate.h"

#include "render_support/render_test.h"

namespace {

using namespace Engine;
using testing::HasSubstr;

constexpr Color32 red{255, 0, 0, 255};
constexpr Color32 blue{0, 0, 255, 255};

/// A shader that shows `expression` in each of `passes`.
std::shared_ptr<Material> MakeMaterial(const std::string& expression, const std::string& passes = "") {
    // The file is named after a hash of the text, so different shaders do not overwrite each
    // other's files, and equal ones share a path.
    const std::string path = fmt::format("test{}.glsl", PropertyId(expression + passes).hash);
    Content::AddFile(path, passes + R"(
        #include "shaders/include/common.glsl"
        uniform sampler2D _Map;
        uniform sampler2DArray _Layers;
        uniform samplerCube _Cube;
        uniform vec4 _Value;
        uniform float _Numbers[2];
        VARYING vec4 color;
        VARYING vec4 uv;
        #ifdef VERTEX
        void main() { color = aColor; uv = vec4(aUv0, aUv1); gl_Position = WorldToClip(ObjectToWorld(aPosition)); }
        #else
        void main() { fragColor = )" +
                               expression + "; }\n#endif\n");
    return Material::Create(path);
}

void DrawRectangle(Vec2 min, Vec2 max, Color color = Color::White()) {
    // Positions double as texture coordinates, so the unit square shows a whole texture over the
    // whole target. The second pair is constant and serves to check that it arrives.
    const auto corner = [&](float x, float y) { return Immediate::Vertex{{x, y, 0}, color, {x, y}, {0.25f, 0.75f}}; };
    // The second triangle faces away, and must be drawn all the same.
    Immediate::Triangles(std::array{corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y),
                                    corner(min.x, min.y), corner(max.x, min.y), corner(max.x, max.y)});
}

Image Render(const std::shared_ptr<Material>& material, Int2 size = Int2(4)) {
    const auto target = std::make_shared<RenderTexture>(size);
    const Immediate::Scope scope(target);
    Immediate::SetPass(material);
    DrawRectangle(Vec2(0), Vec2(1));
    return target->ToImage();
}

/// No device is opened here: immediate drawing has to do that by itself.
class ImmediateDrawing : public Testing::EngineTest {
protected:
    ImmediateDrawing() { Testing::UseBakedContent(); }

    std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(Int2(8));
};

TEST_F(ImmediateDrawing, TheOriginIsTheFirstTexelOfTheFirstRow) {
    const Immediate::Scope scope(target);
    Immediate::SetPass(MakeMaterial("vec4(color.r, uv.zw, 1.0)"));
    // On 8 by 8 texels this covers columns 0 to 3 of rows 0 and 1. The shader shows the second
    // coordinates, 0.25 and 0.75, as 64 and 191.
    DrawRectangle({0, 0}, {0.5f, 0.25f});

    const Image image = target->ToImage();
    EXPECT_THAT(image.At(0, 0), IsColor(255, 64, 191));
    EXPECT_THAT(image.At(3, 0), IsColor(255, 64, 191));
    EXPECT_THAT(image.At(0, 1), IsColor(255, 64, 191));
    EXPECT_EQ(image.At(4, 0), Color32());
    EXPECT_EQ(image.At(0, 2), Color32());
}

// Alpha, for example, gives red 0.8 x 0.25 + 0.4 x 0.75 = 0.5, which is 128, while its alpha is
// 0.25 + 0.8 x 0.75 = 0.85, which is 217. Subtract takes the new colour from the old: green 0.6 -
// 0.2 = 0.4 is 102, and red stops at 0. A masked channel keeps the old value, such as 102 for red.
TEST_F(ImmediateDrawing, EachBlendAndColorMaskGivesItsPixel) {
    // (0.8, 0.2, 0.4, 0.25) over (0.4, 0.6, 0.2, 0.8).
    const std::pair<std::string, Color32> cases[] = {
        {"blend=Off", {204, 51, 102, 64}},
        {"blend=Alpha", {128, 128, 64, 217}},
        {"blend=Premultiplied", {255, 166, 140, 217}},
        {"blend=Additive", {153, 166, 77, 204}},
        {"blend=Add", {255, 204, 153, 255}},
        {"blend=Subtract", {0, 102, 0, 140}},
        {"blend=Multiply", {82, 31, 20, 51}},
        {"blend=Min", {102, 51, 51, 64}},
        {"blend=Max", {204, 153, 102, 204}},
        {"colorMask=R", {204, 153, 51, 204}},
        {"colorMask=GB", {102, 51, 102, 204}},
        {"colorMask=A blend=Min", {102, 153, 51, 64}},
        {"colorMask=0", {102, 153, 51, 204}},
    };
    std::string passes;
    for (const auto& [settings, expected] : cases) {
        // The length of the text so far serves as the pass's name; it grows with each line, so no
        // name occurs twice. The passes stand in the order of the cases, which the drawing loop
        // relies on for its index.
        passes += fmt::format("#pragma pass P{} {}\n", passes.size(), settings);
    }
    const auto material = MakeMaterial("color", passes);
    const Immediate::Scope scope(target);
    for (int pass = 0; const auto& [settings, expected] : cases) {
        // Each case needs the old colour again, or it would blend with the result of the case
        // before.
        Immediate::Clear({0.4f, 0.6f, 0.2f, 0.8f});
        Immediate::SetPass(material, pass++);
        DrawRectangle(Vec2(0), Vec2(1), {0.8f, 0.2f, 0.4f, 0.25f});
        const Color32 pixel = target->ToImage().At(2, 5);
        EXPECT_THAT(pixel, IsColor(expected.r, expected.g, expected.b)) << settings;
        EXPECT_NEAR(pixel.a, expected.a, 1) << settings;
    }
}

TEST_F(ImmediateDrawing, ClearsAndDrawsStayInsideViewportAndScissorAndScopesNest) {
    const Immediate::Scope outer(target);
    Immediate::Clear(ToColor(blue));
    Immediate::SetViewport({{0, 0}, {4, 6}});
    {
        // When this scope ends, the outer target and its viewport must be back, since the next
        // clear is expected to fill only 4 by 6 texels of it.
        const Immediate::Scope inner(std::make_shared<RenderTexture>(Int2(2)));
        Immediate::Clear(Color::White());
    }
    Immediate::Clear(ToColor(red));
    // The scissor reaches past the viewport's edge at x = 4, so only the texels (2, 0) and (3, 0)
    // lie in both and turn black.
    Immediate::SetScissor(PixelRect{{2, 0}, {6, 1}});
    Immediate::SetPass(MakeMaterial("color"));
    DrawRectangle(Vec2(0), Vec2(1), Color::Black());

    const Image image = target->ToImage();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Color32 inside = y == 0 && x >= 2 ? Color32{0, 0, 0, 255} : red;
            EXPECT_EQ(image.At(x, y), x < 4 && y < 6 ? inside : blue) << x << ", " << y;
        }
    }
}

TEST_F(ImmediateDrawing, TexelsSurviveTheDeviceAndPngUnchanged) {
    Bytes argb(16 * 16 * 4);
    for (size_t index = 0; index < argb.size(); ++index) {
        // The added term changes the pattern every 256 bytes, or four rows. Without it those
        // blocks would be equal, and exchanged ones would go unnoticed.
        argb[index] = static_cast<std::uint8_t>(index * 37 + index / 256);
    }
    argb[0] = 0;  // Colour under no alpha must survive too.
    Texture source(Int2(16), {.format = TextureFormat::ARGB32});
    source.SetRaw(argb);
    source.MakeUnreadable();
    RenderTexture copy(Int2(16), {.format = TextureFormat::ARGB32});
    Immediate::Copy(source, copy);
    // The first four bytes are 0, 37, 74 and 111 in the order alpha, red, green, blue.
    EXPECT_EQ(copy.ToImage().At(0, 0), (Color32{37, 74, 111, 0}));
    EXPECT_EQ(copy.ToRaw(), argb);
    EXPECT_EQ(source.ToRaw(), argb);

    Content::AddFile("saved.png", std::string(AsText(EncodePng(copy.ToImage()))));
    const auto material = MakeMaterial("texture(_Map, uv.xy)");
    material->SetTexture("_Map", Assets::Load<Texture>("saved.png?clamp&nomips"));
    // At the texture's own size each pixel's centre meets a texel's centre, so filtering mixes
    // nothing in and the values can be compared exactly.
    EXPECT_EQ(Render(material, Int2(16)), copy.ToImage());
}

TEST_F(ImmediateDrawing, ASingleChannelIsAlphaAndTakesPartialUpdates) {
    const auto texture = std::make_shared<Texture>(Int2(3), TextureOptions{.format = TextureFormat::Alpha8});
    texture->SetRaw(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9});
    const auto material = MakeMaterial("texture(_Map, uv.xy)");
    material->SetTexture("_Map", texture);
    // Column 2 of row 1 is byte 1 x 3 + 2 = 5, which holds 6. The colour reads as white.
    EXPECT_EQ(Render(material, Int2(3)).At(2, 1), (Color32{255, 255, 255, 6}));

    // The arguments are the corner, the size and the bytes: 80 and 90 go to columns 1 and 2 of row
    // 2. Column 0 there must keep its 7.
    texture->SetRaw({1, 2}, {2, 1}, Bytes{80, 90});
    texture->SetRaw({0, 1}, {1, 1}, Bytes{40});
    const Image image = Render(material, Int2(3));
    EXPECT_EQ(image.At(0, 1).a, 40);
    EXPECT_EQ(image.At(0, 2).a, 7);
    EXPECT_EQ(image.At(2, 2).a, 90);
    // Two texels from column 2 would end at column 4 of a texture that has three.
    EXPECT_THROW(texture->SetRaw({2, 2}, {2, 1}, Bytes{1, 2}), Error);
    EXPECT_THROW(texture->SetRaw(Bytes(8)), Error);
}

TEST_F(ImmediateDrawing, StackedSquaresBecomeLayersAndCubeFaces) {
    Image stack(2, 12);
    for (int row = 0; row < 12; ++row) {  // Red numbers the squares from the top; green marks their upper rows.
        // Row 0 is the bottom one. Rows 10 and 11 form the top square, number 0, and rows 0 and 1
        // form number 5 with red 50.
        stack.At(0, row) = stack.At(1, row) = {std::uint8_t(10 * (5 - row / 2)), std::uint8_t(row % 2 * 200), 0, 255};
    }
    Content::AddFile("stack.png", std::string(AsText(EncodePng(stack))));
    Graphics::Globals().SetTexture("_Layers", Assets::Load<Texture>("stack.png?array&nearest"));
    Graphics::Globals().SetTexture("_Cube", Assets::Load<Texture>("stack.png?cube&nearest"));

    EXPECT_THAT(Render(MakeMaterial("texture(_Layers, vec3(0.2, 0.2, 2.0))")).At(0, 0), IsColor(20, 0, 0));
    // Cube faces run +X, -X, +Y, -Y, +Z, -Z from the top of the stack. This direction meets +Z,
    // number 4, in its upper half; the next one meets -X, number 1, in its lower half.
    EXPECT_THAT(Render(MakeMaterial("texture(_Cube, vec3(0.0, 0.5, 1.0))")).At(0, 0), IsColor(40, 200, 0));
    EXPECT_THAT(Render(MakeMaterial("texture(_Cube, vec3(-1.0, -0.5, 0.0))")).At(0, 0), IsColor(10, 0, 0));
}

TEST_F(ImmediateDrawing, MaterialsGoBeforeGlobalsAndThoseBeforeDefaults) {
    const auto material = MakeMaterial("_Value + vec4(0.0, 0.0, _Numbers[1], 0.0)", "#pragma default _Value 0.2 0 0\n");
    EXPECT_THAT(Render(material).At(0, 0), IsColor(51, 0, 0));
    Graphics::Globals().SetColor("_Value", {0.4f, 0, 0});
    EXPECT_THAT(Render(material).At(0, 0), IsColor(102, 0, 0));

    const auto copy = material->Copy();
    copy->SetColor("_Value", {0.6f, 0, 0});
    copy->SetVectors("_Numbers", std::array{Vec4(0.1f), Vec4(0.8f)});
    // Red is 0.6 x 255 = 153 and blue is the second number, 0.8 x 255 = 204.
    EXPECT_THAT(Render(copy).At(0, 0), IsColor(153, 0, 204));
    EXPECT_THAT(Render(material).At(0, 0), IsColor(102, 0, 0)) << "the copy's values must not linger";
}

TEST_F(ImmediateDrawing, KeywordsChooseTheVariant) {
    // The line breaks are needed: a preprocessor directive must stand on a line of its own, but
    // the expression is pasted into the middle of one.
    const auto material = MakeMaterial("\n#ifdef WET\nvec4(1.0)\n#else\nvec4(0.0)\n#endif\n");
    for (const bool isWet : {false, true, false}) {
        material->SetKeyword("WET", isWet);
        EXPECT_EQ(Render(material).At(0, 0).r, isWet ? 255 : 0);
    }
}

TEST_F(ImmediateDrawing, AShaderThatDoesNotCompileIsNamedOnceWithItsLine) {
    Content::AddFile("broken_part.glsl", "// A comment.\n\nfloat Half() { return missing; }\n");
    const auto material = MakeMaterial("color", "#include \"broken_part.glsl\"\n");
    EXPECT_EQ(Render(material).At(0, 0), Color32());
    EXPECT_TRUE(TakeError("broken_part.glsl:3"));
    Render(material);
    EXPECT_THAT(Testing::MessageThrownBy([&] { material->PassIndex("Tracks"); }), HasSubstr("no pass \"Tracks\""));
}

TEST_F(ImmediateDrawing, TexturesAndShadersOutliveTheDevice) {
    const auto material = MakeMaterial("texture(_Map, uv.xy)");
    material->SetTexture("_Map", std::make_shared<Texture>(Image(2, 2, red)));
    EXPECT_EQ(Render(material).At(1, 1), red);
    RestartEngine();
    EXPECT_FALSE(Graphics::IsOpen());
    // The restart closed the device, so this drawing opens it again and has to upload the texture
    // and compile the shader anew.
    EXPECT_EQ(Render(material).At(1, 1), red);
}

TEST_F(ImmediateDrawing, TheDeviceCountsWhatItHoldsUntilItIsFreed) {
    EXPECT_EQ(Graphics::LiveGlObjects(), Graphics::LiveObjects{});
    // The first drawing opens the device and creates what it keeps for itself, so that the
    // differences below come from this test's own objects.
    Render(MakeMaterial("vec4(1.0)"));
    const Graphics::LiveObjects before = Graphics::LiveGlObjects();
    EXPECT_GT(before.programs, 0);
    {
        const auto material = MakeMaterial("texture(_Map, uv.xy)");
        material->SetTexture("_Map", std::make_shared<Texture>(Image(2, 2, red)));
        const auto target = std::make_shared<RenderTexture>(Int2(4));
        {
            const Immediate::Scope scope(target);
            Immediate::SetPass(material);
            DrawRectangle(Vec2(0), Vec2(1));
        }
        const Graphics::LiveObjects during = Graphics::LiveGlObjects();
        EXPECT_EQ(during.textures, before.textures + 2) << "the picture and the target";
        EXPECT_EQ(during.framebuffers, before.framebuffers + 1);
        EXPECT_EQ(during.programs, before.programs + 1);
        // No pass may be set when the material goes out of scope, so that the counts afterwards
        // can fall back.
        Immediate::SetPass(nullptr);
    }
    const Graphics::LiveObjects after = Graphics::LiveGlObjects();
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_EQ(after.framebuffers, before.framebuffers);
    EXPECT_EQ(after.buffers, before.buffers);

    RestartEngine();
    EXPECT_EQ(Graphics::LiveGlObjects().Total(), 0) << "they went with the context";
}

}  // namespace
