/*
 * Launches the showcase scene and checks it from both sides: what it draws, by reading pixels and
 * the draw count at three screen shapes, and how it answers taps, keys and a drag. Objects are
 * looked up by name, and their components tell whether an input took effect.
 */
#include "engine/render/effects/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "play/player/player.h"

namespace Testing {
namespace {

using namespace Engine;

class Showcase : public Player {
protected:
    // Inactive objects are searched too, so flames that have been put out can still be asked
    // about.
    template <class T>
    static T& On(std::string_view object) {
        return Ref<Object>(Scenes::FindObject(object, Search::WithInactive))->Require<T>();
    }
};

TEST_F(Showcase, DrawsAForestInFewDrawsUnderAPanelAtEveryShapeOfScreen) {
    Launch("showcase");
    RunSeconds(5.0);
    PressKey("down");
    EXPECT_GT(On<ParticleSystem>("Smoke").ParticleCount(), 0);

    const std::pair<const char*, Int2> screens[] = {{"16x9", {1280, 720}}, {"4x3", {1024, 768}}, {"20x9", {1600, 720}}};
    for (const auto& [shape, size] : screens) {
        ResizeScreen(size);
        const Image shot = Screenshot(fmt::format("showcase-{}", shape));
        // The offset is in the button's own units, so the sampled point follows the button at each
        // screen shape.
        const Int2 onButton(On<Ui::Rectangle>("LightBtn").LocalToScreen({0.0f, -32.0f}));
        EXPECT_EQ(shot.At(onButton.x, onButton.y), (Color32{0xf5, 0xa8, 0x26, 0xff})) << shape;
        // Rows count up from the bottom edge: at 1280 by 720 the sky is read at (640, 716) and the
        // ground at (960, 4).
        const Color32 sky = shot.At(size.x / 2, size.y - 4);
        const Color32 ground = shot.At(size.x * 3 / 4, 4);
        EXPECT_GT(sky.b, 150) << shape;
        EXPECT_GT(ground.g, ground.b + 10) << shape;
        // Fewer draws than half the mesh renderers is only possible when many share one draw.
        EXPECT_LT(Graphics::LastFrame().drawCalls, std::ssize(Scenes::FindComponents<MeshRenderer>()) / 2);
    }
}

TEST_F(Showcase, AnswersFingersAndKeys) {
    Launch("showcase");
    Tap("DouseBtn");
    EXPECT_FALSE(On<ParticleSystem>("Flames").IsActiveAndEnabled());
    // No tap this time: the two keys alone have to light the flames again.
    PressKey("left");
    PressKey("return");
    EXPECT_TRUE(On<ParticleSystem>("Flames").IsActiveAndEnabled());

    // A tap at the middle of the slider fills it to half.
    Tap("Slider");
    EXPECT_NEAR(On<Ui::Image>("Level").FillAmount(), 0.5f, 0.01f);

    // Out of reach until the drag brings it into view; the second after the drag lets the movement
    // settle before the tap.
    EXPECT_FALSE(CanTap("Finish"));
    Drag(PositionOf("Watchpoint"), PositionOf("LightBtn"));
    RunSeconds(1.0);
    Tap("Finish");
    EXPECT_EQ(On<Ui::Text>("Destination").GetText(), "Finish");
}

}  // namespace
}  // namespace Testing
