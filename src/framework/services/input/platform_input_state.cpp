/*
 * Picks a reader for one bound input and turns its level into calls to listeners. `SetBinding`
 * chooses the reader by name, type and `useGetKey`, and the getters in the class forward to it.
 * `UpdateState` first moves the reader on by a frame, then compares its button with `state`, the
 * last level the listeners were told, and calls one of the two lists when they differ.
 * `ResetInputAxes` marks the current frame, which stops such calls until the frame count moves on.
 */
#include "framework/services/input/platform_input_state.h"

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace Vek::Services {

namespace Input = Engine::Input;

// Used before the first binding and for empty names, so `buttonState` is never null and the
// getters need no check.
class PlatformInputState::EmptyState final : public IButtonState {
    bool GetButton() const override { return false; }
    bool GetButtonDown() const override { return false; }
    bool GetButtonUp() const override { return false; }
    float GetAxis() const override { return 0.0f; }
    void UpdateState() override {}
};

// Makes a button out of one half of an axis. With direction -1 a reading of -0.8 becomes 0.8 and
// is a press, while a reading of 0.8 becomes -0.8 and is not.
class PlatformInputState::AxisState : public IButtonState {
public:
    AxisState(std::string name, float axisDirection) : name(std::move(name)), axisDirection(axisDirection) {}

private:
    static constexpr float pressThreshold = 0.5f;

    // The one step that the raw variant replaces; sign, threshold and edges stay the same for
    // both.
    virtual float Read(std::string_view axis) const { return Input::GetAxis(axis); }

    bool GetButton() const final { return GetAxis() > pressThreshold; }
    // Edges compare the two stored samples, so they hold from one `UpdateState` to the next, while
    // `GetButton` reads the axis afresh.
    bool GetButtonDown() const final { return state && !statePrevFrame; }
    bool GetButtonUp() const final { return statePrevFrame && !state; }
    float GetAxis() const final { return Read(name) * axisDirection; }
    // Both samples move on by one. A second call in the same frame would lose the edge: at 0.8 the
    // first call gives true after false, the second true after true.
    void UpdateState() final { statePrevFrame = std::exchange(state, GetButton()); }

    std::string name;
    float axisDirection;
    bool state = false;
    bool statePrevFrame = false;
};

class PlatformInputState::AxisRawState final : public AxisState {
    using AxisState::AxisState;

    float Read(std::string_view axis) const override { return Input::GetAxisRaw(axis); }
};

// The engine tracks the edges of keys itself, so there is nothing to store per frame.
class PlatformInputState::KeyState : public IButtonState {
public:
    explicit KeyState(std::string name) : name(std::move(name)) {}

private:
    bool GetButton() const final { return Input::GetKey(name); }
    bool GetButtonDown() const final { return Input::GetKeyDown(name); }
    bool GetButtonUp() const final { return Input::GetKeyUp(name); }
    float GetAxis() const final { return GetButton() ? 1.0f : 0.0f; }
    void UpdateState() final {}

    std::string name;
};

/// The engine looks keys and named buttons up in one set of names.
class PlatformInputState::ButtonState final : public KeyState {
    using KeyState::KeyState;
};

PlatformInputState::PlatformInputState() : buttonState(std::make_unique<EmptyState>()) {}

void PlatformInputState::SetBinding(const InputBinding& value, bool useGetKey) {
    using enum InputBinding::InputType;
    binding = value;
    const std::string& name = binding.InternalName();
    const InputBinding::InputType type = binding.Type();
    // Tested before the type, so a binding without a name reads as released whatever its type. The
    // listeners' `state` outlives the change of reader: if it was pressed and the new input is
    // not, the next update tells them of a release.
    if (name.empty()) {
        buttonState = std::make_unique<EmptyState>();
    } else if (type == PositiveAxis || type == NegativeAxis) {
        buttonState = std::make_unique<AxisState>(name, type == PositiveAxis ? 1.0f : -1.0f);
    } else if (type == PositiveRawAxis || type == NegativeRawAxis) {
        buttonState = std::make_unique<AxisRawState>(name, type == PositiveRawAxis ? 1.0f : -1.0f);
    } else if (useGetKey) {
        // `useGetKey` matters only here, once the axis types are ruled out.
        buttonState = std::make_unique<KeyState>(name);
    } else {
        buttonState = std::make_unique<ButtonState>(name);
    }
}

void PlatformInputState::ResetInputAxes() {
    resetFrame = Engine::Time::FrameCount();
}

void PlatformInputState::UpdateState() {
    // Comes before the early return, because an axis reader needs its sample in frames without
    // listeners too.
    buttonState->UpdateState();
    // Asked again before each call, since a listener may itself reset. With no reset so far the
    // optional is empty and equals no frame.
    const auto isReset = [&] { return resetFrame == Engine::Time::FrameCount(); };
    if (!HasListeners()) {
        // A press that comes while nobody listens is told to those who come later; a release ends it all the same,
        // or the next press would look like the same one going on, and nobody would hear it.
        state = state && GetButton();
        return;
    }
    if (GetButton() != state) {
        // Flips even if a reset swallows the calls, so a swallowed press is not told a frame
        // later, though its release still is.
        state = !state;
        // By index, since a listener may add and remove others.
        const Listeners& listeners = state ? onButtonDown : onButtonUp;
        for (size_t index = 0; index < listeners.size() && !isReset(); ++index) {
            // A copy, because the listener may change the vector that holds it while it runs.
            const IInputService::Listener listener = listeners[index];
            listener();
        }
    }
}

// Drops empty listeners from both lists first, so it moves indices and must not run inside the
// loop above. A listener on either list is enough.
bool PlatformInputState::HasListeners() {
    for (Listeners* listeners : {&onButtonDown, &onButtonUp}) {
        std::erase_if(*listeners, [](const IInputService::Listener& listener) { return !listener; });
    }
    return !onButtonDown.empty() || !onButtonUp.empty();
}

}  // namespace Vek::Services
