#include "tutorial/script/formatted_localization.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "tutorial/script/input_in_use.h"

namespace Korvane::Tutorial {

using Vek::Services::Localize;

void FormattedLocalization::Describe(Engine::Type<FormattedLocalization>& type) {
    type.Field("localizationId", &FormattedLocalization::localizationId)
        .Field("formatArgs", &FormattedLocalization::formatArgs);
}

std::string FormattedLocalization::LocalizedString() const {
    // A lesson speaks of the controls that the player has: the texts may hold a version for the pad or the keys.
    const InputInUse input = CurrentInput();
    const auto& texts = Vek::Services::ServicesManager::Instance()->Localization();
    const auto exists = [&](std::string_view id) { return texts.IsExist(id); };
    std::string text = Localize(TextIdFor(localizationId, input, exists));
    if (formatArgs.empty()) {
        return text;
    }
    std::vector<std::string> arguments;
    arguments.reserve(formatArgs.size());
    for (const std::string& id : formatArgs) {
        arguments.push_back(Localize(TextIdFor(id, input, exists)));
    }
    return Engine::FormatList(text, arguments);
}

}  // namespace Korvane::Tutorial
