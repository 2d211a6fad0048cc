// The showcase scene in a real window: drawn at the window's size, resized, and worked with the mouse and the keys.
#include "engine/render/effects/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "game_window.h"

namespace Testing {
namespace {

using namespace Engine;

constexpr Color32 accent{0xf5, 0xa8, 0x26, 0xff};

class ShowcaseWindow : public GameWindow {
protected:
    void Open(Int2 size) { GameWindow::Open(size, "showcase"); }

    static bool FlamesBurn() { return On<ParticleSystem>("Flames").IsActiveAndEnabled(); }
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
