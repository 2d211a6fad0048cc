/*
 * Runs the service registry once it is set up: the sign-in at start, the forced log-out, the
 * level's file store and the analytics properties. The first frame loads the device store, whose
 * handler restores the log-out flag and, if it is not set, waits for the account service and signs
 * in. A reported sign-out sets the flag, which is stored and swaps the account behind the proxy.
 * Handlers that are needed once remove themselves when their work is done.
 */
#include "framework/services/services_manager.h"

#include "engine/platform/build_settings.h"
#include "engine/platform/platform.h"
#include "framework/services/account/accounts.h"
#include "framework/services/analytics/apps_flyer_analytics_service.h"
#include "framework/services/analytics/composite_analytics_service.h"
#include "framework/services/analytics/profile_analytics_services.h"
#include "framework/services/notifications/notification_services.h"
#include "framework/services/save/local_stores.h"
#include "framework/tools/invoke_tools.h"

namespace Vek::Services {
namespace {

using namespace Engine;

constexpr std::string_view forcedLogOutKey = "isForcedLogOut";

// Null when analytics is neither this service nor a composite, so the caller has to test the
// result.
AppsFlyerAnalyticsService* FindAppsFlyer(IAnalyticsService& analytics) {
    if (const auto* composite = dynamic_cast<CompositeAnalyticsService*>(&analytics)) {
        return composite->GetService<AppsFlyerAnalyticsService>();
    }
    return dynamic_cast<AppsFlyerAnalyticsService*>(&analytics);
}

}  // namespace

// The file proxy starts over a store in memory, so `FileSave` has a target before any file is
// named.
ServicesManager::ServicesManager()
    : localNotification(std::make_shared<EmptyLocalNotificationService>()),
      fileSave(std::make_shared<MutableSaveService>(std::make_shared<EmptySaveService>())),
      versionService(std::make_shared<Vek::Services::VersionService>()) {}

ServicesManager::~ServicesManager() = default;

void ServicesManager::InstantiateSingleton() {
    InstantiateAutoSingleton();
}

void ServicesManager::InitLocalNotification() {
    InstantiateAutoSingleton();
    Instance()->localNotification = std::make_shared<AndroidLocalNotificationService>();
    // This service is not in the list that `OnInit` initialises, so it is initialised here.
    Instance()->localNotification->Initialize();
}

ISaveService& ServicesManager::FileSave() const {
    return *fileSave;
}

void ServicesManager::SetFileSaveName(std::string_view name) {
    if (name.empty()) {
        fileSave->SetSaveService(std::make_shared<EmptySaveService>());
    } else {
        fileSave->SetSaveService(std::make_shared<FileSaveService>(Files::Inside(Platform::DataFolder(), name), utf8));
    }
}

void ServicesManager::OnFirstFrame() {
    save->Load();
    // A load that has already finished still reaches the handler, because this event's `Add`
    // catches up.
    save->OnAfterLoad().Add(this, &ServicesManager::OnDeviceStoreLoaded);
}

void ServicesManager::OnDeviceStoreLoaded(ISaveKeys& keys) {
    SetForcedLogOut(keys.GetBool(forcedLogOutKey));
    if (!isForcedLogOut) {
        if (account->Status() == ServiceStatus::Initialized) {
            OnAccountInitialized(ServiceStatus::Initialized);
        } else {
            account->OnStatusChanged().Add(this, &ServicesManager::OnAccountInitialized);
        }
    }
    save->OnAfterLoad().Remove(this, &ServicesManager::OnDeviceStoreLoaded);
}

void ServicesManager::OnAccountInitialized(ServiceStatus status) {
    if (status != ServiceStatus::Initialized) {
        return;
    }
    // Added before `SignIn`, so a sign-out reported during that call is not missed.
    account->OnAccountStatusChanged().Add(this, [this](AccountStatus reported) {
        if (reported == AccountStatus::SignOut) {
            SetForcedLogOut(true);
        }
    });
    if (account->AccountStatus() != AccountStatus::SignIn) {
        account->SignIn();
    }
    account->OnStatusChanged().Remove(this, &ServicesManager::OnAccountInitialized);
}

void ServicesManager::SetForcedLogOut(bool forced) {
    // The early return also protects `realAccount`: a second `true` would otherwise overwrite it
    // with the signed-out service. At start, a missing key reads as false and ends here.
    if (std::exchange(isForcedLogOut, forced) == forced) {
        return;
    }
    save->SetBool(forcedLogOutKey, forced);
    if (auto* proxy = dynamic_cast<MutableAccountService*>(account.get()); proxy && forced) {
        realAccount = proxy->Account();
        proxy->SetAccount(std::make_shared<SignedOutAccountService>());
    } else if (proxy) {
        // Going back to false hands the kept account to the proxy and empties `realAccount`.
        proxy->SetAccount(std::exchange(realAccount, nullptr));
    }
}

void ServicesManager::InitDevToDevPush() {
    DevToDevAnalyticsService::SetUpPush(BuildSettings::devToDevPushSender);
}

void ServicesManager::OnAnalyticsStatusChanged(ServiceStatus status) {
    if (status == ServiceStatus::Initialized) {
        UpdatePadProperty();
        analytics->OnStatusChanged().Remove(this, &ServicesManager::OnAnalyticsStatusChanged);
    }
}

// With a status other than `Initialized`, or a missing or empty id, `nullopt` is passed instead of
// an id.
void ServicesManager::OnCUIDStatusChanged(ServiceStatus status) {
    if (AppsFlyerAnalyticsService* appsFlyer = FindAppsFlyer(*analytics)) {
        const std::optional<std::string> id = cuidService->Get();
        const bool isKnown = status == ServiceStatus::Initialized && id && !id->empty();
        appsFlyer->SetCustomerUserId(isKnown ? id : std::nullopt);
    }
}

void ServicesManager::OnConnected() {
    UpdatePadProperty();
    // By the next frame the hotkey manager has chosen the bindings for this pad.
    Tools::InvokeTools::Invoke(
        *this, [this] { PointUiNavigationAtPad(); }, smallestFloat);
}

void ServicesManager::UpdatePadProperty() {
    // A pad can connect while the registry is being built, when `analytics` is still null;
    // `OnAnalyticsStatusChanged` sends the properties later.
    if (analytics) {
        analytics->SetProperty("Gamepad enabled", input && input->IsConnected());
        analytics->SetProperty("Gamepad name", input ? input->Name() : "");
    }
}

}  // namespace Vek::Services
