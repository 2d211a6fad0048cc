#include "tutorial/script/formatted_localization.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"

namespace Korvane::Tutorial {

using Vek::Services::Localize;

void FormattedLocalization::Describe(Engine::Type<FormattedLocalization>& type) {
    type.Field("localizationId", &FormattedLocalization::localizationId)
        .Field("formatArgs", &FormattedLocalization::formatArgs);
}

std::string FormattedLocalization::LocalizedString() const {
    std::string text = Localize(localizationId);
    if (formatArgs.empty()) {
        return text;
    }
    std::vector<std::string> arguments;
    arguments.reserve(formatArgs.size());
    for (const std::string& id : formatArgs) {
        arguments.push_back(Localize(id));
    }
    return Engine::FormatList(text, arguments);
}

}  // namespace Korvane::Tutorial
