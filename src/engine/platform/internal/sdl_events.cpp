/*
 * Drains SDL's queue and sorts the events: window events steer pause and focus, keys, mouse and
 * touches go to `InputFeed`, and what is left goes to the pads. `Pump` stores the window's sizes
 * before it handles anything, since positions are converted with them. SDL counts from the top
 * left, while the positions fed are pixels from the bottom left.
 */
#include "engine/platform/internal/sdl_events.h"

#include "engine/input/controls.h"
#include "engine/input/feed.h"
#include "engine/scene/loop.h"

namespace Engine {
namespace {

void HandleKey(const SDL_KeyboardEvent& event) {
    std::string name = SDL_GetScancodeName(event.keysym.scancode);
    // SDL capitalises names such as "Space", and the lookup is made in lower case.
    std::ranges::transform(name, name.begin(), SDL_tolower);
    if (!event.repeat && Controls::Find(name)) {
        InputFeed::SetKey(name, event.state == SDL_PRESSED);
    }
}

void HandleMouseButton(const SDL_MouseButtonEvent& event) {
    // In the order of SDL's numbers: left is 1, middle 2 and right 3. The range check keeps extra
    // buttons from reading past the end.
    constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
    if (event.button >= SDL_BUTTON_LEFT && event.button <= SDL_BUTTON_RIGHT) {
        InputFeed::SetMouseButton(buttons[event.button - SDL_BUTTON_LEFT], event.state == SDL_PRESSED);
    }
}

}  // namespace

void SdlEvents::Pump(Int2 sizeInPoints, Int2 sizeInPixels) {
    // At least 1, because `MoveMouse` divides by it and a window can have no area.
    points = glm::max(sizeInPoints, Int2(1));
    pixels = sizeInPixels;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        Handle(event);
    }
}

void SdlEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Application::Quit();
        case SDL_WINDOWEVENT:
            return HandleWindow(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        case SDL_MOUSEMOTION:
            return MoveMouse(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes first, so the click lands where the event says even if no motion
            // came before it.
            MoveMouse(event.button.x, event.button.y);
            return HandleMouseButton(event.button);
        case SDL_MOUSEWHEEL:
            return InputFeed::TurnWheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event.tfinger);
        default:
            return pads.Handle(event);
    }
}

void SdlEvents::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return Application::SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return Application::SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetPaused(false);  // Not every desktop announces the way back from being minimised.
            return Application::SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            InputFeed::ReleaseAll();  // The releases will go to another window.
            // Without this, the next pad event would feed the old held values again.
            pads.ForgetHeld();
            return Application::SetFocused(false);
        case SDL_WINDOWEVENT_LEAVE:
            return InputFeed::MouseLeft();
    }
}

void SdlEvents::HandleFinger(const SDL_TouchFingerEvent& event) const {
    // SDL gives an unknown device -1 and a touchscreen 0, so only touchpads lie above.
    if (SDL_GetTouchDeviceType(event.touchId) > SDL_TOUCH_DEVICE_DIRECT) {  // A touchpad moves the mouse.
        return;
    }
    // Clears the sign bit, so the id fed is not negative.
    const std::int64_t finger = event.fingerId & std::numeric_limits<std::int64_t>::max();
    // Touches come as fractions of the window: (0.25, 0.25) in 800 by 600 pixels becomes (200,
    // 450).
    const Vec2 position = Vec2(event.x, 1.0f - event.y) * pixels;
    if (event.type == SDL_FINGERDOWN) {
        InputFeed::TouchDown(finger, position);
    } else {
        InputFeed::TouchMove(finger, position);
    }
    // A lift was fed as a move just above, so the touch ends where the finger left.
    if (event.type == SDL_FINGERUP) {
        InputFeed::TouchUp(finger);
    }
}

void SdlEvents::MoveMouse(int x, int y) const {
    // Half a unit aims at the middle of a point. In a window 600 points and 1200 pixels high, y =
    // 0 lies 599.5 points above the bottom, which is pixel 1199.
    const Vec2 fromTopLeft = Vec2(x, y) + 0.5f;
    InputFeed::MoveMouse(Vec2(fromTopLeft.x, points.y - fromTopLeft.y) * (pixels / points));
}

}  // namespace Engine
