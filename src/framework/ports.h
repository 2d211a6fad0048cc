// The framework's calls to later folders. They are defined in src/app/ports/.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/math/math.h"
#include "framework/services/input/input_binding.h"

namespace Vek::Ports {

/// The binding of that game name in the active hotkey set; nothing in a scene without a hotkey manager.
std::optional<Services::InputBinding> FindHotkeyBinding(std::string_view gameName);

// The scene's menu manager.

struct MessageButton {
    std::string text;
    Engine::Handler<> handler;
};

void ShowMessageOk(const std::string& message, const Engine::Handler<>& okHandler, const std::string& caption);
void ShowMessage(const std::string& message, const MessageButton& first, const MessageButton& second,
                 const std::string& caption);
void ShowMenu(std::string_view menuName);
void CloseMenu(std::string_view menuName);
/// Raised with the name of each menu that closes; null while there is no menu manager.
Engine::Event<const std::string&>* OnMenuClosed();

/// Whether the player has accepted the privacy policy.
bool IsPrivacyPolicyShowed();

/// The terrain's water surface over a point (x, z), or its ground where it is dry. The lowest float without a terrain.
float WaterHeight(Engine::Vec2 point);

}  // namespace Vek::Ports
