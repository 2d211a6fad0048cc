/*
 * Draws small scenes through a camera and checks single pixels, draw counts and events. The
 * fixture supplies one camera and one quad with an unlit material; AddQuad places renderers that
 * share both, while camera.Submit draws the same quad without an object. See takes a new
 * screenshot at each call, so it shows whatever was changed since the last one. Expected pixels
 * follow from the fixture's numbers: ten metres away, the 100 pixel rows span 20 m, or five pixels
 * a metre.
 */
#include "engine/render/assets/pipeline_asset.h"
#include "engine/render/assets/primitives.h"
#include "engine/render/immediate.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/screen.h"
#include "render_support/render_test.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using Testing::PixelAt;

const auto isRed = IsColor(255, 0, 0);
const auto isGreen = IsColor(0, 255, 0);
const auto isWhite = IsColor(255, 255, 255);
const auto isBlack = IsColor(0, 0, 0);

/// A camera 10 m before the origin that looks along z, with a right angle of view on a black screen of 2:1.
class Cameras : public Testing::RenderTest {
protected:
    Cameras() : RenderTest({200, 100}) {
        camera.fieldOfView = 90.0f;
        camera.background = Color::Black();
    }

    // The material is shared, not copied: a later change to quad.material reaches the quads
    // already added. Replace quad.material with a copy first to leave them as they are. The colour
    // belongs to the renderer alone.
    MeshRenderer& AddQuad(const Vec3& position, const Color& color, float size = 2.0f) {
        Object& object = Object::Create("Quad");
        object.SetPosition(position);
        object.SetLocalScale(Vec3(size));
        auto& renderer = object.Add<MeshRenderer>();
        renderer.mesh = quad.mesh;
        renderer.SetMaterial(quad.material);
        renderer.tint = color;
        return renderer;
    }

    Color32 See(const Vec3& point) { return PixelAt(Graphics::Screenshot(), camera, point); }

    static Mat4 At(float x, float y = 0.0f) { return Compose({x, y, 0}, Quat(), Vec3(2)); }

    Camera& camera = AddCamera({0, 0, -10}, Vec3());
    RenderMesh quad{Assets::Load<Mesh>("builtin:quad"), Material::Create("shaders/unlit.glsl")};
};

TEST_F(Cameras, XIsRightAndYIsUpOnTheScreenAndInTextures) {
    // Row 0 is the bottom one, so red is the lower left texel and green the upper right.
    Image corners(2, 2, {0, 0, 0, 255});
    corners.At(0, 0) = {255, 0, 0, 255};
    corners.At(1, 1) = {0, 255, 0, 255};
    quad.material->SetTexture("_BaseMap",
                              std::make_shared<Texture>(corners, TextureOptions{.filter = TextureFilter::Nearest}));
    AddQuad({8, 4, 0}, Color::White(), 4.0f);

    const Image image = Graphics::Screenshot();  // A metre is five pixels.
    // The centre is at (100 + 8 x 5, 50 + 4 x 5) = (140, 70) and the quad is 20 pixels wide, so
    // its quarters are centred five pixels from there.
    EXPECT_THAT(image.At(135, 65), isRed);
    EXPECT_THAT(image.At(145, 75), isGreen);
    EXPECT_THAT(camera.WorldToScreenPoint({8, 4, 0}), IsNear(Vec3(140, 70, 10), 1e-3f));
    EXPECT_THAT(camera.ScreenToWorldPoint({140, 70, 10}), IsNear(Vec3(8, 4, 0), 1e-3f));
    // Fifty pixels right of the centre are 10 m at a depth of 10 m, which is 45 degrees.
    EXPECT_THAT(camera.ScreenPointToRay({150, 50}).direction, IsNear(Normalized(Vec3(1, 0, 1)), 1e-4f));
    // The point is 2 m behind the camera, which shows as a negative depth.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -12}).z, 0.0f);

    camera.orthographic = true;
    // This is half the visible height: 50 m on 100 rows make two pixels a metre at any depth. The
    // centre moves to (116, 58), and a depth of 40 m does not shift it.
    camera.orthographicSize = 25.0f;
    EXPECT_THAT(Graphics::Screenshot().At(118, 60), isGreen);
    EXPECT_THAT(camera.WorldToScreenPoint({8, 4, 30}), IsNear(Vec3(116, 58, 40), 1e-3f));
}

TEST_F(Cameras, ClockwiseFacesAreTheFrontAlsoWhenMirrored) {
    MeshRenderer& renderer = AddQuad(Vec3(), Color::White());
    renderer.mesh =
        std::make_shared<Mesh>(MeshData{.positions = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}}, .indices = {0, 1, 2}});
    EXPECT_THAT(See(Vec3()), isWhite);
    // The negative scale reverses the winding on the screen, so the culled side has to be swapped
    // along with it.
    renderer.Owner().SetLocalScale({-1, 1, 1});
    EXPECT_THAT(See(Vec3()), isWhite);
    renderer.mesh->Edit().indices = {0, 2, 1};
    EXPECT_THAT(See(Vec3()), isBlack);
    quad.material->cull = Cull::Off;
    EXPECT_THAT(See(Vec3()), isWhite);

    // Index 3 is past the three vertices. Culling is still off, so a black pixel means that the
    // mesh was not drawn at all.
    renderer.mesh->Edit().indices = {0, 1, 3};
    EXPECT_THAT(See(Vec3()), isBlack);
    EXPECT_TRUE(TakeError("an index is 3"));
}

