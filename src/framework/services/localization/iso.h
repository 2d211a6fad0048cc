// The codes by which the localisation table names languages.
#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/system_info.h"

namespace Vek::Tools::Iso {

/// Nothing for Hungarian and Unknown.
std::optional<std::string_view> GetIso(Engine::DeviceLanguage language);
/// Unknown for any text that is not exactly a code.
Engine::DeviceLanguage GetSystemLanguage(std::string_view code);

}  // namespace Vek::Tools::Iso
