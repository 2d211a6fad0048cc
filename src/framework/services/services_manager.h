// The registry through which the whole game reaches the services: `ServicesManager::Instance()->Save()`.
#pragma once

#include "framework/services/account/account_service.h"
#include "framework/services/account/cuid_service.h"
#include "framework/services/analytics/analytics_service.h"
#include "framework/services/feature_service.h"
#include "framework/services/input/input_service.h"
#include "framework/services/localization/localization_service.h"
#include "framework/services/localization/text_id.h"
#include "framework/services/notifications/local_notification_service.h"
#include "framework/services/save/save_service.h"
#include "framework/services/version_service.h"
#include "framework/singletons/singletons.h"

namespace Korvane::Services {
class QualityService;
}

namespace Vek::Services {

class MutableSaveService;

/// It is made before the first scene and lives for the whole run. On its first frame it loads the device store and
/// starts the sign-in.
class ServicesManager final : public Singletons::AutoSingletonBehaviour<ServicesManager> {
public:
    ServicesManager();
    ~ServicesManager() override;

    // The two start-up hooks; either creates the registry.
    static void InstantiateSingleton();
    static void InitLocalNotification();

    IFeatureService& Feature() const { return *feature; }
    /// The device store: settings, flags, counters.
    ISaveService& Save() const { return *save; }
    /// The player's progress, cached on the device and copied to the cloud. The main menu loads it.
    ICloudSaveService& CloudSave() const { return *cloudSave; }
    ILanguageService& Language() const { return *language; }
    ILocalizationService& Localization() const { return *localization; }
    IAccountService& Account() const { return *account; }
    IAnalyticsService& Analytics() const { return *analytics; }
    IInputService& Input() const { return *input; }
    /// In the order of registration.
    std::span<const std::shared_ptr<IService>> Services() const { return services; }
    ILocalNotificationService& LocalNotification() const { return *localNotification; }
    Korvane::Services::QualityService& Quality() const { return *quality; }
    /// The file of the level that is being played. Its subscribers stay when the file changes.
    ISaveService& FileSave() const;
    Vek::Services::VersionService& VersionService() const { return *versionService; }
    ICUIDService& CUIDService() const { return *cuidService; }

    /// Points `FileSave` at that file in the data folder, not yet loaded; with an empty name, at a store in memory.
    void SetFileSaveName(std::string_view name);

    /// True while the player stays signed out, by choice or after a failed sign-in.
    bool IsForcedLogOut() const { return isForcedLogOut; }
    void SetForcedLogOut(bool forced);

    /// Call it just before initialising `Analytics`.
    void InitDevToDevPush();

    void OnFirstFrame() override;

private:
    void OnInit() override;
    void OnRelease() override {}

    void AddService(const std::shared_ptr<IService>& service);
    void OverridePreCreate();
    void SetDefaultServices();
    void OverridePreInit();
    void OverridePostInit();

    void OnDeviceStoreLoaded(ISaveKeys& keys);
    void OnAccountInitialized(ServiceStatus status);
    void OnAnalyticsStatusChanged(ServiceStatus status);
    void OnCUIDStatusChanged(ServiceStatus status);
    /// For a new pad, and for each new scene.
    void OnConnected();
    void OnDisconnected() { UpdatePadProperty(); }
    void UpdatePadProperty();
    void PointUiNavigationAtPad();
    void UpdateFallbackFont();

    std::shared_ptr<IFeatureService> feature;
    std::shared_ptr<ISaveService> save;
    std::shared_ptr<ICloudSaveService> cloudSave;
    std::shared_ptr<ILanguageService> language;
    std::shared_ptr<ILocalizationService> localization;
    std::shared_ptr<IAccountService> account;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IInputService> input;
    std::vector<std::shared_ptr<IService>> services;
    std::shared_ptr<ILocalNotificationService> localNotification;
    std::shared_ptr<Korvane::Services::QualityService> quality;
    std::shared_ptr<MutableSaveService> fileSave;
    std::shared_ptr<Vek::Services::VersionService> versionService;
    std::shared_ptr<ICUIDService> cuidService;
    std::shared_ptr<IAccountService> realAccount;  ///< Kept aside while the player stays signed out.
    bool isForcedLogOut = false;
};

/// The text of that id in the current language.
inline std::string Localize(std::string_view id) {
    return ServicesManager::Instance()->Localization().Get(id);
}

}  // namespace Vek::Services
