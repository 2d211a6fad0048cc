// The player's account, whose saved game holds the progress.
#pragma once

#include <string>

#include "framework/services/service.h"

namespace Vek::Services {

enum class AccountStatus : std::uint8_t { SignOut, SigningIn, SignIn, SigningOut };

class IAccountService : public IService {
public:
    virtual void SignIn() = 0;
    virtual void SignOut() = 0;
    virtual Services::AccountStatus AccountStatus() const = 0;
    virtual Engine::Event<Services::AccountStatus>& OnAccountStatusChanged() = 0;
    /// The player's identifier; empty when there is none.
    virtual std::string Id() const = 0;
};

}  // namespace Vek::Services
