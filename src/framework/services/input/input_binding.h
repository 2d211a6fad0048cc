// Ties an input that the game names to an axis, button or key of the platform.
#pragma once

#include <string>

#include "engine/serial/codecs.h"

namespace Vek::Services {

class InputBinding {
public:
    enum class InputType { Button = 0, PositiveAxis = 1, NegativeAxis = -1, PositiveRawAxis = 2, NegativeRawAxis = -2 };

    static void Describe(Engine::Type<InputBinding>& description) {
        description.Field("gameName", &InputBinding::gameName)
            .Field("internalName", &InputBinding::internalName)
            .Field("type", &InputBinding::type);
    }

    InputBinding() = default;
    InputBinding(std::string gameName, std::string internalName, InputType type)
        : gameName(std::move(gameName)), internalName(std::move(internalName)), type(type) {}

    const std::string& GameName() const { return gameName; }
    /// The platform's name; empty when unbound.
    const std::string& InternalName() const { return internalName; }
    InputType Type() const { return type; }

private:
    std::string gameName;
    std::string internalName;
    InputType type = InputType::Button;
};

}  // namespace Vek::Services
