// Facts about the machine. `Graphics` and `Screen` have those about the graphics device and the display.
#pragma once

#include <string_view>

namespace Engine {

// clang-format off
enum class DeviceLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};
// clang-format on

enum class OperatingSystem { Android, IOS, Linux, MacOS, Windows };

/// The values given here are those of a run without a window, so that tests see the same machine everywhere.
struct SystemInfo {
    /// The one of this run. The window fills it in; a test may write to it.
    static SystemInfo& Current();

    bool IsDesktop() const { return system != OperatingSystem::Android && system != OperatingSystem::IOS; }

    OperatingSystem system = OperatingSystem::Linux;
    DeviceLanguage language = DeviceLanguage::English;
    int memoryMegabytes = 8192;
};

/// The language of a locale such as "pt_BR.UTF-8".
DeviceLanguage LanguageOfLocale(std::string_view locale);

}  // namespace Engine
