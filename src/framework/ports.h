// The framework's calls to later folders. They are defined in src/app/ports/.
#pragma once

#include <optional>
#include <string_view>

#include "framework/services/input/input_binding.h"

namespace Vek::Ports {

/// The binding of that game name in the active hotkey set; nothing in a scene without a hotkey manager.
std::optional<Services::InputBinding> FindHotkeyBinding(std::string_view gameName);

}  // namespace Vek::Ports
