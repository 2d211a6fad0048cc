#include "framework/services/localization/iso.h"

#include <algorithm>

namespace Vek::Tools::Iso {
namespace {

using Engine::DeviceLanguage;

/// In the order of `DeviceLanguage`. Tables rely on "by", "iw", "in" and "sh", which are not the standard's codes.
constexpr std::string_view codes[] = {
    "af", "ar", "eu", "by", "bg", "ca", "zh", "cs", "da", "nl", "en",    "et",    "fo", "fi", "fr",
    "de", "el", "iw", "",   "is", "in", "it", "ja", "ko", "lv", "lt",    "no",    "pl", "pt", "ro",
    "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh-si", "zh-tr", "",
};
static_assert(std::size(codes) == static_cast<size_t>(DeviceLanguage::Unknown) + 1);

}  // namespace

std::optional<std::string_view> GetIso(DeviceLanguage language) {
    const std::string_view code = codes[static_cast<size_t>(language)];
    return code.empty() ? std::nullopt : std::optional(code);
}

DeviceLanguage GetSystemLanguage(std::string_view code) {
    const auto found = std::ranges::find(codes, code);
    return code.empty() || found == std::end(codes) ? DeviceLanguage::Unknown
                                                    : static_cast<DeviceLanguage>(found - codes);
}

}  // namespace Vek::Tools::Iso
