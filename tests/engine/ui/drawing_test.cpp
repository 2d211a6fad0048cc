/*
 * Renders small scenes offscreen and reads single pixels back. The fixture spawns a camera that
 * clears to black, so what is lit comes from the objects a test has shown. A test describes its
 * objects as JSON for Show or Spawn, takes a screenshot, and probes it through At or RedAt. Most
 * probes lie a few units to either side of an expected edge, so a shape that is slightly too large
 * or too small fails. The last test counts draw calls and interface work instead, and has to
 * switch frame drawing back on for that.
 */
#include "engine/render/assets/material.h"
#include "engine/render/graphics.h"
#include "engine/render/scene/environment.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/statistics.h"
#include "engine/ui/text/text.h"
#include "ui_test.h"

namespace Testing {
namespace {

/// Everything is drawn over black, on a screen that is half as wide as the canvas.
class UiDrawing : public UiTest {
protected:
    UiDrawing() {
        Graphics::OpenOffscreen({960, 540});
        Graphics::SetDrawing(false);
        Spawn(R"({"Camera": {"clear": "Color", "background": "#000000"}, "position": [0, 0, -10]})");
    }

    /// The colour at a point that is given in units from the middle of the canvas.
    static Color32 At(const Engine::Image& shot, const Vec2& point) {
        // The canvas is 1920 x 1080 units on 960 x 540 pixels, hence the half, and (480, 270) is
        // the middle pixel. The point (99, 0) lands at 529.5 and reads column 529, the last one
        // inside a shape that ends at 100; (101, 0) reads column 530, the first one outside.
        const Int2 pixel(glm::floor(point * 0.5f + Vec2(480, 270)));
        return shot.At(pixel.x, pixel.y);
    }
    // Each call takes a fresh screenshot, so it sees changes made since the last one. Loops over
    // many points share one shot instead.
    static int RedAt(const Vec2& point) { return At(Graphics::Screenshot(), point).r; }
};

TEST_F(UiDrawing, ShapesAndFillsCoverWhatTheyShould) {
    struct Case {
        std::string image;
        std::vector<Vec2> lit;
        std::vector<Vec2> dark;
    };
    // The shape is 200 units wide around the middle, so its edges lie at 100. With a radius of 40
    // the corner's arc is centred on (60, 60): (85, 85) is 35 away and lit, (94, 94) is 48 away
    // and dark. A radius of 999 is cut down to a circle, and its border of 20 leaves a ring from
    // 80 to 100. A quarter filled to the right ends at -50. Clockwise fills start at the top,
    // where an eighth spans 45 degrees; a start of 90 is the right-hand side.
    const Case cases[] = {
        {R"({})", {{99, 99}, {-99, -99}}, {{101, 0}, {0, -101}}},
        {R"({"sprite": {"radius": 40}})", {{99, 0}, {85, 85}}, {{94, 94}}},
        {R"({"sprite": {"radius": 999, "border": 20}})", {{0, 90}, {-64, -64}}, {{0, 0}, {0, 76}, {80, 80}}},
        {R"({"fill": "Right", "fillAmount": 0.25})", {{-53, 0}}, {{-47, 0}}},
        {R"({"fill": "Down", "fillAmount": 0.75})", {{0, -47}}, {{0, -53}}},
        {R"({"fill": "Clockwise", "fillAmount": 0.125})", {{20, 60}}, {{60, 20}, {-20, 60}, {-20, -60}}},
        {R"({"fill": "Anticlockwise", "fillAmount": 0.75, "fillStart": 90})", {{50, 50}, {-50, -50}}, {{50, -50}}},
        {R"({"fill": "Clockwise", "fillAmount": 0})", {}, {{1, 50}}},
        {R"({"sprite": "icon:north"})", {{0, -70}, {25, 48}}, {{25, -48}}},
    };
    for (const Case& each : cases) {
        Object& canvas = Show(R"({"name": "A", "Rect": {"size": 200}, "Image": )" + each.image + "}");
        const Engine::Image shot = Graphics::Screenshot();
        for (const Vec2& point : each.lit) {
            EXPECT_EQ(At(shot, point).r, 255) << each.image << " at " << point.x << ", " << point.y;
        }
        for (const Vec2& point : each.dark) {
            EXPECT_EQ(At(shot, point).r, 0) << each.image << " at " << point.x << ", " << point.y;
        }
        // The next case would otherwise be drawn together with this one.
        canvas.DestroyNow();
    }
}

TEST_F(UiDrawing, ASlicedPictureKeepsItsEdgesAndStandsUpright) {
    Engine::Image picture(30, 30, {0, 0, 255, 255});
    // The first ten rows are the lower edge of the picture. Red against blue lets the red channel
    // alone tell them apart.
    std::fill_n(picture.pixels.begin(), 30 * 10, Color32{255, 0, 0, 255});
    Content::AddFile("frame.png", std::string(AsText(EncodePng(picture))));
    Show(
        R"({"name": "A", "Rect": {"size": 200}, "Image": {"sprite": {"texture": "frame.png?clamp&nomips", "slice": 12}}})");
    // The slice of 12 keeps the red band at its own 10 units, from -100 to -90. Stretched with the
    // whole picture it would be 67 units high and reach past -85, and upside down it would be
    // missing here.
    EXPECT_EQ(RedAt({0, -95}), 255);
    EXPECT_EQ(RedAt({0, -85}), 0);
}

TEST_F(UiDrawing, OrderMasksGroupsAndCullingShow) {
    // White reaches 150 from its middle, more than the 71 to a corner of the mask, so it fills the
    // mask even when turned. Blue comes later among the siblings and is drawn over it.
    Show(R"({"name": "Group", "Rect": {"size": 100}, "CanvasGroup": {}, "Mask": {}, "children": [
             {"name": "White", "Rect": {"size": 300}, "Image": {}, "rotation": [0, 0, 30]},
             {"name": "Blue", "Rect": {"size": 20}, "Image": {"color": "#0000ff"}}]})");
    EXPECT_EQ(RedAt({0, 0}), 0);
    EXPECT_EQ(RedAt({47, 47}), 255);
    EXPECT_EQ(RedAt({53, 0}), 0);
    Named("Blue").SetAsFirstSibling();
    EXPECT_EQ(RedAt({0, 0}), 255);
    The<Ui::CanvasGroup>("Group").SetAlpha(0.5f);
    // Half of 255 over black. The point lies outside Blue, which ends at 10.
    EXPECT_NEAR(RedAt({30, 30}), 128, 1);
    Named("Group").SetLocalPosition({200, 0, 0});
    // This is the same spot of the group after its move by 200, so the mask must have moved along
    // with the picture.
    EXPECT_NEAR(RedAt({230, 30}), 128, 1);
    The<Ui::Image>("White").SetCulled(true);
    EXPECT_EQ(RedAt({230, 30}), 0);
}

TEST_F(UiDrawing, ALetterHasSharpEdgesAtAnyScale) {
    Show(R"({"name": "A", "Text": {"text": "I", "size": 80, "align": "Center"}})");
    // Enlarging the object leaves the font size at 80, so the edges must stay sharp through the
    // drawing alone.
    for (const float scale : {1.0f, 10.0f}) {
        Named("A").SetLocalScale(Vec3(scale));
        const Engine::Image shot = Graphics::Screenshot();
        // The middle row of the screen cuts across the upright stem.
        const auto row = std::span(shot.pixels).subspan(270 * 960, 960);
        const auto solid = std::ranges::count(row, 255, &Color32::r);
        // At scale 1 the stem is 80 x 0.094 = 7.5 units or 3.8 pixels wide. About one pixel is
        // lost to the soft edges, which are not fully red.
        EXPECT_NEAR(solid, 3.8 * scale - 1, 1.5);                             // The stem is 0.094 of the size.
        EXPECT_LE(960 - solid - std::ranges::count(row, 0, &Color32::r), 4);  // Two pixels for each edge.
    }
}

TEST_F(UiDrawing, ChineseIsDrawnThroughTheFallbackFont) {
    Show(R"({"name": "A", "Text": {"text": "", "size": 200, "align": "Center"}})");
    const auto draw = [](const char* words) {
        The<Ui::Text>("A").SetText(words);
        return Graphics::Screenshot();
    };
    // Counts the pixels that are more than half lit, to tell a real character from an empty or
    // nearly empty picture.
    const auto ink = [](const Engine::Image& shot) {
        return std::ranges::count_if(shot.pixels, [](Color32 pixel) { return pixel.r > 128; });
    };
    // The main font has neither letter, so both look alike, whatever stands in for them.
    EXPECT_EQ(draw("卡"), draw("车"));

    Ui::SetFallbackFonts({Assets::Load<Ui::Font>("Sdf/Zh")});
    const Engine::Image truck = draw("卡");
    const Engine::Image car = draw("车");
    EXPECT_NE(truck, car);
    EXPECT_GT(ink(truck), 800);
    EXPECT_GT(ink(car), 800);
}

TEST_F(UiDrawing, TextInTheWorldHidesBehindTheSceneUnlessItIsAnOverlayAndHasNoBackSide) {
    Spawn(R"({"name": "Sign", "scale": 0.1, "WorldText": {"text": "I", "size": 100, "align": "Center"}})");
    EXPECT_GT(RedAt({0, 0}), 250);
    // The camera stands at -10 and the sign at 0, so a cube at -2 is between them. Its blue has no
    // red in it.
    Spawn(R"({"position": [0, 0, -2], "MeshRenderer": {"mesh": "builtin:cube",
              "material": {"shader": "shaders/unlit.glsl", "properties": {"_BaseColor": "#0000ff"}}}})");
    EXPECT_EQ(RedAt({0, 0}), 0);
    The<Ui::WorldText>("Sign").SetOverlay(true);
    EXPECT_GT(RedAt({0, 0}), 250);
    // The sign is still an overlay here, so it is the turn and not the cube that makes it vanish.
    The<Ui::WorldText>("Sign").Owner().SetRotation(FromEuler({0, 180, 0}));
    EXPECT_EQ(RedAt({0, 0}), 0) << "from behind, its writing would read mirrored";
}

