/*
 * Works out which input the player uses from the name of the connected joystick, then picks the
 * text id written for it. Touch is the fallback throughout.
 */
#include "tutorial/script/input_in_use.h"

#include "engine/input/input.h"
#include "framework/services/services_manager.h"

namespace Korvane::Tutorial {

InputInUse InputOfJoystick(std::string_view joystickName) {
    // A pad is known by its prefix alone, while the keyboard's name must match exactly.
    if (joystickName.starts_with(Engine::Input::padNamePrefix)) {
        return InputInUse::Pad;
    }
    return joystickName == Engine::Input::keyboardName ? InputInUse::Keyboard : InputInUse::Touch;
}

InputInUse CurrentInput() {
    const auto& services = Vek::Services::ServicesManager::Instance();
    if (!services) {
        return InputInUse::Touch;
    }
    const Vek::Services::IInputService& input = services->Input();
    return input.IsConnected() ? InputOfJoystick(input.Name()) : InputInUse::Touch;
}

std::string TextIdFor(std::string_view id, InputInUse input, const std::function<bool(std::string_view)>& exists) {
    // Touch has no suffix, so `exists` is not asked and the plain id is returned.
    const std::string_view suffix = input == InputInUse::Pad ? "_pad" : input == InputInUse::Keyboard ? "_keys" : "";
    if (!suffix.empty() && !id.empty()) {
        std::string own = std::string(id) + std::string(suffix);
        if (exists(own)) {
            return own;
        }
    }
    return std::string(id);
}

}  // namespace Korvane::Tutorial
