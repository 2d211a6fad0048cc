/*
 * Drives a real SDL window with made-up events and virtual pads, then checks what Input, Screen
 * and Application report. Send pushes an event and runs a frame, and RunFrame pumps the events
 * first so that this same frame sees them. Virtual pads change state through SDL directly, so
 * those tests call RunFrame themselves.
 */
#include "engine/platform/window/window.h"

#include <SDL.h>

#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "support/engine_test.h"

using namespace Engine;
using testing::ElementsAre;

/// A window of SDL's own that needs no display.
class WindowTest : public Testing::EngineTest {
protected:
    WindowTest() {
        // SDL picks its driver when video starts, so this has to precede Window::Open.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Without this hint SDL ignores pad input while no window has the keyboard focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        window = Window::Open({.size = {640, 360}});
    }

    void RunFrame() {
        window->PumpEvents();
        RunFrames();
    }

    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        RunFrame();
    }

    void SendKey(SDL_Scancode key, bool isRepeat = false) {
        // Only the scancode is filled in, and the key code stays zero.
        Send({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .repeat = isRepeat, .keysym = {key}}});
    }

    void SendToWindow(SDL_WindowEventID what) { Send({.window = {.type = SDL_WINDOWEVENT, .event = Uint8(what)}}); }

    static SDL_Joystick* PlugInPad() {
        // Attaching returns a device index, which opening turns into the handle that the virtual
        // axis and button calls need.
        return SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                          SDL_CONTROLLER_BUTTON_MAX, 0));
    }

    std::shared_ptr<Window> window;
};

TEST_F(WindowTest, EveryKeyThatHasANameArrives) {
    // Keys are numbered from 0 up to the first pad control, which ends the loop. Each name has to
    // mean the same key to SDL and to Input.
    for (int control = 0; !Controls::IsOnPad(control); ++control) {
        const std::string name(Controls::Name(control));
        SendKey(SDL_GetScancodeFromName(name.c_str()));
        EXPECT_TRUE(Input::GetKeyDown(name)) << name;
    }
}

TEST_F(WindowTest, PointersCountFromTheBottomLeft) {
    EXPECT_EQ(Screen::Size(), Int2(640, 360));
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 10, .y = 0}});
    Send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 4, .x = 0.5f, .y = 0.75f}});
    ASSERT_EQ(Input::Touches().size(), 2u);
    // The mouse counts as a touch at the centre of its pixel, so y 0 in a window 360 high becomes
    // 359.5. Finger positions are fractions from the top: 0.75 down leaves a quarter of 360, which
    // is 90.
    EXPECT_EQ(Input::Touches()[0].position, Vec2(10.5f, 359.5f));
    EXPECT_EQ(Input::Touches()[1].position, Vec2(320, 90));
}

TEST_F(WindowTest, LosingFocusLetsGoOfKeysAndMinimisingPauses) {
    SendKey(SDL_SCANCODE_W);
    SendToWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    // A repeat from a key held since before the focus was lost must not press it again.
    SendKey(SDL_SCANCODE_W, true);
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_FALSE(Application::IsFocused() || Application::IsPaused());

    SendToWindow(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(Application::IsPaused());
    SendToWindow(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(Application::IsPaused());
    Send({.type = SDL_QUIT});
    EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(WindowTest, PadsActAsOneAndLetGoWhenUnplugged) {
    // Pads already attached to the machine come first, so the second virtual pad has index
    // padsBefore + 1.
    const int padsBefore = SDL_NumJoysticks();
    SDL_Joystick* first = PlugInPad();
    SDL_Joystick* second = PlugInPad();
    RunFrame();
    EXPECT_THAT(Input::JoystickNames(), ElementsAre(testing::StartsWith("Gamepad: ")));

    // 4000 of 32767 is about 0.12, which must read as zero. SDL's vertical axis points down, so
    // its minimum is fully up.
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_RIGHTX, 4000);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    RunFrame();
    EXPECT_EQ(Input::GetAxis("pad right stick right"), 0.0f);
    EXPECT_EQ(Input::GetAxis("pad left stick up"), 1.0f);

    // The second pad still holds the button, so the combined pad does too.
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    RunFrame();
    EXPECT_TRUE(Input::GetKey("pad a"));

    // Unplugging the second pad removes the last hold on both the button and the stick, though
    // neither was released.
    SDL_JoystickDetachVirtual(padsBefore + 1);
    RunFrame();
    EXPECT_FALSE(Input::GetKey("pad a") || Input::GetKey("pad left stick up"));
}