TEST_F(UiDrawing, TextInTheWorldFadesInFogLikeTheSceneButNotOverItOrOnTheScreen) {
    Environment& environment = Environment::Current();
    // Black fog over a black background adds no light of its own, so what is read comes from the
    // letter.
    environment.fogColor = Color::Black();
    environment.fogDensity = 0.1f;  // Ten metres off, 1 / e of it shows, and is thinned to as much again.
    Spawn(R"({"name": "Sign", "scale": 0.01, "WorldText": {"text": "I", "size": 100, "align": "Center"}})");
    // That is about 34.5. Fading only once would give 94 and fail.
    EXPECT_NEAR(RedAt({0, 0}), 255.0f / std::exp(2.0f), 8.0f);
    The<Ui::WorldText>("Sign").SetOverlay(true);
    EXPECT_GT(RedAt({0, 0}), 250);
    Show(R"({"name": "A", "Image": {}})");
    EXPECT_EQ(RedAt({50, 50}), 255) << "the screen's canvases stand in no fog";
}

TEST_F(UiDrawing, ParticlesFlyOverTheCanvasAndLeaveNothingBehind) {
    Show(R"({"name": "A", "Particles": {},
             "ParticleSystem": {"space": "Local", "burst": 1, "emitter": {"speed": 200, "size": 40}}})");
    // At 200 units a second the one particle is 100 above the middle by now. It reaches 20 to each
    // side, so the middle is dark again.
    RunSeconds(0.5);
    EXPECT_EQ(RedAt({0, 100}), 255);
    EXPECT_EQ(RedAt({0, 0}), 0);
    RunSeconds(0.6);
    // Compares the whole picture, since a leftover could be anywhere and not just at a probed
    // point.
    EXPECT_EQ(Graphics::Screenshot(), Engine::Image(960, 540, {0, 0, 0, 255}));
}

