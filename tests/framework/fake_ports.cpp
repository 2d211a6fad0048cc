#include "framework/fake_ports.h"

#include "engine/core/per_run.h"

std::optional<Vek::Services::InputBinding> Vek::Ports::FindHotkeyBinding(std::string_view gameName) {
    const auto& hotkeys = Engine::PerRun<Testing::FakeHotkeys>();
    const auto found = std::ranges::find(hotkeys, gameName, &Services::InputBinding::GameName);
    return found == hotkeys.end() ? std::nullopt : std::optional(*found);
}
