/*
 * Answers what the game asks about input in this frame, out of the one `InputState` that `PerRun`
 * yields. A name is first resolved by `SourceOf`, and the source found is then measured against
 * the values of this frame and of the last one. Going down or up is thus a difference between two
 * frames and not a stored event. Mouse buttons follow the same pattern with arrays of their own.
 */
#include "engine/input/input.h"

#include "engine/core/error.h"
#include "engine/core/per_run.h"
#include "engine/input/internal/input_state.h"

namespace Engine::Input {
namespace {

ControlState& Keys() {
    return PerRun<InputState>().controls;
}

const InputState::Mouse& Mouse() {
    return PerRun<InputState>().mouse;
}

// Turns the null of `Find` into an error, so that callers can use the result unchecked. The
// reference stays valid while the input table loads, since inserting into a `std::map` moves no
// entries.
const ControlState::Source& SourceOf(std::string_view name) {
    const ControlState::Source* source = Keys().Find(name);
    if (!source) {
        throw Error("there is no input \"{}\"", name);
    }
    return *source;
}

}  // namespace

std::span<const Touch> Touches() {
    return PerRun<InputState>().touches.All();
}

bool IsMousePresent() {
    return Mouse().isPresent;
}

Vec2 MousePosition() {
    return Mouse().position;
}

bool GetMouseButton(MouseButton button) {
    return Mouse().IsDown(button);
}

bool GetMouseButtonDown(MouseButton button) {
    return Mouse().IsDown(button) && !Mouse().WasDown(button);
}

bool GetMouseButtonUp(MouseButton button) {
    return !Mouse().IsDown(button) && Mouse().WasDown(button);
}

float MouseScroll() {
    return Mouse().scroll;
}

bool GetKey(std::string_view name) {
    return Keys().IsHeld(SourceOf(name));
}

bool GetKeyDown(std::string_view name) {
    const ControlState::Source& source = SourceOf(name);
    return Keys().IsHeld(source) && !Keys().WasHeld(source);
}

bool GetKeyUp(std::string_view name) {
    const ControlState::Source& source = SourceOf(name);
    return !Keys().IsHeld(source) && Keys().WasHeld(source);
}

float GetAxis(std::string_view name) {
    return Keys().EasedAxis(SourceOf(name));
}

float GetAxisRaw(std::string_view name) {
    return Keys().RawAxis(SourceOf(name));
}

bool IsKnown(std::string_view name) {
    return Keys().Find(name) != nullptr;
}

bool AnyKeyDown() {
    constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    // Mouse buttons are kept apart from the controls, so they need a test of their own. Sticks and
    // triggers do not count, as `AnyWentDown` passes over analog controls.
    return Keys().AnyWentDown() || std::ranges::any_of(buttons, GetMouseButtonDown);
}

void ResetInputAxes() {
    Keys().ForgetEdges();
}

std::vector<std::string> JoystickNames() {
    const InputState& state = PerRun<InputState>();
    // An override that holds an empty list still wins: the optional is tested, not its content.
    if (state.overriddenNames) {
        return *state.overriddenNames;
    }
    if (!state.pads.empty()) {
        return {std::string(padNamePrefix) + state.pads.front()};
    }
    return state.isKeyboardOffered ? std::vector{std::string(keyboardName)} : std::vector<std::string>();
}

}  // namespace Engine::Input
