/*
 * Tracks signing in and out, and lets the account behind a proxy be exchanged at run time. Each
 * account stores a new status before raising its event, so subscribers that ask back see the new
 * value. The proxy subscribes to its current target and raises its own event in turn.
 */
#include "framework/services/account/accounts.h"

#include "engine/core/error.h"
#include "engine/core/per_run.h"
#include "engine/platform/services/game_services.h"

namespace Vek::Services {

namespace GameServices = Engine::GameServices;

void ActivateGooglePlayGames() {
    struct Activation {
        Activation() { GameServices::Activate(/*withSavedGames=*/true); }
    };
    // The constructor does the activating, so later calls in the same run find the object made and
    // do nothing.
    Engine::PerRun<Activation>();
}

// A second request during SigningIn is refused as well, so two authentications don't overlap.
bool AccountBase::MaySignIn() const {
    return Status() == ServiceStatus::Initialized && accountStatus == AccountStatus::SignOut;
}

void AccountBase::Report(Services::AccountStatus status) {
    accountStatus = status;
    onAccountStatusChanged.Raise(status);
}

void GooglePlayGamesAccountService::Initialize() {
    ActivateGooglePlayGames();
    ReportStatus(ServiceStatus::Initialized);
}

void GooglePlayGamesAccountService::SignIn() {
    if (MaySignIn()) {
        // Reported before the call, so that the outcome comes last even if the handler runs at
        // once.
        Report(AccountStatus::SigningIn);
        GameServices::Authenticate(
            {this, [this](bool succeeded) { Report(succeeded ? AccountStatus::SignIn : AccountStatus::SignOut); }});
    }
}

void GooglePlayGamesAccountService::SignOut() {
    GameServices::SignOut();
    Report(AccountStatus::SignOut);
}

std::string GooglePlayGamesAccountService::Id() const {
    return GameServices::UserId();
}

void EmptyAccountService::SignIn() {
    if (MaySignIn()) {
        Report(AccountStatus::SignIn);
    }
}

void EmptyAccountService::SignOut() {
    if (AccountStatus() == AccountStatus::SigningIn || AccountStatus() == AccountStatus::SignIn) {
        Report(AccountStatus::SignOut);
    }
}

void MutableAccountService::SetAccount(std::shared_ptr<IAccountService> target) {
    if (!target) {
        return;
    }
    const std::shared_ptr<IAccountService> earlier = std::exchange(account, target);
    // Subscribed before the target may be initialized below, so that a status change during that
    // step is relayed.
    target->OnAccountStatusChanged().Add(this, &MutableAccountService::Relay);
    if (!earlier) {
        return;
    }
    earlier->OnAccountStatusChanged().Remove(this, &MutableAccountService::Relay);
    if (earlier->Status() == ServiceStatus::Initialized && target->Status() != ServiceStatus::Initialized) {
        target->Initialize();
    }
    if (earlier->AccountStatus() != target->AccountStatus()) {
        Relay();
    }
}

void MutableAccountService::Initialize() {
    // Set first, so that whatever the target's Initialize() triggers already finds the proxy
    // initialized. The report follows once that call has returned.
    SetStatusQuietly(ServiceStatus::Initialized);
    Target()->Initialize();
    ReportStatus(ServiceStatus::Initialized);
}

std::shared_ptr<IAccountService> MutableAccountService::Target() const {
    if (!account) {
        throw Engine::Error("the account proxy has no target");
    }
    return account;
}

}  // namespace Vek::Services
