// What the build was configured with; this folder's CMakeLists.txt lists the settings.
#pragma once

#include <string_view>

namespace Engine::BuildSettings {

extern const std::string_view productName;
extern const std::string_view identifier;
extern const std::string_view version;

// Empty unless they were set. They must never reach a log or a file.
extern const std::string_view devToDevAppId;
extern const std::string_view devToDevSecret;
extern const std::string_view devToDevPushSender;
extern const std::string_view amplitudeKey;
extern const std::string_view appsFlyerKey;

}  // namespace Engine::BuildSettings
