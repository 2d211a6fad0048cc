/*
 * Answers the framework's ports from objects kept per run: a test fills in FakeHotkeys and
 * FakeScene beforehand, or reads from them afterwards what was asked for. Showing a box or a menu
 * only records it, and closing a menu raises the event that OnMenuClosed hands out.
 */
#include "framework/fake_ports.h"

#include "engine/core/per_run.h"

std::optional<Vek::Services::InputBinding> Vek::Ports::FindHotkeyBinding(std::string_view gameName) {
    const auto& hotkeys = Engine::PerRun<Testing::FakeHotkeys>();
    // When several bindings share a name, the first one wins.
    const auto found = std::ranges::find(hotkeys, gameName, &Services::InputBinding::GameName);
    return found == hotkeys.end() ? std::nullopt : std::optional(*found);
}

namespace Vek::Ports {

using namespace Engine;
using Testing::FakeScene;

void ShowMessageOk(const std::string& message, const Handler<>& okHandler, const std::string& caption) {
    // Replaces the box shown before, so a test sees the latest one.
    PerRun<FakeScene>().box = {message, caption, {{"OK", okHandler}}};
}

void ShowMessage(const std::string& message, const MessageButton& first, const MessageButton& second,
                 const std::string& caption) {
    PerRun<FakeScene>().box = {message, caption, {first, second}};
}

void ShowMenu(std::string_view menuName) {
    PerRun<FakeScene>().shownMenus.emplace_back(menuName);
}

void CloseMenu(std::string_view menuName) {
    PerRun<FakeScene>().onMenuClosed.Raise(std::string(menuName));
}

Event<const std::string&>* OnMenuClosed() {
    return &PerRun<FakeScene>().onMenuClosed;
}

bool IsPrivacyPolicyShowed() {
    return PerRun<FakeScene>().isPolicyAccepted;
}

float WaterHeight(Vec2) {
    return PerRun<FakeScene>().waterHeight;
}

}  // namespace Vek::Ports
