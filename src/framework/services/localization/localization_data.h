// The table of all texts in all languages, as it is stored.
#pragma once

#include "engine/serial/codecs.h"

namespace Vek {

struct LocalizationData {
    /// Where the game's own table lies.
    static constexpr std::string_view resourcePath = "Localization/Localization";

    struct Locale {
        static void Describe(Engine::Type<Locale>& type) {
            type.Field("id", &Locale::id).Field("value", &Locale::value);
        }

        std::string id;  ///< A language's code.
        std::string value;
    };

    struct Entry {
        static void Describe(Engine::Type<Entry>& type) {
            type.Field("id", &Entry::id).Field("locales", &Entry::locales);
        }

        std::string id;
        std::vector<Locale> locales;
    };

    static void Describe(Engine::Type<LocalizationData>& type) {
        type.Field("localization", &LocalizationData::localization);
    }

    std::vector<Entry> localization;
};

}  // namespace Vek
