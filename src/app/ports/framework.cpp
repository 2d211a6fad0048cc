#include "framework/ports.h"

namespace Vek::Ports {

std::optional<Services::InputBinding> FindHotkeyBinding(std::string_view) {
    return std::nullopt;
}

void ShowMessageOk(const std::string&, const Engine::Handler<>&, const std::string&) {}

void ShowMessage(const std::string&, const MessageButton&, const MessageButton&, const std::string&) {}

void ShowMenu(std::string_view) {}

Engine::Event<const std::string&>* OnMenuClosed() {
    return nullptr;
}

bool IsPrivacyPolicyShowed() {
    return false;
}

float WaterHeight(Engine::Vec2) {
    return Engine::lowestFloat;
}

}  // namespace Vek::Ports
