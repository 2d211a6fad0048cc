#include "framework/ports.h"

namespace Vek::Ports {

std::optional<Services::InputBinding> FindHotkeyBinding(std::string_view) {
    return std::nullopt;
}

}  // namespace Vek::Ports
