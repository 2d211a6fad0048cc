/*
 * Turns reports from devices into small functions that wait, in order, in the input state of the
 * run. Each gets the state when it is applied and returns whether it could do its work. The
 * settings for pads and joystick names skip the queue and are stored at once.
 */
#include "engine/input/feed.h"

#include "engine/core/error.h"
#include "engine/core/per_run.h"
#include "engine/input/internal/input_state.h"

namespace Engine::InputFeed {
namespace {

// Real fingers count from 0 up, so the mouse can share the touches without a clash.
constexpr std::int64_t mouseFinger = -1;

void Queue(InputState::Change change) {
    PerRun<InputState>().changes.push_back(std::move(change));
}

}  // namespace

void SetKey(std::string_view control, bool isDown) {
    SetAnalog(control, isDown ? 1.0f : 0.0f);
}

void SetAnalog(std::string_view control, float value) {
    const std::optional<int> index = Controls::Find(control);
    // Looked up now, so that a wrong name throws to the caller. The queued function keeps the
    // number, as the text behind the view may be gone by then.
    if (!index) {
        throw Error("there is no key or pad control \"{}\"", control);
    }
    Queue([=](InputState& state) { return state.controls.TrySet(*index, Clamp01(value)); });
}

void TouchDown(std::int64_t finger, Vec2 position) {
    Queue([=](InputState& state) {
        state.mouse.isPresent = false;
        return state.touches.TryDown(finger, position);
    });
}

void TouchMove(std::int64_t finger, Vec2 position) {
    Queue([=](InputState& state) { return state.touches.TryMove(finger, position); });
}

void TouchUp(std::int64_t finger) {
    Queue([=](InputState& state) { return state.touches.TryUp(finger); });
}

void MoveMouse(Vec2 position) {
    Queue([=](InputState& state) {
        // The mouse moves only if its finger can, which keeps the two positions together.
        if (!state.touches.TryMove(mouseFinger, position)) {
            return false;
        }
        state.mouse.position = position;
        state.mouse.isPresent = true;
        return true;
    });
}

void SetMouseButton(MouseButton button, bool isDown) {
    Queue([=](InputState& state) {
        InputState::Mouse& mouse = state.mouse;
        // The button has already changed since its previous state. After a press, another press
        // returns true and alters nothing, while a release returns false and leaves the button
        // down.
        if (mouse.IsDown(button) != mouse.WasDown(button)) {
            return isDown == mouse.IsDown(button);
        }
        // The left button also acts as a finger at the mouse's position. If the touches refuse,
        // the button keeps its state too.
        if (button == MouseButton::Left &&
            !(isDown ? state.touches.TryDown(mouseFinger, mouse.position) : state.touches.TryUp(mouseFinger))) {
            return false;
        }
        mouse.buttons[static_cast<size_t>(button)] = isDown;
        return true;
    });
}

void TurnWheel(float notches) {
    Queue([=](InputState& state) {
        state.mouse.scroll += notches;
        state.wheelPinch.Turn(notches);
        return true;
    });
}

void MouseLeft() {
    Queue([](InputState& state) {
        state.mouse.isPresent = false;
        return true;
    });
}

void ReleaseAll() {
    Queue([](InputState& state) {
        state.mouse.buttons = {};
        state.wheelPinch.Cancel();
        // The controls are let go only after the touches were cancelled. The two steps above can
        // be repeated without harm.
        return state.touches.TryCancelAll() && state.controls.TryReleaseAll();
    });
}

void SetPads(std::vector<std::string> names) {
    PerRun<InputState>().pads = std::move(names);
}

void OfferKeyboardAsPad(bool isOffered) {
    PerRun<InputState>().isKeyboardOffered = isOffered;
}

void OverrideJoystickNames(std::vector<std::string> names) {
    PerRun<InputState>().overriddenNames = std::move(names);
}

}  // namespace Engine::InputFeed
