/*
 * Starts each frame's input: the present state becomes the previous one, then queued changes are
 * applied and the eased axes follow.
 */
#include "engine/input/internal/input_state.h"

#include "engine/core/time.h"
#include "engine/scene/loop.h"

namespace Engine {

InputState::InputState() {
    Loop::At(Phase::Input).Add(this, &InputState::BeginFrame);
}

void InputState::BeginFrame() {
    controls.BeginFrame();
    touches.BeginFrame(Time::UnscaledDelta());
    mouse.previousButtons = mouse.buttons;
    mouse.scroll = 0.0f;

    // A change that returns false stays at the front and is tried again in the next frame, which
    // keeps the order.
    while (!changes.empty() && changes.front()(*this)) {
        changes.pop_front();
    }
    wheelPinch.Advance(touches, mouse.position);
    controls.Ease(Time::UnscaledDelta());
}

}  // namespace Engine
