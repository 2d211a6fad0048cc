// The real account, its stand-ins, and the proxy that switches between them.
#pragma once

#include <memory>

#include "framework/services/account/account_service.h"

namespace Vek::Services {

/// Once in a run, for whichever of the account and the cloud store asks first.
void ActivateGooglePlayGames();

/// An account that keeps its own status, starting signed out.
class AccountBase : public Service<IAccountService> {
public:
    Services::AccountStatus AccountStatus() const final { return accountStatus; }
    Engine::Event<Services::AccountStatus>& OnAccountStatusChanged() final { return onAccountStatusChanged; }
    std::string Id() const override { return ""; }

protected:
    bool MaySignIn() const;
    void Report(Services::AccountStatus status);

private:
    Services::AccountStatus accountStatus = Services::AccountStatus::SignOut;
    Engine::Event<Services::AccountStatus> onAccountStatusChanged;
};

class GooglePlayGamesAccountService final : public AccountBase {
public:
    void Initialize() override;
    void SignIn() override;
    /// Reports `SignOut` even if it was signed out already.
    void SignOut() override;
    std::string Id() const override;
};

/// Stands in while the player stays signed out.
class SignedOutAccountService final : public AccountBase {
public:
    void SignIn() override {}
    void SignOut() override {}
};

/// For a build without accounts: it signs in at once, as nobody.
class EmptyAccountService final : public AccountBase {
public:
    void SignIn() override;
    void SignOut() override;
};

/// Passes everything to a target that can be replaced while its own subscribers stay.
class MutableAccountService final : public Service<IAccountService> {
public:
    explicit MutableAccountService(std::shared_ptr<IAccountService> target) { SetAccount(std::move(target)); }

    const std::shared_ptr<IAccountService>& Account() const { return account; }
    /// None is ignored. Subscribers hear of the new target's status if it differs from the old one's.
    void SetAccount(std::shared_ptr<IAccountService> target);

    void Initialize() override;
    void SignIn() override { Target()->SignIn(); }
    void SignOut() override { Target()->SignOut(); }
    Services::AccountStatus AccountStatus() const override { return Target()->AccountStatus(); }
    Engine::Event<Services::AccountStatus>& OnAccountStatusChanged() override { return onAccountStatusChanged; }
    std::string Id() const override { return account ? account->Id() : ""; }

private:
    /// A copy, since a subscriber may replace the target in the middle of its call.
    std::shared_ptr<IAccountService> Target() const;
    void Relay() { onAccountStatusChanged.Raise(AccountStatus()); }

    std::shared_ptr<IAccountService> account;
    Engine::Event<Services::AccountStatus> onAccountStatusChanged;
};

}  // namespace Vek::Services
