/*
 * Picks the set of bindings that fits the connected pad and hands its entries to the input
 * service. `OnInit` chooses at once if a pad is already there, and then follows the service's
 * events. `GetBinding` answers only from the active set, so it finds nothing while no pad is
 * connected or no set fits.
 */
#include "interface/hotkeys/hotkey_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "framework/services/services_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Vek::Services::IInputService;
using Vek::Services::ServicesManager;

namespace {

bool Contains(std::string_view whole, std::string_view part) {
    return whole.find(part) != std::string_view::npos;
}

}  // namespace

void HotkeyManager::HotkeyBinding::Describe(Type<HotkeyBinding>& type) {
    type.Field("binding", &HotkeyBinding::binding)
        .Field("icon", &HotkeyBinding::icon)
        .AfterRead(&HotkeyBinding::RequireKnownInput);
}

void HotkeyManager::HotkeyBinding::RequireKnownInput() {
    // An empty internal name passes, so an entry may be left unbound; an unknown one stops the
    // read with an error.
    if (!binding.InternalName().empty() && !Input::IsKnown(binding.InternalName())) {
        throw DataError("\"{}\" is bound to \"{}\", but there is no such input", binding.GameName(),
                        binding.InternalName());
    }
}

void HotkeyManager::InputHotkeyBindings::Describe(Type<InputHotkeyBindings>& type) {
    type.Field("supportedInputs", &InputHotkeyBindings::supportedInputs)
        .Field("unsupportedInputs", &InputHotkeyBindings::unsupportedInputs)
        .Field("supportedPlatforms", &InputHotkeyBindings::supportedPlatforms)
        .Field("bindings", &InputHotkeyBindings::bindings);
}

bool HotkeyManager::InputHotkeyBindings::IsSupported(std::string_view deviceName) const {
    if (!supportedPlatforms.empty() && std::ranges::count(supportedPlatforms, SystemInfo::Current().system) == 0) {
        return false;
    }
    // The two tests run in opposite directions. The unsupported entry "Pad Two" rejects a device
    // named "Pad", while the supported entry "Pad" admits a device named "Pad Two". A rejection
    // wins over an admission. A device with an empty name is rejected by any unsupported entry,
    // since every string contains the empty one.
    const auto rejects = [&](const std::string& entry) { return Contains(entry, deviceName); };
    const auto admits = [&](const std::string& entry) { return Contains(deviceName, entry); };
    return std::ranges::none_of(unsupportedInputs, rejects) &&
           (supportedInputs.empty() || std::ranges::any_of(supportedInputs, admits));
}

void HotkeyManager::Describe(Type<HotkeyManager>& type) {
    type.Field("supportedBindings", &HotkeyManager::supportedBindings);
}

const HotkeyManager::HotkeyBinding* HotkeyManager::GetBinding(std::string_view name) const {
    if (activeBindings) {
        // The first entry wins if two share a name. The pointer leads into the active set, so
        // don't keep it over a change of pad.
        for (const HotkeyBinding& entry : activeBindings->Bindings()) {
            if (entry.Binding().GameName() == name) {
                return &entry;
            }
        }
    }
    return nullptr;
}

void HotkeyManager::OnInit() {
    IInputService& input = ServicesManager::Instance()->Input();
    if (input.IsConnected()) {
        OnConnected();
    }
    // Hotkeys subscribe on their first frame, so the set is chosen before they look for their icons.
    input.OnConnected().Add(this, &HotkeyManager::OnConnected);
    input.OnDisconnected().Add(this, &HotkeyManager::OnDisconnected);
}

void HotkeyManager::OnRelease() {
    if (const auto& services = ServicesManager::Instance()) {
        services->Input().OnConnected().RemoveOwnedBy(this);
        services->Input().OnDisconnected().RemoveOwnedBy(this);
    }
}

void HotkeyManager::OnConnected() {
    IInputService& input = ServicesManager::Instance()->Input();
    // Null entries are passed over. A set that admits all devices hides the ones listed after it.
    const auto fitting =
        std::ranges::find_if(supportedBindings, [&](const auto& set) { return set && set->IsSupported(input.Name()); });
    activeBindings = fitting == supportedBindings.end() ? nullptr : *fitting;
    if (activeBindings) {
        for (const HotkeyBinding& entry : activeBindings->Bindings()) {
            input.AddBinding(entry.Binding());
        }
    }
}

}  // namespace Korvane::Gui
