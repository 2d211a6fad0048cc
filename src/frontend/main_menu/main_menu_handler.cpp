/*
 * Runs the main menu around sign-in and the cloud save, keeping the buttons locked while it waits
 * for either. Activation attaches the service handlers and starts SigningInAndLoading; the
 * account's final report leads to a load, and the end of the load to OnAfterLoad, which unlocks
 * and refreshes the buttons. A resolved conflict goes through the same path again with a forced
 * load, and a cancel signs out and detaches the save handlers. The remaining methods open other
 * menus, load scenes or leave the game.
 */
#include "frontend/main_menu/main_menu_handler.h"

#include "engine/platform/services/url.h"
#include "engine/scene/loop.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/main_menu/rate_me_tools.h"
#include "frontend/ports.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/levels_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Vek::Services::AccountStatus;
using Vek::Services::ServicesManager;
using Vek::Services::ServiceStatus;

namespace {

// The instance is dereferenced without a test, so the services manager must exist for every
// caller. OnDestroy does not rely on that and tests the instance itself.
ServicesManager& Services() {
    return *ServicesManager::Instance();
}

MenuManager& Menus() {
    return *MenuManager::Instance();
}

void SetButtonUsable(Button* button, bool usable) {
    if (button) {
        button->SetInteractable(usable);
        button->SetButtonEnabled(usable);
    }
}

}  // namespace

// Only fields and the methods called by name are registered. The service handlers, such as
// OnAfterLoad, are attached in code instead.
void MainMenuHandler::Describe(Type<MainMenuHandler>& type) {
    type.Field("cloudLoadLayout", &MainMenuHandler::cloudLoadLayout)
        .Field("buttonsGroup", &MainMenuHandler::buttonsGroup)
        .Field("missionsBtn", &MainMenuHandler::missionsBtn)
        .Field("freeGameBtn", &MainMenuHandler::freeGameBtn)
        .Field("tutorialBtn", &MainMenuHandler::tutorialBtn)
        .Field("email", &MainMenuHandler::email)
        .Field("subject", &MainMenuHandler::subject)
        .Method("OnMenuActivated", &MainMenuHandler::OnMenuActivated)
        .Method("OnSinglePlayer", &MainMenuHandler::OnSinglePlayer)
        .Method("OnChallenges", &MainMenuHandler::OnChallenges)
        .Method("OnSettings", &MainMenuHandler::OnSettings)
        .Method("OnAchievements", &MainMenuHandler::OnAchievements)
        .Method("OnGameProvingStart", &MainMenuHandler::OnGameProvingStart)
        .Method("OnTutorial", &MainMenuHandler::OnTutorial)
        .Method("OnFeedback", &MainMenuHandler::OnFeedback)
        .Method("OnExit", &MainMenuHandler::OnExit)
        .Method("OnCloudLoadCancel", &MainMenuHandler::OnCloudLoadCancel);
}

// Activation, sign-in and loading

void MainMenuHandler::OnMenuActivated() {
    TryInitAnalytics();
    // The refresh runs on each activation, outside the block below, so the play buttons follow a
    // tutorial flag that changed since the last visit.
    RefreshUI();
    ServicesManager& services = Services();
    // Attaching and loading happen on the first activation, and later only if the forced log-out
    // state differs from the one last seen. Other returns to the menu just refresh it.
    if (isFirstActivation || lastIsForcedLogOut != services.IsForcedLogOut()) {
        lastIsForcedLogOut = services.IsForcedLogOut();
        // Handlers are removed before they are added, so that another pass through this block does
        // not leave one attached twice; a doubled OnAfterLoad would count one game start as two.
        services.Account().OnAccountStatusChanged().Remove(this, &MainMenuHandler::OnAccountStatusChanged);
        // The store calls a handler that comes after its load at once, so on a return from a level this runs
        // `OnAfterLoad` right here.
        services.CloudSave().OnAfterLoad().Remove(this, &MainMenuHandler::OnAfterLoad);
        services.CloudSave().OnAfterLoad().Add(this, &MainMenuHandler::OnAfterLoad);
        services.CloudSave().OnConflictResolved().Remove(this, &MainMenuHandler::OnConflictResolved);
        // After a forced log-out no sign-in is attempted, and the conflict handler stays detached.
        if (!lastIsForcedLogOut) {
            services.CloudSave().OnConflictResolved().Add(this, &MainMenuHandler::OnConflictResolved);
            SigningInAndLoading();
        } else if (!services.CloudSave().IsLoaded()) {
            EnableButtons(false);  // Signed out, the player plays on the device's copy of the progress.
            services.CloudSave().Load();
        }
    }
    isFirstActivation = false;
    if (RateMeTools::IsMainMenuRateMe()) {
        Menus().ShowRateMe();
    }
}

