// The back ends of the input service.
#pragma once

#include <map>

#include "engine/scene/routine.h"
#include "framework/services/input/platform_input_state.h"

namespace Vek::Services {

class InputServiceBase : public Service<IInputService> {
public:
    Engine::Event<>& OnConnected() final { return onConnected; }
    Engine::Event<>& OnDisconnected() final { return onDisconnected; }

private:
    Engine::Event<> onConnected;
    Engine::Event<> onDisconnected;
};

/// The named inputs, for a back end whose routine on the registry's object updates them.
class BoundInputService : public InputServiceBase {
public:
    explicit BoundInputService(bool useGetKey) : useGetKey(useGetKey) {}
    ~BoundInputService() override { routine.Stop(); }

    void AddBinding(const InputBinding& binding) final;
    void RemoveBinding(std::string_view name) final;

    float GetAxis(std::string_view name) final { return GetStateByName(name).GetAxis(); }
    bool GetButton(std::string_view name) final { return GetStateByName(name).GetButton(); }
    bool GetButtonDown(std::string_view name) final { return GetStateByName(name).GetButtonDown(); }
    bool GetButtonUp(std::string_view name) final { return GetStateByName(name).GetButtonUp(); }

    void OnButtonDownAddListener(std::string_view name, const Listener& listener) final;
    void OnButtonDownRemoveListener(std::string_view name, const Listener& listener) final;
    void OnButtonUpAddListener(std::string_view name, const Listener& listener) final;
    void OnButtonUpRemoveListener(std::string_view name, const Listener& listener) final;
    void ResetInputAxes() final;

protected:
    void UpdateStates();

    Engine::RoutineHandle routine;

private:
    PlatformInputState& GetStateByName(std::string_view name);

    std::map<std::string, std::shared_ptr<PlatformInputState>, std::less<>> states;
    std::vector<std::weak_ptr<PlatformInputState>> updateOrder;  ///< The order in which they were first named.
    bool useGetKey;
};

/// Also watches one pad slot. It sees a change only at its scans.
class PlatformInputPadService final : public BoundInputService {
public:
    /// Pads in `ignorePads` take no slot. `padRefreshTime` is the real seconds between scans.
    explicit PlatformInputPadService(int padIndex, float padRefreshTime = 5.0f, bool useGetKey = false,
                                     std::vector<std::string> ignorePads = {});

    std::string Name() const override { return name; }
    bool IsConnected() const override { return !name.empty(); }
    /// Only the first call starts anything, also after `Disconnect`.
    void Connect() override;
    /// Raises nothing.
    void Disconnect() override;

private:
    Engine::Routine Update();
    std::optional<std::string> FindPad() const;
    void ScanPads();

    int padIndex;
    float padRefreshTime;
    std::vector<std::string> ignorePads;
    std::string name;
    bool wasStarted = false;
};

/// Knows nothing of pads: it is connected when it is told so.
class PlatformInputService final : public BoundInputService {
public:
    using BoundInputService::BoundInputService;

    std::string Name() const override { return "Platform"; }
    bool IsConnected() const override { return isConnected; }
    void Connect() override;
    void Disconnect() override;

private:
    Engine::Routine Update();

    bool isConnected = false;
};

/// Nothing is ever pressed.
class EmptyInputService final : public InputServiceBase {
public:
    std::string Name() const override { return "Empty"; }
    void AddBinding(const InputBinding&) override {}
    void RemoveBinding(std::string_view) override {}
    bool IsConnected() const override { return isConnected; }
    void Connect() override;
    void Disconnect() override;
    float GetAxis(std::string_view) override { return 0.0f; }
    bool GetButton(std::string_view) override { return false; }
    bool GetButtonDown(std::string_view) override { return false; }
    bool GetButtonUp(std::string_view) override { return false; }
    void OnButtonDownAddListener(std::string_view, const Listener&) override {}
    void OnButtonDownRemoveListener(std::string_view, const Listener&) override {}
    void OnButtonUpAddListener(std::string_view, const Listener&) override {}
    void OnButtonUpRemoveListener(std::string_view, const Listener&) override {}
    void ResetInputAxes() override {}

private:
    bool isConnected = false;
};

}  // namespace Vek::Services
