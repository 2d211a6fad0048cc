// One input that the game names: what it is bound to, and who listens to it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/services/input/input_service.h"

namespace Vek::Services {

class PlatformInputState {
public:
    using Listeners = std::vector<IInputService::Listener>;

    /// Reads one kind of the platform's inputs.
    class IButtonState {
    public:
        virtual ~IButtonState() = default;
        virtual bool GetButton() const = 0;
        virtual bool GetButtonDown() const = 0;
        virtual bool GetButtonUp() const = 0;
        virtual float GetAxis() const = 0;
        virtual void UpdateState() = 0;
    };

    PlatformInputState();

    const InputBinding& Binding() const { return binding; }
    /// With `useGetKey` a button's internal name is that of a key, and otherwise that of a named button.
    void SetBinding(const InputBinding& value, bool useGetKey);

    Listeners& OnButtonDown() { return onButtonDown; }
    Listeners& OnButtonUp() { return onButtonUp; }

    bool GetButton() const { return buttonState->GetButton(); }
    bool GetButtonDown() const { return buttonState->GetButtonDown(); }
    bool GetButtonUp() const { return buttonState->GetButtonUp(); }
    float GetAxis() const { return buttonState->GetAxis(); }

    /// Swallows the listener calls that remain in this frame's update, or in all of it when it is still to come. A
    /// reset made after the update leaves the next frame's presses alone: they are new ones.
    void ResetInputAxes();
    /// Once in each frame.
    void UpdateState();

private:
    class EmptyState;
    class AxisState;
    class AxisRawState;
    class KeyState;
    class ButtonState;

    bool HasListeners();

    InputBinding binding;
    std::unique_ptr<IButtonState> buttonState;
    Listeners onButtonDown;
    Listeners onButtonUp;
    std::optional<int> resetFrame;  ///< The frame in which the listeners were last reset.
    bool state = false;             ///< Pressed, as the listeners last saw it, or released since.
};

}  // namespace Vek::Services
