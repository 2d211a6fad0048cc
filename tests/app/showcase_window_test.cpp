// The showcase scene in a real window: drawn at the window's size, resized, and worked with the mouse and the keys.
#include "app/game.h"
#include "app/register_types.h"
#include "engine/platform/platform.h"
#include "engine/platform/window/window.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/rectangle.h"
#include "engine/ui/text/text.h"
#include "process.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;

constexpr Color32 accent{0xf5, 0xa8, 0x26, 0xff};

/// The display comes first among the bases so that it outlives the run's window.
class ShowcaseWindow : protected VirtualDisplay, public EngineTest {
protected:
    void Open(Int2 size) {
        UseBakedContent();
        Platform::Open(
            {TemporaryFolder() / "data", TemporaryFolder() / "cloud", [](const std::string&) { return true; }});
        window = Window::Open({.size = size});
        id = FocusGame();
        Korvane::RegisterAllTypes();
        Korvane::StartGame("showcase");
    }

    /// Runs frames, pumping the window's events, until `condition` holds.
    bool Soon(const std::function<bool()>& condition) {
        return Eventually([&] {
            window->PumpEvents();
            RunFrames();
            return condition();
        });
    }

    template <class T>
    static T& On(std::string_view object) {
        return Ref<Object>(Scenes::FindObject(object, Search::WithInactive))->Require<T>();
    }

    /// A point of a control, as a fraction of its rectangle, in screen pixels from the bottom left.
    static Int2 ScreenPointOf(std::string_view control, Vec2 fraction = Vec2(0.5f)) {
        const auto& rectangle = On<Ui::Rectangle>(control);
        const Rect local = rectangle.LocalRect();
        return Int2(rectangle.LocalToScreen(local.min + local.size * fraction));
    }
    /// The same point in the window's pixels, which count from the top left.
    static Int2 WindowPointOf(std::string_view control, Vec2 fraction = Vec2(0.5f)) {
        const Int2 point = ScreenPointOf(control, fraction);
        return {point.x, Screen::Size().y - 1 - point.y};
    }

    void RunFramesWithEvents() {
        for (int frame = 0; frame < 3; ++frame) {
            window->PumpEvents();
            RunFrames();
        }
    }

    void Click(Int2 point) { Xdotool(fmt::format("mousemove --sync {} {} click 1", point.x, point.y)); }

    static bool FlamesBurn() { return On<ParticleSystem>("Flames").IsActiveAndEnabled(); }

    std::shared_ptr<Window> window;
    std::string id;
};

TEST_F(ShowcaseWindow, DrawsAtTheWindowsSizeAndAnswersTheMouseAndKeysAfterAResize) {
    Open({640, 360});
    ASSERT_TRUE(Soon([] { return Screen::Size() == Int2(640, 360); }));
    ASSERT_TRUE(FlamesBurn());

    Xdotool(fmt::format("windowsize --sync {} 1024 700", id));
    ASSERT_TRUE(Soon([] { return Screen::Size() == Int2(1024, 700); }));
    RunFrames(2);
    const Image shot = Graphics::Screenshot();
    ASSERT_EQ(Int2(shot.width, shot.height), Int2(1024, 700));
    const Int2 onLight = ScreenPointOf("LightBtn", {0.5f, 0.2f});
    EXPECT_EQ(shot.At(onLight.x, onLight.y), accent) << "the panel follows the new size";
    EXPECT_GT(shot.At(512, shot.height - 4).b, 150) << "the sky stands above";

    Click(WindowPointOf("DouseBtn"));
    EXPECT_TRUE(Soon([] { return !FlamesBurn(); }));
    Xdotool("key --delay 100 Left Return");
    EXPECT_TRUE(Soon(FlamesBurn));

    // A press at the slider's left end, then a drag to its right end: the fuel gauge follows the finger.
    const Int2 from = WindowPointOf("Slider", {0.1f, 0.5f});
    const Int2 to = WindowPointOf("Slider", {0.95f, 0.5f});
    Xdotool(fmt::format("mousemove --sync {} {} mousedown 1", from.x, from.y));
    EXPECT_TRUE(Soon([] { return On<Ui::Image>("Level").FillAmount() < 0.2f; }));
    Xdotool(fmt::format("mousemove --sync {} {} sleep 0.2 mousemove --sync {} {}", (from.x + to.x) / 2, from.y, to.x,
                        to.y));
    EXPECT_TRUE(Soon([] { return On<Ui::Image>("Level").FillAmount() > 0.9f; }));
    Xdotool("mouseup 1");

    // The last stop lies below the end of the list until a drag scrolls it into view.
    const Int2 grab = WindowPointOf("Watchpoint");
    const Int2 drop = WindowPointOf("LightBtn");
    Xdotool(fmt::format("mousemove --sync {} {} mousedown 1", grab.x, grab.y));
    for (int step = 1; step <= 6; ++step) {
        RunFramesWithEvents();
        Xdotool(fmt::format("mousemove --sync {} {}", grab.x, grab.y + (drop.y - grab.y) * step / 6));
    }
    RunFramesWithEvents();
    Xdotool("mouseup 1");
    RunSeconds(1.0);
    Click(WindowPointOf("Finish"));
    EXPECT_TRUE(Soon([] { return On<Ui::Text>("Destination").GetText() == "Finish"; }));
}

}  // namespace
}  // namespace Testing
