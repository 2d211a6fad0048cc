#include "engine/platform/system_info.h"

#include "engine/core/per_run.h"

namespace Engine {

SystemInfo& SystemInfo::Current() {
    return PerRun<SystemInfo>();
}

DeviceLanguage LanguageOfLocale(std::string_view locale) {
    using enum DeviceLanguage;
    // clang-format off
    constexpr std::pair<std::string_view, DeviceLanguage> languages[] = {
        {"zh_CN", ChineseSimplified}, {"zh_SG", ChineseSimplified},
        {"zh_TW", ChineseTraditional}, {"zh_HK", ChineseTraditional}, {"zh", Chinese},
        {"af", Afrikaans}, {"ar", Arabic}, {"eu", Basque}, {"be", Belarusian}, {"bg", Bulgarian}, {"ca", Catalan},
        {"cs", Czech}, {"da", Danish}, {"nl", Dutch}, {"en", English}, {"et", Estonian}, {"fo", Faroese},
        {"fi", Finnish}, {"fr", French}, {"de", German}, {"el", Greek}, {"he", Hebrew}, {"hu", Hungarian},
        {"is", Icelandic}, {"id", Indonesian}, {"it", Italian}, {"ja", Japanese}, {"ko", Korean}, {"lv", Latvian},
        {"lt", Lithuanian}, {"no", Norwegian}, {"nb", Norwegian}, {"nn", Norwegian}, {"pl", Polish},
        {"pt", Portuguese}, {"ro", Romanian}, {"ru", Russian}, {"sr", SerboCroatian}, {"hr", SerboCroatian},
        {"bs", SerboCroatian}, {"sk", Slovak}, {"sl", Slovenian}, {"es", Spanish}, {"sv", Swedish}, {"th", Thai},
        {"tr", Turkish}, {"uk", Ukrainian}, {"vi", Vietnamese}, {"C", English}, {"POSIX", English},
    };
    // clang-format on
    const std::string_view withCountry = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view alone = withCountry.substr(0, withCountry.find('_'));
    for (const auto& [code, language] : languages) {
        if (code == withCountry || code == alone) {
            return language;
        }
    }
    return Unknown;
}

}  // namespace Engine