TEST_F(Cameras, BlendedThingsGoFarToNearUnlessTheirOrderSaysOtherwise) {
    AddQuad({0, 0, 3}, {0, 0, 1});
    // The copy leaves the blue quad solid; the quads added from here on are blended.
    quad.material = quad.material->Copy();
    quad.material->queue = RenderQueue::Transparent;
    quad.material->blend = Blend::Alpha;
    quad.material->depthWrite = false;
    AddQuad({0, 0, 1}, {1, 0, 0, 0.5f});
    MeshRenderer& farther = AddQuad({0, 0, 2}, {0, 1, 0, 0.5f});
    AddQuad({0, 0, 4}, Color::White());  // Hidden by the solid one.

    // Green over blue gives (0, 0.5, 0.5), then red over that gives (0.5, 0.25, 0.25). With green
    // last it is (0.25, 0.5, 0.25).
    EXPECT_THAT(See(Vec3()), IsColor(128, 64, 64));
    farther.Owner().Add<SortingGroup>().SetSortingOrder(1);
    EXPECT_THAT(See(Vec3()), IsColor(64, 128, 64));
}

TEST_F(Cameras, EqualDrawsMergeAndKeepTheirOwnColors) {
    AddQuad({-4, 0, 0}, {1, 0, 0});
    AddQuad({0, 0, -20}, Color::White());
    Graphics::OnPreCull().Add([&](Camera& drawing) {
        const Vec4 colors[] = {{0, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        // The instance at 500 m is outside the view, which reaches 20 m to each side, and the
        // white quad above is behind the camera. Three quads of two triangles remain.
        drawing.Submit(quad, std::array{At(0), At(500), At(4)}, {.colors = colors});
    });

    const Image image = Graphics::Screenshot();
    EXPECT_THAT(PixelAt(image, camera, {-4, 0, 0}), isRed);
    EXPECT_THAT(PixelAt(image, camera, {0, 0, 0}), isGreen);
    EXPECT_THAT(PixelAt(image, camera, {4, 0, 0}), isWhite);
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 1);
    EXPECT_EQ(Graphics::LastFrame().triangles, 6) << "what is out of view is culled";
}

TEST_F(Cameras, ADrawFromOutsideTheHookLastsOneFrameAndOwnsWhatItUses) {
    {
        PropertyBlock block;
        block.SetColor("_BaseColor", {1, 1, 0});
        block.SetVectors("_Color", std::array{Vec4(1, 0, 1, 1), Vec4(0, 1, 1, 1)});
        // The mesh, the material, the matrices and the block are all gone before the picture is
        // taken, so Submit has to keep what it needs. The colours multiply: (1, 1, 0) by (1, 0, 1)
        // is red, by (0, 1, 1) green.
        camera.Submit({quad.mesh->Copy(), quad.material->Copy()}, std::array{At(0), At(4)}, {.properties = &block});
    }
    EXPECT_THAT(See({0, 0, 0}), isRed);
    EXPECT_THAT(See({4, 0, 0}), isGreen);
    RunFrames();
    EXPECT_THAT(See({0, 0, 0}), isBlack);
}

TEST_F(Cameras, BonesMoveTheirVertices) {
    quad.mesh = quad.mesh->Copy();
    quad.mesh->Edit().joints = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}};
    quad.mesh->Edit().weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}};
    // The upper vertices follow the second bone by half, so they rise by 2 in the mesh's own
    // space. The scale of 2 comes after that: the top edge lands at (0.5 + 2) x 2 = 5.
    const Mat4 bones[] = {Mat4(1.0f), Compose({0, 4, 0}, Quat())};
    camera.Submit(quad, At(0), {.bones = bones});

    EXPECT_THAT(See({0, -0.7f, 0}), isWhite);
    EXPECT_THAT(See({0, 4.7f, 0}), isWhite);
    EXPECT_THAT(See({0, 5.3f, 0}), isBlack);
}

TEST_F(Cameras, LayersOrderAndTheMainCameraFollowTheCameras) {
    AddQuad({0, 0, 0}, {1, 0, 0}, 8.0f);
    AddQuad({0, 0, 5}, {0, 1, 0}).Owner().SetLayer(Layer::Named("UI"));
    Camera& second = AddCamera({0, 0, -10}, Vec3());
    second.cullingMask = LayerMask::Named({"UI"});
    // Clearing the depth lets the green quad show although it lies 5 m behind the red one. Between
    // cameras of equal order, the later one is drawn on top and is the main one.
    second.clear = CameraClear::DepthOnly;
    EXPECT_EQ(Camera::Main(), &second);
    EXPECT_THAT(See({0, 0, 0}), isGreen);
    EXPECT_THAT(See({3, 0, 0}), isRed);

    // Now the first camera draws last, and its background and red quad cover the green one.
    second.order = -1;
    EXPECT_THAT(See({0, 0, 0}), isRed);
    second.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), &camera);
}

