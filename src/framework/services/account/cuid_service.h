// The customer user id, under which the attribution service knows the player.
#pragma once

#include <optional>
#include <string>

#include "framework/services/service.h"

namespace Vek::Services {

class ICUIDService : public IService {
public:
    virtual std::optional<std::string> Get() const = 0;
    virtual void Request() = 0;
    /// `Initialized` while the id is known.
    virtual ServiceStatus RequestStatus() const = 0;
    virtual Engine::Event<ServiceStatus>& OnRequestStatusChanged() = 0;
};

}  // namespace Vek::Services