TEST_F(UiDrawing, AGraphicsOwnMaterialIsReadAtEachDraw) {
    Content::AddFile("faded.glsl", R"(#pragma pass Forward blend=Alpha cull=Off
        #include "shaders/ui/quad.glsl"
        #ifdef FRAGMENT
        uniform float _Factor;
        void main() { fragColor = QuadColor() * vec4(1.0, 1.0, 1.0, _Factor); }
        #endif)");
    Show(R"({"name": "A", "Image": {"material": {"shader": "faded.glsl"}}})");
    // Nothing has set the factor yet, and it counts as 0, which makes the image fully transparent.
    EXPECT_EQ(RedAt({0, 0}), 0);
    // Only the material changes and the image itself is not touched, so the new value shows only
    // if it is read when drawing.
    The<Ui::Image>("A").GetMaterial()->SetFloat("_Factor", 1.0f);
    EXPECT_EQ(RedAt({0, 0}), 255);
}

TEST_F(UiDrawing, AMenuTakesTwoDrawsAndNoWorkWhileNothingChanges) {
    // The fixture turned this off, but the draw calls of a frame can be counted only if frames are
    // drawn.
    Graphics::SetDrawing(true);
    RunFrames();
    // The scene's own draws are measured first and subtracted below, which leaves those of the
    // menu.
    const int drawsOfTheScene = Graphics::LastFrame().drawCalls;
    Show(R"({"extends": "ui/panel", "children": [
        {"extends": "ui/heading", "with": {"text": "Paused"}}, {"extends": "ui/slider"},
        {"extends": "ui/scroll_list", "Rect": {"size": [0, 120]}, "with": {"items": [
            {"extends": "ui/button_with_icon", "with": {"text": "One"}}, {"extends": "ui/button"}]}}]})");
    InputFeed::MoveMouse(CenterOf("Button"));
    RunSeconds(0.2);
    EXPECT_EQ(Graphics::LastFrame().drawCalls - drawsOfTheScene, 2);

    // A copy of the counters, taken once the menu and the hovered button have had time to settle.
    const Ui::Statistics before = PerRun<Ui::Statistics>();
    // Writing the text that is already there must not count as a change.
    The<Ui::Text>("Heading").SetText("Paused");
    RunFrames(5);
    EXPECT_EQ(PerRun<Ui::Statistics>(), before);

    The<Ui::Text>("Heading").SetText("Stuck");
    RunFrames(5);
    // One real change costs one layout, one paint and one mesh build in all, not one for each of
    // the five frames.
    EXPECT_EQ(PerRun<Ui::Statistics>(), (Ui::Statistics{before.layouts + 1, before.paints + 1, before.meshBuilds + 1}));
}

}  // namespace
}  // namespace Testing
