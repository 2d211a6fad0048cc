// All input of one run. What the devices report is queued, and each frame takes from the queue as much as it can show.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>

#include "engine/core/ref.h"
#include "engine/input/internal/control_state.h"
#include "engine/input/internal/touch_state.h"

namespace Engine {

struct InputState : Referent {
    /// Returns false if it, and so all that follows it, has to wait for the next frame.
    using Change = std::function<bool(InputState&)>;

    struct Mouse {
        bool IsDown(MouseButton button) const { return buttons[static_cast<size_t>(button)]; }
        bool WasDown(MouseButton button) const { return previousButtons[static_cast<size_t>(button)]; }

        Vec2 position;
        std::array<bool, 3> buttons{};
        std::array<bool, 3> previousButtons{};
        float scroll = 0.0f;
        bool isPresent = false;
    };

    InputState();
    void BeginFrame();

    std::deque<Change> changes;
    ControlState controls;
    TouchState touches;
    WheelPinch wheelPinch;
    Mouse mouse;
    std::vector<std::string> pads;
    bool isKeyboardOffered = true;
    std::optional<std::vector<std::string>> overriddenNames;
};

}  // namespace Engine
