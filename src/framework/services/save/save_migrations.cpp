/*
 * Deletes keys that are no longer used, from the device store and from the cloud progress. Each
 * migration is a free function that waits for one event and takes itself off it once that has
 * arrived. Whether anything is deleted depends on the previous and current versions, which are
 * read when the function runs, not when it is armed.
 */
#include "framework/services/save/save_migrations.h"

#include "framework/services/services_manager.h"

namespace Vek::Services {
namespace {

/// The scenes whose camera choice was once kept among the progress.
constexpr std::string_view scenesWithOldCameraKeys[] = {
    "level_coast",  "level_dlc3_01", "level_dlc3_02", "level_dlc4_01", "level_flood",   "level_hill",
    "level_plains", "level_ridge",   "level_river",   "level_valley",  "level_volcano", "chlg_crash",
    "chlg_dlc3_01", "chlg_dlc3_02",  "chlg_hill",     "chlg_parking",  "chlg_river",    "chlg_road",
    "chlg_sands",   "chlg_swamp",    "chlg_village",  "chlg_vulkan",
};

bool IsUpdatingAcross(const VersionService::Version& version) {
    const VersionService& versions = ServicesManager::Instance()->VersionService();
    return versions.Prev() < version && versions.Current() >= version;
}

void RemoveUnusedKeys(ServiceStatus status) {
    if (status != ServiceStatus::Initialized) {
        return;
    }
    ServicesManager& services = *ServicesManager::Instance();
    services.VersionService().OnStatusChanged().Remove(&RemoveUnusedKeys);
    if (IsUpdatingAcross({1, 4, 3, 0})) {
        services.Save().DeleteKey("QualityLevel");
        services.Save().DeleteKey("QualityLevel_");
    }
}

void RemoveCloudUnusedKeys(ISaveKeys& progress) {
    ServicesManager::Instance()->CloudSave().OnAfterLoad().Remove(&RemoveCloudUnusedKeys);
    if (IsUpdatingAcross({1, 3, 0, 0})) {
        for (const std::string_view scene : scenesWithOldCameraKeys) {
            progress.DeleteKey(fmt::format("main_camera_{}", scene));
            progress.DeleteKey(fmt::format("main_camera_scale_{}", scene));
        }
    }
}

}  // namespace

void ArmSaveMigrations(ServicesManager& services) {
    // The status event does not catch up late subscribers, so a service that is already
    // initialised is handled directly.
    if (services.VersionService().Status() == ServiceStatus::Initialized) {
        RemoveUnusedKeys(ServiceStatus::Initialized);
    } else {
        services.VersionService().OnStatusChanged().Add(&RemoveUnusedKeys);
    }
    services.CloudSave().OnAfterLoad().Add(&RemoveCloudUnusedKeys);
}

}  // namespace Vek::Services
