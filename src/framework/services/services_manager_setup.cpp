// Which services the game has, and the order in which they are built and initialised.

#include "engine/platform/build_settings.h"
#include "engine/platform/services/analytics.h"
#include "engine/scene/scenes.h"
#include "framework/services/account/accounts.h"
#include "framework/services/account/cuid_services.h"
#include "framework/services/analytics/apps_flyer_analytics_service.h"
#include "framework/services/analytics/composite_analytics_service.h"
#include "framework/services/analytics/local_analytics_services.h"
#include "framework/services/analytics/profile_analytics_services.h"
#include "framework/services/input/input_services.h"
#include "framework/services/localization/default_localization_service.h"
#include "framework/services/save/cloud_save_with_cache_service.h"
#include "framework/services/save/cloudless_stores.h"
#include "framework/services/save/google_play_games_cloud_save_service.h"
#include "framework/services/save/local_stores.h"
#include "framework/services/save/save_migrations.h"
#include "framework/services/services_manager.h"
#include "framework/shell/quality/quality_service.h"

namespace Vek::Services {
namespace {

using namespace Engine;
using std::make_shared;

constexpr int padSlot = 0;
constexpr float padScanSeconds = 5.0f;
/// The fingerprint reader of some phones calls itself a joystick.
constexpr const char* falsePadName = "uinput-fpc";

/// Says whether `service` has this role, and gives it the slot if that is still empty.
template <class Role>
bool OfferRole(const std::shared_ptr<IService>& service, std::shared_ptr<Role>& slot) {
    const std::shared_ptr<Role> inRole = std::dynamic_pointer_cast<Role>(service);
    // A match counts even when the slot is taken, so the first service of a role keeps it and
    // later ones are still recognised.
    if (!slot) {
        slot = inRole;
    }
    return inRole != nullptr;
}

template <class... Roles>
bool OfferFirstRole(const std::shared_ptr<IService>& service, std::shared_ptr<Roles>&... slots) {
    // The fold stops at the first match. A `CloudSaveWithCacheService` matches `cloudSave` and so
    // is never offered to `save`, even if another cloud store already holds the slot.
    return (OfferRole(service, slots) || ...);
}

std::shared_ptr<IService> LocalizationOver(std::unique_ptr<Tools::IAssetReceiver<Tools::TextAsset>> table) {
    return make_shared<DefaultLocalizationService>(make_shared<DefaultLocalizationReceiver>(std::move(table)));
}

// Builds one service that passes calls to three backends. The channel given with each sets its
// share: two are added with `All`, AppsFlyer with `LogSpecificEvent`.
std::shared_ptr<IService> OutsideAnalytics() {
    using enum CompositeAnalyticsService::Channel;
    auto composite = make_shared<CompositeAnalyticsService>();
    composite->Add(make_shared<DevToDevAnalyticsService>(BuildSettings::devToDevAppId, BuildSettings::devToDevSecret),
                   All);
    composite->Add(make_shared<AmplitudeAnalyticsService>(BuildSettings::amplitudeKey, true), All);
    composite->Add(make_shared<AppsFlyerAnalyticsService>(BuildSettings::appsFlyerKey, "", std::nullopt),
                   LogSpecificEvent);
    return composite;
}

}  // namespace

// The order matters: the game's own services come first, defaults fill the roles left empty, and
// only then can handlers be attached and the list be initialised in order of registration. An
// `Initialize` must not lead to `AddService`, since growing the vector could invalidate the
// iterators of this loop.
void ServicesManager::OnInit() {
    OverridePreCreate();
    SetDefaultServices();
    OverridePreInit();
    for (const std::shared_ptr<IService>& service : services) {
        service->Initialize();
    }
    OverridePostInit();
}

void ServicesManager::AddService(const std::shared_ptr<IService>& service) {
    if (service) {
        // A cloud store is a store too, so its role is offered first.
        OfferFirstRole(service, feature, cloudSave, save, language, localization, account, analytics, input);
        // Listed even when it fills no role, so that it is still initialised.
        services.push_back(service);
    }
}

void ServicesManager::OverridePreCreate() {
    AddService(make_shared<DefaultFeatureService>(
        std::vector<std::string>{"ButtonInput", "TouchInput", "MobileInput", "Achievements", "ManualExit", "Android"}));
    AddService(LocalizationOver(std::make_unique<LocalizationAssetSingletonReceiver>()));
    AddService(make_shared<DevicePrefsSaveService>());
    AddService(make_shared<MutableAccountService>(make_shared<GooglePlayGamesAccountService>()));
    // Reads the `save` slot at this point, so the device store has to be registered before it.
    AddService(make_shared<CloudSaveWithCacheService>(
        make_shared<GooglePlayGamesCloudSaveService>(std::string(BuildSettings::productName)), save, "CloudData"));
    UsageAnalytics::SetEnabled(false);

    AddService(make_shared<PlatformInputPadService>(padSlot, padScanSeconds, /*useGetKey=*/true,
                                                    std::vector<std::string>{falsePadName}));
    // Attached before `Connect`, so a pad found during that call is reported.
    input->OnConnected().Add(this, &ServicesManager::OnConnected);
    input->OnDisconnected().Add(this, &ServicesManager::OnDisconnected);
    input->Connect();
    Scenes::OnLoaded().Add(this, &ServicesManager::OnConnected);

    // `AddService` offers no slot for the quality, id and version services, so their members are
    // set directly and the call only lists them.
    quality = make_shared<Korvane::Services::QualityService>();
    AddService(quality);
    cuidService = make_shared<AccountCUIDService>();
    AddService(cuidService);
    AddService(versionService);
    // Comes after the registrations because it reaches for the cloud store and the version
    // service. The latter is initialised only later, by the loop in `OnInit`.
    ArmSaveMigrations(*this);
}

// Fills the roles that are still empty, so the accessors that dereference these slots have a
// target. Each check looks at the slot, so a service registered earlier is kept.
void ServicesManager::SetDefaultServices() {
    if (!feature) {
        AddService(make_shared<DefaultFeatureService>());
    }
    if (!save) {
        AddService(make_shared<EmptySaveService>());
    }
    if (!cloudSave) {
        AddService(make_shared<EmptyCloudSaveService>());
    }
    if (!language) {
        AddService(make_shared<DefaultLanguageService>());
    }
    if (!localization) {
        AddService(LocalizationOver(std::make_unique<Tools::ResourceAssetReceiver<Tools::TextAsset>>(
            std::string(LocalizationData::resourcePath))));
    }
    if (!account) {
        AddService(make_shared<EmptyAccountService>());
    }
    // These two stay outside the list, and so are never initialised.
    if (!analytics) {
        analytics = make_shared<EmptyAnalyticsService>();
    }
    if (!input) {
        input = make_shared<EmptyInputService>();
    }
}

void ServicesManager::OverridePreInit() {
    // Needs the slot that `SetDefaultServices` guarantees, and runs before initialisation so that
    // a change raised there is heard.
    localization->OnChanged().Add(this, &ServicesManager::UpdateFallbackFont);
}

void ServicesManager::OverridePostInit() {
    // `OfferRole` does not replace a filled slot, so the empty service has to leave it before the
    // real one is added.
    if (dynamic_cast<EmptyAnalyticsService*>(analytics.get())) {
        std::erase(services, analytics);
        analytics = nullptr;
    }
    // The initialisation pass is over: it is left to the main menu, once the player has signed in.
    AddService(OutsideAnalytics());
    analytics->OnStatusChanged().Add(this, &ServicesManager::OnAnalyticsStatusChanged);
    // Attached before `Request`, so an answer given during that call arrives. The handler
    // dereferences `analytics`, which must therefore be filled by now.
    cuidService->OnRequestStatusChanged().Add(this, &ServicesManager::OnCUIDStatusChanged);
    cuidService->Request();
}

}  // namespace Vek::Services
