/*
 * Keeps the state of each named input and updates it once a frame from a routine that Connect
 * starts. Every access by name goes through GetStateByName, which creates an unbound state on
 * first use. The pad service uses the same routine to scan for its pad and raises events when the
 * pad's name changes, while the platform service raises them straight from Connect and Disconnect.
 * Without a ServicesManager instance no routine starts, and the states are not updated.
 */
#include "framework/services/input/input_services.h"

#include "engine/input/input.h"
#include "framework/services/services_manager.h"

namespace Vek::Services {
namespace {

using namespace Engine;

// Removes one equal entry, so a listener added twice must be removed twice; an unknown one is
// ignored.
void RemoveFirst(PlatformInputState::Listeners& listeners, const IInputService::Listener& listener) {
    if (const auto found = std::find(listeners.begin(), listeners.end(), listener); found != listeners.end()) {
        listeners.erase(found);
    }
}

}  // namespace

void BoundInputService::AddBinding(const InputBinding& binding) {
    GetStateByName(binding.GameName()).SetBinding(binding, useGetKey);
}

// `states` is the lasting owner, so this lets the state go; its expired entry in `updateOrder` is
// swept at the next UpdateStates.
void BoundInputService::RemoveBinding(std::string_view name) {
    states.erase(std::string(name));
}

void BoundInputService::OnButtonDownAddListener(std::string_view name, const Listener& listener) {
    GetStateByName(name).OnButtonDown().push_back(listener);
}

void BoundInputService::OnButtonDownRemoveListener(std::string_view name, const Listener& listener) {
    RemoveFirst(GetStateByName(name).OnButtonDown(), listener);
}

void BoundInputService::OnButtonUpAddListener(std::string_view name, const Listener& listener) {
    GetStateByName(name).OnButtonUp().push_back(listener);
}

void BoundInputService::OnButtonUpRemoveListener(std::string_view name, const Listener& listener) {
    RemoveFirst(GetStateByName(name).OnButtonUp(), listener);
}

void BoundInputService::ResetInputAxes() {
    for (const auto& [name, state] : states) {
        state->ResetInputAxes();
    }
    Input::ResetInputAxes();
}

void BoundInputService::UpdateStates() {
    // Done before the loop, because erasing during it would shift the indexes.
    std::erase_if(updateOrder, [](const auto& state) { return state.expired(); });
    // Listeners may name and remove inputs, their own included.
    for (size_t index = 0; index < updateOrder.size(); ++index) {
        // The locked pointer keeps the state alive even if a listener removes that input. Going by
        // index survives growth of the vector, and an input first named during the pass is still
        // updated in it.
        if (const std::shared_ptr<PlatformInputState> state = updateOrder[index].lock()) {
            state->UpdateState();
        }
    }
}

// The reference holds until RemoveBinding is called for that name. A name that is removed and used
// again gets a fresh state at the end of the update order.
PlatformInputState& BoundInputService::GetStateByName(std::string_view name) {
    if (const auto found = states.find(name); found != states.end()) {
        return *found->second;
    }
    const auto state = std::make_shared<PlatformInputState>();
    state->SetBinding({std::string(name), "", InputBinding::InputType::Button}, useGetKey);
    states.emplace(name, state);
    updateOrder.push_back(state);
    return *state;
}

PlatformInputPadService::PlatformInputPadService(int padIndex, float padRefreshTime, bool useGetKey,
                                                 std::vector<std::string> ignorePads)
    : BoundInputService(useGetKey),
      padIndex(padIndex),
      padRefreshTime(padRefreshTime),
      ignorePads(std::move(ignorePads)) {}

void PlatformInputPadService::Connect() {
    // The flag is set only when a manager exists, so a call that came too early can be repeated.
    if (!wasStarted && ServicesManager::Instance()) {
        wasStarted = true;
        routine = ServicesManager::Instance()->StartRoutine(Update());
    }
}

void PlatformInputPadService::Disconnect() {
    routine.Stop();
    name.clear();
}

Routine PlatformInputPadService::Update() {
    // Starts at the full interval, so the first frame scans at once instead of after, say, 5
    // seconds.
    float secondsSinceScan = padRefreshTime;
    while (true) {
        co_await NextFrame();
        UpdateStates();
        // Unscaled time keeps the scans going while the game's time is slowed or paused.
        secondsSinceScan += Time::UnscaledDelta();
        if (secondsSinceScan >= padRefreshTime) {
            secondsSinceScan = 0.0f;
            ScanPads();
        }
    }
}

std::optional<std::string> PlatformInputPadService::FindPad() const {
    int slot = 0;
    for (std::string& joystick : Input::JoystickNames()) {
        // `slot` advances only for pads that are not ignored. With pads A, B, C, A ignored and
        // index 1, B is slot 0 and C is slot 1, so C is found.
        if (std::ranges::count(ignorePads, joystick) == 0 && slot++ == padIndex) {
            return std::move(joystick);
        }
    }
    return std::nullopt;
}

// Compares names alone, so swapping a pad for one of the same name goes unnoticed.
void PlatformInputPadService::ScanPads() {
    const std::optional<std::string> found = FindPad();
    if (!found) {
        // The name is cleared before the event, so subscribers already see the pad as gone, and
        // repeated scans without a pad raise nothing more.
        if (!std::exchange(name, "").empty()) {
            OnDisconnected().Raise();
        }
    } else if (*found != name) {
        if (IsConnected()) {
            OnDisconnected().Raise();  // A pad that is replaced can still be named by the subscribers.
        }
        name = *found;
        // A slot whose reported name is empty counts as disconnected, so no connect event follows.
        if (IsConnected()) {
            OnConnected().Raise();
        }
    }
}

// Raises the event at each call, even when already connected, but never starts a second routine
// while one is running.
void PlatformInputService::Connect() {
    isConnected = true;
    OnConnected().Raise();
    if (!routine.IsRunning() && ServicesManager::Instance()) {
        routine = ServicesManager::Instance()->StartRoutine(Update());
    }
}

void PlatformInputService::Disconnect() {
    isConnected = false;
    OnDisconnected().Raise();
    // From here on the inputs are no longer updated, until Connect starts a new routine.
    routine.Stop();
}

Routine PlatformInputService::Update() {
    while (true) {
        co_await NextFrame();
        UpdateStates();
    }
}

// Raises the same events as a real back end, but needs no routine as there is nothing to update.
void EmptyInputService::Connect() {
    isConnected = true;
    OnConnected().Raise();
}

void EmptyInputService::Disconnect() {
    isConnected = false;
    OnDisconnected().Raise();
}

}  // namespace Vek::Services