void MainMenuHandler::SigningInAndLoading() {
    EnableButtons(false);
    Vek::Services::IAccountService& account = Services().Account();
    // An account that is already signed in has no change to report, so the handler is called
    // directly with that status.
    if (account.AccountStatus() == AccountStatus::SignIn) {
        OnAccountStatusChanged(AccountStatus::SignIn);
        return;
    }
    // The handler is attached before SignIn, so a report raised during that call is not missed.
    account.OnAccountStatusChanged().Add(this, &MainMenuHandler::OnAccountStatusChanged);
    account.SignIn();
}

void MainMenuHandler::EnableButtons(bool enable) {
    if (buttonsGroup) {
        buttonsGroup->SetInteractable(enable);
        buttonsGroup->SetAlpha(enable ? 1.0f : lockedButtonsAlpha);  // So that nobody taps them in vain.
    }
    if (cloudLoadLayout) {
        cloudLoadLayout->SetActive(!enable);
    }
}

void MainMenuHandler::OnAccountStatusChanged(AccountStatus status) {
    if (status != AccountStatus::SignOut && status != AccountStatus::SignIn) {
        return;  // Still on the way; the final report follows.
    }
    ServicesManager& services = Services();
    // Signed in with a pending conflict, nothing loads until the player has chosen a side.
    if (!(status == AccountStatus::SignIn && services.CloudSave().IsConflictExist())) {
        // A save that is already loaded is read again only after a resolved conflict. A SignOut
        // report also gets here, so the progress loads without a successful sign-in.
        if (!services.CloudSave().IsLoaded() || forceLoadAfterConflict) {
            EnableButtons(false);
            services.CloudSave().Load();
        } else {
            EnableButtons(true);
        }
    }
    // One final report settles the attempt. Detaching keeps later account changes from starting
    // another load through this handler.
    services.Account().OnAccountStatusChanged().Remove(this, &MainMenuHandler::OnAccountStatusChanged);
    // Storing the value here keeps the next activation from taking it for a new change and
    // starting over.
    lastIsForcedLogOut = services.IsForcedLogOut();  // A failed sign-in may have set it meanwhile.
    if (status == AccountStatus::SignIn) {
        TryInitAnalytics();
    }
}

void MainMenuHandler::TryInitAnalytics() {
    ServicesManager& services = Services();
    // This is called on each activation and after a sign-in; the status test stops the calls that
    // find analytics past its uninitialized state, so the login event is not repeated for them.
    if (services.Account().AccountStatus() != AccountStatus::SignIn ||
        services.Analytics().Status() != ServiceStatus::NotInitialized) {
        return;
    }
    services.InitDevToDevPush();
    services.Analytics().Initialize();
    FrontendPorts::SendLoginEvent();
}

void MainMenuHandler::OnAfterLoad(Vek::Services::ISaveKeys&) {
    // While two versions of the progress wait for the player's choice, the counter would overwrite the cloud's.
    if (!Services().CloudSave().IsConflictExist()) {
        RateMeTools::SetGameStartCount(RateMeTools::GameStartCount() + 1);
    }
    EnableButtons(true);
    // The forced load is done. Were the flag left set, the next account report would reload a save
    // that is already in memory.
    forceLoadAfterConflict = false;
    // The tutorial flag comes from the save, so the play buttons have to be judged again once it
    // has loaded.
    RefreshUI();
}

