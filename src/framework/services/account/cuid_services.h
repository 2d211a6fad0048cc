// The two sources of a customer user id.
#pragma once

#include "engine/scene/routine.h"
#include "framework/services/account/cuid_service.h"
#include "framework/services/save/save_keys.h"

namespace Vek::Services {

class CUIDServiceBase : public Service<ICUIDService> {
public:
    std::optional<std::string> Get() const final { return cuid; }
    ServiceStatus RequestStatus() const final { return requestStatus; }
    Engine::Event<ServiceStatus>& OnRequestStatusChanged() final { return onRequestStatusChanged; }

protected:
    void ReportRequest(ServiceStatus status);

    std::optional<std::string> cuid;

private:
    ServiceStatus requestStatus = ServiceStatus::NotInitialized;
    Engine::Event<ServiceStatus> onRequestStatusChanged;
};

/// The id of the player who is signed in on the platform. From the first request on it is polled for the whole run.
class AccountCUIDService final : public CUIDServiceBase {
public:
    ~AccountCUIDService() override;

    void Request() override;

private:
    Engine::Routine Poll();
    void CheckLocalUser();

    bool authenticated = false;
    std::optional<Engine::RoutineHandle> polling;
};

/// The device's advertising identifier, kept among the progress so that it follows the player.
class AdvertisingCUIDService final : public CUIDServiceBase {
public:
    void Request() override;

private:
    void OnProgressLoaded();
    void OnAdvertisingId(const std::string& id, bool isTrackingAllowed, const std::string& error);
};

}  // namespace Vek::Services
