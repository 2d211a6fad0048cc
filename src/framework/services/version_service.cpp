/*
 * Compares the version kept in the save keys with that of the running build, and stores the new
 * one when they differ. Initialize only subscribes to the save service; the load event fills both
 * versions in and completes the start-up.
 */
#include "framework/services/version_service.h"

#include "engine/platform/build_settings.h"
#include "framework/services/services_manager.h"
#include "framework/tools/parse_number.h"

namespace Vek::Services {
namespace {

constexpr std::string_view versionKey = "Verion";  // Spelled as existing devices have it.

}  // namespace

VersionService::Version VersionService::Version::Parse(std::string_view text) {
    Version version;
    for (int* piece : {&version.major, &version.minor, &version.micro, &version.build}) {
        // "1.2.3" gives 1, 2, 3 and 0: without a dot the whole rest is one piece, and nothing
        // remains for those after it.
        const size_t dot = text.find('.');
        *piece = Tools::ParseNumber<int>(text.substr(0, dot)).value_or(0);
        text = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    }
    return version;
}

void VersionService::Initialize() {
    ReportStatus(ServiceStatus::Initialization);
    ServicesManager::Instance()->Save().OnAfterLoad().Add(this, &VersionService::OnAfterLoad);
}

void VersionService::OnAfterLoad(ISaveKeys& keys) {
    prev = Version::Parse(keys.GetString(versionKey));
    current = Version::Parse(Engine::BuildSettings::version);
    if (prev != current) {
        keys.SetString(versionKey, std::string(Engine::BuildSettings::version));
    }
    ReportStatus(ServiceStatus::Initialized);
}

}  // namespace Vek::Services
