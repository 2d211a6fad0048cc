// Inputs by the names that the game gives them, and the gamepad that is attached.
#pragma once

#include "framework/services/input/input_binding.h"
#include "framework/services/service.h"

namespace Vek::Services {

/// A name that was never bound reads as 0 or false, and may already be listened to.
class IInputService : public IService {
public:
    using Listener = Engine::Handler<>;  ///< `{this, &Hud::OnHorn}`

    /// The attached pad's name; empty when there is none.
    virtual std::string Name() const = 0;
    /// Keeps the listeners of that game name.
    virtual void AddBinding(const InputBinding& binding) = 0;
    /// Drops its listeners too.
    virtual void RemoveBinding(std::string_view name) = 0;

    virtual bool IsConnected() const = 0;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual Engine::Event<>& OnConnected() = 0;
    virtual Engine::Event<>& OnDisconnected() = 0;

    virtual float GetAxis(std::string_view name) = 0;
    virtual bool GetButton(std::string_view name) = 0;
    virtual bool GetButtonDown(std::string_view name) = 0;
    virtual bool GetButtonUp(std::string_view name) = 0;

    virtual void OnButtonDownAddListener(std::string_view name, const Listener& listener) = 0;
    virtual void OnButtonDownRemoveListener(std::string_view name, const Listener& listener) = 0;
    virtual void OnButtonUpAddListener(std::string_view name, const Listener& listener) = 0;
    virtual void OnButtonUpRemoveListener(std::string_view name, const Listener& listener) = 0;

    /// Zeroes the platform's axes and swallows each input's next listener calls.
    virtual void ResetInputAxes() = 0;
};

}  // namespace Vek::Services