void MainMenuHandler::RefreshUI() {
    // A game that offers no tutorial cannot lock its play buttons behind it.
    const bool isTutorialOffered = tutorialBtn && tutorialBtn->IsActiveSelf();
    // With the tutorial offered and no flag in the save, the default false disables both play
    // buttons. With the tutorial button unset or inactive, the result is true and the save is not
    // consulted.
    const bool started = !isTutorialOffered || Services().CloudSave().GetBool(tutorialStartedKeyName, false);
    SetButtonUsable(freeGameBtn.Get(), started);
    SetButtonUsable(missionsBtn.Get(), started);
    // The challenges appear with the first one that the game has.
    const auto& levels = Level::LevelsManager::Instance();
    if (missionsBtn) {
        missionsBtn->Owner().SetActive(levels && !levels->Challenges().empty());
    }
}

void MainMenuHandler::OnConflictResolved() {
    const std::string& ownName = Owner().Name();
    // The other menus are closed and this one is brought back before the reload, so the player
    // waits at the main menu with its buttons locked.
    for (const std::string& name : Menus().ShowingMenus()) {
        if (name != ownName) {
            Menus().Close(name);
        }
    }
    if (!Menus().IsMenuShowing(ownName)) {
        Menus().Show(ownName);
    }
    // This must be set before the call below: for a signed-in account the report is handled inside
    // that call, and without the flag a loaded save would not be read again.
    forceLoadAfterConflict = true;
    SigningInAndLoading();
}

void MainMenuHandler::OnCloudLoadCancel() {
    ServicesManager& services = Services();
    services.Account().SignOut();
    // With both handlers detached, a load that ends after the cancel no longer reaches this menu
    // and counts no game start.
    services.CloudSave().OnAfterLoad().Remove(this, &MainMenuHandler::OnAfterLoad);
    services.CloudSave().OnConflictResolved().Remove(this, &MainMenuHandler::OnConflictResolved);
    // Unlocking comes last, so it still holds if a report during SignOut ran the account handler,
    // which can lock the buttons.
    EnableButtons(true);
}

void MainMenuHandler::OnDestroy() {
    // The handlers point at this component, so they must be gone before it is; a service that
    // outlives the menu would otherwise call a destroyed object.
    if (const auto& services = ServicesManager::Instance()) {
        services->Account().OnAccountStatusChanged().RemoveOwnedBy(this);
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(this);
        services->CloudSave().OnConflictResolved().RemoveOwnedBy(this);
    }
}

// The buttons

void MainMenuHandler::OnSinglePlayer() {
    Menus().Show("SinglePlayerMenu");
}

void MainMenuHandler::OnChallenges() {
    Menus().Show("ChallangeMenu");
}

void MainMenuHandler::OnSettings() {
    Menus().Show("SettingsMenu");
}

void MainMenuHandler::OnAchievements() {
    Menus().Show("AchievementsMenu");
}

void MainMenuHandler::OnGameProvingStart() {
    LoadingManager::Instance()->LoadScene(std::string(provingSceneName));
}

void MainMenuHandler::OnTutorial() {
    Menus().ShowMessageYesNo(Vek::Services::Localize("ui_start_tutorial"), [] {
        Vek::Services::ICloudSaveService& progress = Services().CloudSave();
        // The flag is written and saved when the tutorial starts, not when it ends, so starting it
        // is enough to unlock the play buttons at the next refresh. Later starts skip the write.
        if (!progress.GetBool(tutorialStartedKeyName, false)) {
            progress.SetBool(tutorialStartedKeyName, true);
            progress.Save();
        }
        LoadingManager::Instance()->LoadScene(std::string(tutorialSceneName));
    });
}

// Only the subject is escaped, and the address is inserted as the scene gives it. The subject "My
// truck" ends the result with "?subject=My%20truck".
std::string MainMenuHandler::FeedbackUrl() const {
    // Escaping already writes a space as "%20", never as "+".
    return "mailto:" + email + "?subject=" + EscapeForUrl(subject);
}

void MainMenuHandler::OnFeedback() {
    OpenUrl(FeedbackUrl());
}

void MainMenuHandler::OnExit() {
    Menus().ShowMessageYesNo(Vek::Services::Localize("ui_exit_confirm"), [] {
        // The reminders are scheduled ahead of Quit, while the game is still running.
        FrontendPorts::ScheduleReturnReminders();
        Application::Quit();
    });
}

}  // namespace Korvane::Gui