TEST_F(Cameras, LevelsOfDetailFollowDistanceAndBias) {
    Spawn(R"({
        "LodGroup": {"levels": [{"distance": 15, "renderers": ["Near"]}, {"distance": 30, "renderers": ["Far"]}]},
        "params": {"look": {"shader": "shaders/unlit.glsl"}},
        "children": [
            {"name": "Near", "MeshRenderer": {"mesh": "builtin:cube", "material": "$look", "tint": "#ff0000"}},
            {"name": "Far", "MeshRenderer": {"mesh": "builtin:cube", "material": "$look", "tint": "#00ff00"}}]})");

    EXPECT_THAT(See(Vec3()), isGreen) << "10 m count as 20 at this field of view";
    // The bias divides the distance: 20 / 2 = 10 is within the first level's 15, while 20 / 0.5 =
    // 40 is beyond the last level's 30, where nothing is drawn.
    Graphics::SetLodBias(2.0f);
    EXPECT_THAT(See(Vec3()), isRed);
    Graphics::SetLodBias(0.5f);
    EXPECT_THAT(See(Vec3()), isBlack);
}

TEST_F(Cameras, VisibilityIsReportedWhileNothingIsDrawnAndOnlyAPictureRaisesTheDrawingEvents) {
    MeshRenderer& renderer = AddQuad(Vec3(), Color::White());
    std::vector<bool> reports;
    renderer.OnVisibilityChanged.Add([&](bool isVisible) { reports.push_back(isVisible); });
    int pictures = 0;
    Graphics::OnPreCull().Add([&] { ++pictures; });
    int screens = 0;
    Graphics::OnBeforeDraw().Add([&] {
        // The counts agree only if this event comes before the camera's own in the same picture.
        EXPECT_EQ(pictures, screens) << "ahead of the cameras";
        ++screens;
    });

    RunFrames(2);
    // At this depth the view ends at 20 m, so 30 m is out of sight until the camera turns.
    renderer.Owner().SetPosition({30, 0, 0});
    RunFrames(2);
    camera.Owner().LookAt({30, 0, 0});
    RunFrames(2);
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(screens, 0);
    std::ignore = Graphics::Screenshot();
    EXPECT_EQ(screens, 1) << "a screenshot is drawn too";
    Graphics::SetDrawing(true);
    RunFrames(2);
    EXPECT_EQ(pictures, 3);
    EXPECT_EQ(screens, 3);
    renderer.Owner().Destroy();
    EXPECT_THAT(reports, ElementsAre(true, false, true, false));
}

TEST_F(Cameras, TheOverlayStaysSharpOverALowResolution) {
    AddQuad({-5, 0, 0}, {1, 0, 0}, 10.0f);
    // A width of 0 follows from the screen's shape: 10 rows at 2:1 give 20 columns.
    Screen::SetResolution({0, 10});
    EXPECT_EQ(Screen::Resolution(), Int2(20, 10));
    Graphics::OnOverlay().Add([&] {
        Immediate::SetPass(quad.material);
        // The overlay is measured in screen pixels, so this quad of size 1 covers just the pixel
        // (150, 20).
        Immediate::DrawMesh(*quad.mesh, 0, Compose({150.5f, 20.5f, 0}, Quat()));
    });

    const Image image = Graphics::Screenshot();
    EXPECT_THAT(image.At(75, 50), isRed);
    // Each coarse pixel covers ten. Pixel 100 has its centre at 10.05 coarse pixels, between the
    // red centre at 9.5 and the black one at 10.5: 0.45 x 255 = 115.
    EXPECT_NEAR(image.At(100, 50).r, 115, 15) << "the edge is stretched";
    EXPECT_THAT(image.At(150, 20), isWhite);
    EXPECT_THAT(image.At(151, 20), isBlack);

    camera.SetEnabled(false);
    Screen::SetOffscreenSize({160, 40});
    EXPECT_THAT(Graphics::Screenshot().At(150, 20), isWhite) << "it needs no camera";
}

TEST_F(Cameras, ACaptureKeepsAClearBackgroundAndUndarkenedEdges) {
    Graphics::Pipeline()->antialiasing = true;
    AddQuad(Vec3(), {1, 0, 0}, 10.25f);
    camera.background = Color::Clear();

    // Forty pixels span 20 m, so the quad's edge is 10.25 pixels from the centre, at 30.25. It
    // covers a quarter of pixel 30: the alpha is 64, but the colour stays full red.
    const Image image = camera.Capture({40, 40});
    EXPECT_EQ(image.At(20, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.At(2, 2), Color32());
    EXPECT_THAT(image.At(30, 20), isRed);
    EXPECT_NEAR(image.At(30, 20).a, 64, 2);
    EXPECT_EQ(camera.PixelSize(), Int2(200, 100));
}

}  // namespace
