/*
 * Obtains the customer user id either from the signed-in platform player, by polling, or from the
 * advertising identifier, by way of the saved progress. Both store the id before reporting
 * Initialized, so a subscriber can read it with Get() straight away.
 */
#include "framework/services/account/cuid_services.h"

#include "engine/platform/services/analytics.h"
#include "engine/platform/services/game_services.h"
#include "framework/services/services_manager.h"
#include "framework/tools/invoke_tools.h"

namespace Vek::Services {
namespace {

using namespace Engine;

constexpr float pollSeconds = 2.0f;  ///< Of game time.
constexpr std::string_view cuidKey = "AdCuid";

ICloudSaveService& Progress() {
    return ServicesManager::Instance()->CloudSave();
}

}  // namespace

void CUIDServiceBase::ReportRequest(ServiceStatus status) {
    requestStatus = status;
    onRequestStatusChanged.Raise(status);
}

// The routine runs on the services manager and uses this object, so it must not outlive it.
AccountCUIDService::~AccountCUIDService() {
    if (polling) {
        polling->Stop();
    }
}

void AccountCUIDService::Request() {
    if (RequestStatus() == ServiceStatus::NotInitialized) {
        ReportRequest(ServiceStatus::Initialization);
    }
    if (!polling) {
        polling.emplace();  // The first check runs inside the next line, and its subscribers may request again.
        polling = ServicesManager::Instance()->StartRoutine(Poll());
    }
}

Routine AccountCUIDService::Poll() {
    while (true) {
        CheckLocalUser();
        co_await GameSeconds(pollSeconds);
    }
}

void AccountCUIDService::CheckLocalUser() {
    const bool isSignedIn = GameServices::IsAuthenticated();
    // Catches a switch from one player to another between two checks, when the signed-in flag is
    // the same both times.
    const bool isAnotherPlayer = cuid && !cuid->empty() && *cuid != GameServices::UserId();
    // Only changes are reported. If nobody is signed in at the first check, the request stays in
    // Initialization until someone is.
    if (isSignedIn != authenticated || isAnotherPlayer) {
        authenticated = isSignedIn;
        cuid = isSignedIn ? std::optional(GameServices::UserId()) : std::nullopt;
        ReportRequest(isSignedIn ? ServiceStatus::Initialized : ServiceStatus::NotInitialized);
    }
}

void AdvertisingCUIDService::Request() {
    if (RequestStatus() == ServiceStatus::Initialized) {
        // Repeats the report for a caller that subscribed after the id became known. A request
        // still under way is left alone.
        ReportRequest(ServiceStatus::Initialized);
    } else if (RequestStatus() == ServiceStatus::NotInitialized) {
        ReportRequest(ServiceStatus::Initialization);
        if (Progress().IsLoaded()) {
            OnProgressLoaded();
        } else {
            // A failed load leaves the subscription in place, so a repeated request removes it
            // first and the handler isn't added twice.
            Progress().OnAfterLoad().Remove(this, &AdvertisingCUIDService::OnProgressLoaded);
            Progress().OnAfterLoad().Add(this, &AdvertisingCUIDService::OnProgressLoaded);
        }
    }
}

// Runs after each load until one succeeds. Staying subscribed after a failure lets a later load
// still deliver the id.
void AdvertisingCUIDService::OnProgressLoaded() {
    if (!Progress().IsLoaded()) {
        ReportRequest(ServiceStatus::NotInitialized);
        return;
    }
    Progress().OnAfterLoad().Remove(this, &AdvertisingCUIDService::OnProgressLoaded);
    // A stored id takes precedence over the device's own, which is asked for only when the
    // progress holds none.
    if (const std::string stored = Progress().GetString(cuidKey); !stored.empty()) {
        cuid = stored;
        ReportRequest(ServiceStatus::Initialized);
    } else if (!RequestAdvertisingId({this, &AdvertisingCUIDService::OnAdvertisingId})) {
        ReportRequest(ServiceStatus::NotInitialized);
    }
}

void AdvertisingCUIDService::OnAdvertisingId(const std::string& id, bool, const std::string&) {
    if (id.empty()) {
        ReportRequest(ServiceStatus::NotInitialized);
        return;
    }
    cuid = id;
    ReportRequest(ServiceStatus::Initialized);
    // Kept with the progress, so that later requests find it there and needn't ask the device
    // again.
    Progress().SetString(cuidKey, id);
    Tools::InvokeTools::Invoke(
        *ServicesManager::Instance(), [] { Progress().Save(); }, smallestFloat);
}

}  // namespace Vek::Services
