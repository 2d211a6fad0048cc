// A text of the tutorial as scene data: a text id, and the ids of the texts that fill its {0}, {1} and so on.
#pragma once

#include <string>
#include <vector>

#include "engine/serial/type.h"

namespace Korvane::Tutorial {

struct FormattedLocalization {
    static void Describe(Engine::Type<FormattedLocalization>& type);

    /// The localised text, formatted with the localised arguments when there are any; each in its version for the
    /// player's input where the texts have one (see input_in_use.h). A missing id reads as itself.
    std::string LocalizedString() const;

    std::string localizationId;
    std::vector<std::string> formatArgs;
};

}  // namespace Korvane::Tutorial
