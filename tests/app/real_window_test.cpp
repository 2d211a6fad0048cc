/*
 * Checks the window against a virtual display, with xdotool as the player's hands. The first test
 * starts the whole game as a separate process and follows it from sign-in to a requested end. The
 * second opens a window inside the test, so it must pump events and run frames itself before any
 * input shows.
 */
#include <csignal>

#include "engine/input/input.h"
#include "engine/platform/window/window.h"
#include "engine/render/register.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/plain_button.h"
#include "engine/ui/register.h"
#include "support/engine_test.h"
#include "support/process.h"

using namespace Engine;
using namespace Testing;

/// The display comes first among the bases so that it outlives the run's window.
class RealWindow : protected VirtualDisplay, public EngineTest {};

TEST_F(RealWindow, WithoutASoundCardTheGameStartsTakesInputAndClosesInGoodOrderOnSigterm) {
    // Sound is offered only through a driver that does not exist, as on a machine without a sound card.
    setenv("ALSOFT_DRIVERS", "absent", 1);
    Process game({BuildFolder() / "bin/korvane", "--data-dir", TemporaryFolder(), "--window", "640x360"});
    // The child took its environment when it started; clearing the variable now keeps it from
    // later processes.
    unsetenv("ALSOFT_DRIVERS");
    // The player signs in a few frames after the start.
    ASSERT_TRUE(Eventually([&] { return exists(TemporaryFolder() / "cloud/player.json") || game.HasEnded(); }));
    // The wait above also stops when the game dies early; this tells the two apart and shows what
    // the game said.
    ASSERT_FALSE(game.HasEnded()) << game.Output();

    const std::string window = FocusGame();
    EXPECT_THAT(Xdotool("getwindowgeometry " + window), testing::HasSubstr("640x360"));
    // The closing sleep gives the game half a second to take the input before the signal arrives.
    Xdotool(fmt::format("windowsize --sync {} 800 600 mousemove 5 5 click 1 click 4 key space sleep 0.5", window));

    game.Signal(SIGTERM);
    // A process killed by the signal itself would not exit normally with 0, so the game must have
    // caught it and closed down.
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_THAT(game.Output(), Not(testing::HasSubstr("error:")));
    EXPECT_THAT(game.Output(), testing::ContainsRegex("warning: there is no sound device; the game runs silently\n"));
    EXPECT_TRUE(exists(TemporaryFolder() / "device-store.json"));
}

TEST_F(RealWindow, KeysTheMouseAndResizingReachTheInterface) {
    UseBakedContent();
    RegisterRenderTypes();
    RegisterUiTypes();
    const auto window = Window::Open({.size = {640, 360}});
    const std::string id = FocusGame();
    const auto soon = [&](const std::function<bool()>& condition) {
        return Eventually([&] {
            window->PumpEvents();
            RunFrames();
            return condition();
        });
    };
    int clicks = 0;
    const Object& canvas = Spawn(R"({"Canvas": {}, "EventSystem": {}, "StandardInputModule": {}, "children": [
        {"Rect": {"anchor": "TopRight", "size": [200, 200]}, "Image": {}, "PlainButton": {}}]})");
    canvas.GetInChildren<Ui::PlainButton>()->onClick.Add([&] { ++clicks; });

    Xdotool(fmt::format("windowsize --sync {} 960 540", id));
    // The click below depends on the new size: x 930 lies outside a window 640 wide, but 30 pixels
    // from the right edge of one 960 wide, on the button in the corner.
    ASSERT_TRUE(soon([] { return Screen::Size() == Int2(960, 540); }));
    Xdotool("mousemove 930 30 click 1");
    EXPECT_TRUE(soon([&] { return clicks == 1; }));
    Xdotool("click 4");
    // A wheel notch arrives as a pinch, hence two touches.
    EXPECT_TRUE(soon([] { return Input::Touches().size() == 2; }));
    Xdotool("keydown d");
    EXPECT_TRUE(soon([] { return Input::GetAxis("Steering") == 1.0f; }));
    Xdotool("keyup d");
    EXPECT_TRUE(soon([] { return Input::GetAxis("Steering") == 0.0f; }));
    // Counted again at the end, because neither the pinch over the button nor the key may count as
    // a click.
    EXPECT_EQ(clicks, 1);
}
