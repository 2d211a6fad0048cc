/*
 * Runs the tutorial level from its first frame to its exit. OnFirstFrame completes the set-up and
 * then starts sequence 0. A failure sets isFailed, which holds back further failures until
 * Restore, the coroutine behind the retry button, has put the last checkpoint back and let the
 * world settle. The finish takes its own path, a box whose two buttons lead to the main menu or to
 * the next level. Both boxes go through RequireMessageAnswer, because their handlers are what
 * moves the tutorial on.
 */
#include "tutorial/controller/tutorial_manager.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/ports.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/notifications.h"
#include "interface/menus/menu_manager.h"
#include "interface/menus/message_menu_handler.h"
#include "levels/core/level_manager.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/winch/winch_manager.h"
#include "tutorial/ports.h"
#include "tutorial/script/sequence_manager.h"
#include "tutorial/script/tutorial_message.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Gui::FrontendPorts::LevelCompleteOffer;
using Gui::FrontendPorts::LevelExitReason;
using Physics::Trucks::TruckAddon;
using Vek::Services::Localize;

namespace {

/// The analytics steps that are no stage's number.
constexpr int startStep = -1;
constexpr int finishStep = -2;
constexpr int skippedStep = 0;

constexpr float fadeSeconds = 1.0f;      ///< Of the screen, to black and back, around a restore.
constexpr float blackSeconds = 1.0f;     ///< Game time that the screen stays black while the world settles.
constexpr float warningSeconds = 0.3f;   ///< Of the stay-on-route warning's fade.
constexpr int tutorialGaragePoints = 3;  ///< That the tutorial garage's sub-objective starts at.
constexpr int tutorialLogPoints = 4;     ///< That the lumber mill's sub-objective starts above its value.

}  // namespace

// The names are string literals that the compiler does not tie to the members: whatever looks a
// member up by name depends on the literal, spelling included, and not on the C++ identifier.
void TutorialManager::Describe(Type<TutorialManager>& type) {
    using Self = TutorialManager;
    type.Field("tutorialArrow", &Self::tutorialArrow)
        .Field("stayOnRouteWarningTemplate", &Self::stayOnRouteWarningTemplate)
        .Field("globalFade", &Self::globalFade)
        .Field("nextLevelConfig", &Self::nextLevelConfig)
        .Method("StartProcessBroken", &Self::StartProcessBroken)
        .Method("StopProcessBroken", &Self::StopProcessBroken)
        .Method("OnTutorialFail", &Self::OnTutorialFail)
        .Method("OnTutorialLogsMissed", &Self::OnTutorialLogsMissed)
        .Method("RestoreOnLastCheckPoint", &Self::RestoreOnLastCheckPoint)
        .Method("FinishTutorial", &Self::FinishTutorial)
        .Method("ShowWarningMessage", &Self::ShowWarningMessage)
        .Method("HideWarningMessage", &Self::HideWarningMessage)
        .Method("DestroyArrows", &Self::DestroyArrows)
        .Method("DisableTruck", &Self::DisableTruck)
        .Method("SendAnaliticsStartTutorial", &Self::SendAnaliticsStartTutorial)
        .Method("SendAnaliticsFinishTutorial", &Self::SendAnaliticsFinishTutorial)
        .Method("SendAnaliticsSkipTutorial", &Self::SendAnaliticsSkipTutorial);
}

void TutorialManager::OnFirstFrame() {
    // The set-up must be complete before a sequence runs: HudButtons and MenuController throw
    // until SetupGuidance has made their objects.
    Initialize();
    StartTutorial();
}

void TutorialManager::OnRelease() {
    OnRestoreOnLastCheckPoint.Clear();
    // Ends a Restore that is still waiting for its fade or its black second.
    StopAllRoutines();
}

// Set-up

void TutorialManager::Initialize() {
    if (const auto& sequences = SequenceManager::Instance()) {
        sequences->InitializeAnaliticsData();
    }
    SetupGuidance();
    // Needs the button registry from SetupGuidance, since the warning is placed beside the
    // accelerate button.
    SetupRouteWarning();
    if (const auto& hud = Gui::GameHud::Instance()) {
        // Restore raises this event after each checkpoint restore, so every retry resets the tabs.
        OnRestoreOnLastCheckPoint.Add(hud.Get(), &Gui::GameHud::ResetTransmissionTabs);
    }
    if (const auto& dayTime = DayTime::DayTimeManager::Instance()) {
        dayTime->SetIsDayTimeFreeze(true);
    }
    SetupLevelConfiguration();
    SetupTruck();
    SetupTrailer();
}

void TutorialManager::SetupLevelConfiguration() {
    Level::LevelConfiguration* level = Level::CurrentLevel();
    if (!level) {
        return;
    }
    const auto garage =
        level->BonusObjectives().GetSubObjective(Level::LevelBonusObjectives::ObjectiveType::Garages, 1);
    if (garage.IsExist()) {
        // Replaces whatever value was there, unlike the log objective below.
        garage.SetValue(tutorialGaragePoints);
    }
    const auto logs = level->MainObjectives().GetSubObjective(0, 0);
    if (logs.IsExist()) {
        // Relative to the level's own value: 2 becomes 6. A second call on the same objective
        // would add another 4, so this belongs to the one-time set-up.
        logs.SetValue(logs.Value() + tutorialLogPoints);
    }
}

void TutorialManager::SetupTruck() {
    if (Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck()) {
        // The opposite of the SetEmpty with which PlaceTruck clears the damage: the active truck
        // starts the tutorial fully damaged.
        truck->DamageData().SetFull();
    }
}

void TutorialManager::SetupTrailer() {
    const auto& trailers = Physics::Trucks::TrailersManager::Instance();
    if (!trailers || trailers->Trailers().empty() || !trailers->Trailers().front()) {
        return;
    }
    // The first trailer in the list is the tutorial's; ResetTrailer picks it the same way.
    TruckAddon& addon = trailers->Trailers().front()->Addon();
    addon.TryLogsLoadAutomatic(TruckAddon::LogsType::SHORT, TruckAddon::LogsResultMessageType::None);
    // The result of the loading is not looked at; if it left no logs, there is simply nothing to
    // watch.
    if (!addon.AvailableLogs().empty() && addon.AvailableLogs().front()) {
        // When ResetTrailer drops a load it first takes this watch off, and it puts one on the new
        // load, so that a restore does not itself count as a loss.
        WatchLogsLoss(*addon.AvailableLogs().front(), true);
    }
}

void TutorialManager::StartTutorial() {
    // Goes out before sequence 0 runs, and even when there is no sequence manager.
    SendAnaliticsStartTutorial();
    if (const auto& sequences = SequenceManager::Instance()) {
        sequences->StartSequence(0);
    }
}

// Failure and the retry

void TutorialManager::OnTutorialFail(float delay) {
    // The flag covers the delay as well as the box, so a load lost two seconds after a wreck
    // brings no second box. Restore clears it.
    if (isFailed) {
        return;
    }
    OnTutorialFailed.Raise();
    isFailed = true;
    Tweens::DelayedCall(*this, delay, Handler<>(this, &TutorialManager::ShowFailureMessage));
}

void TutorialManager::ShowFailureMessage() {
    const auto& menus = Gui::MenuManager::Instance();
    if (!menus) {
        return;
    }
    // A tutorial message still on show gives way to the failure box.
    DismissTutorialMessage();
    menus->ShowMessage(Localize("tutorial_cant_continue"), Localize("tutorial_try_again"),
                       Handler<>(this, &TutorialManager::RestoreOnLastCheckPoint));
    RequireMessageAnswer();
}

void TutorialManager::OnTutorialLogsMissed() {
    const auto& sequences = SequenceManager::Instance();
    // In the last sequence the load no longer matters, so losing it there is ignored.
    if (sequences && sequences->CurrentDescriptor() != SequenceDescriptor::Finish) {
        OnTutorialFail(3.0f);
    }
}

// Static, so that the checkpoint code can call it without holding a controller. Remove has to name
// the same listener and method as Add, or the watch would stay on; change the two together.
void TutorialManager::WatchLogsLoss(Physics::Trucks::Logs& logs, bool isWatched) {
    const auto& tutorial = Instance();
    if (!tutorial) {
        return;
    }
    if (isWatched) {
        logs.OnLogsDestroy().Add(tutorial.Get(), &TutorialManager::OnTutorialLogsMissed);
    } else {
        logs.OnLogsDestroy().Remove(tutorial.Get(), &TutorialManager::OnTutorialLogsMissed);
    }
}

void TutorialManager::RestoreOnLastCheckPoint() {
    // A request during a running restore is dropped: two at once would fade the same image against
    // each other and restore the checkpoint twice.
    if (restoreCoro.IsRunning()) {
        return;
    }
    restoreCoro = StartRoutine(Restore());
}

Routine TutorialManager::Restore() {
    // Without a fade image the restore still runs, only in plain view.
    if (globalFade) {
        globalFade->Owner().SetActive(true);
        // In real time: the failure box may have come over the pause menu, which the restore closes only once the
        // screen is black.
        Tweens::To(*globalFade, &Ui::Image::GetColor, &Ui::Image::SetColor, globalFade->GetColor().WithAlpha(1.0f),
                   fadeSeconds)
            .InRealTime();
        // The image may be destroyed during the fade; the null test then ends the wait, which
        // otherwise could not finish.
        co_await Until([this] { return !globalFade || globalFade->GetColor().a == 1.0f; });
    }

    // The winch is let go and the input reset before the checkpoint moves any truck, so neither
    // carries over into the restored state.
    if (const auto& winches = Physics::Trucks::WinchManager::Instance(); winches && winches->HasCurrentWinch()) {
        winches->RemoveWinch();
    }
    if (const auto& control = Physics::Trucks::TruckControl::Instance()) {
        control->ResetInput();
    }
    if (const auto& sequences = SequenceManager::Instance()) {
        // A checkpoint's Restore places its trucks only at the next tween update, so they are not
        // yet in place when the event below is raised. The black second hides that step.
        sequences->RestoreOnCheckpoint(sequences->LastCheckPoint());
    }
    OnRestoreOnLastCheckPoint.Raise();
    // A second of game time for the world to settle, unless the game is paused meanwhile: the pause menu would stay
    // behind the black, out of sight, and the black with it.
    const float settled = Time::Now() + blackSeconds;
    // Started at 40 s, the wait ends at 41 s. Paused at 40.5 s, game time would stand still short
    // of that, and the test of the scale ends the wait instead.
    co_await Until([settled] { return Time::Now() >= settled || Time::Scale() == 0.0f; });

    // Cleared only after the wait, so that after a failure a load lost while the trucks are being
    // placed cannot bring up the box again.
    isFailed = false;
    if (globalFade) {
        Tweens::To(*globalFade, &Ui::Image::GetColor, &Ui::Image::SetColor, globalFade->GetColor().WithAlpha(0.0f),
                   fadeSeconds)
            .InRealTime()
            .OnComplete(Handler<>(this, [this] {
                // Runs a second after the coroutine has ended, when the image may be gone.
                if (globalFade) {
                    globalFade->Owner().SetActive(false);
                }
            }));
    }
}

// The end

void TutorialManager::FinishTutorial() {
    // The reports and the saving come before the check for menus, so they happen even if no box
    // can be shown.
    SendAnaliticsFinishTutorial();
    Ports::SendTutorialCompletion(true);
    Achievements::StoreProgress();  // Whichever way the player leaves, what the lessons earned is kept.
    if (const auto& notifications = Gui::GameNotificationsManager::Instance()) {
        notifications->Clear();
    }
    const auto& menus = Gui::MenuManager::Instance();
    if (!menus) {
        return;
    }
    // The second text is a template that takes the localized name of the missions.
    const std::string message =
        Localize("tutorial_finished") + " " + Format(Localize("tutorial_objective_done"), Localize("ui_missions"));
    menus->ShowMessage(message, Localize("game_return_to_main_menu"),
                       Handler<>(this, &TutorialManager::OnFinishToMainMenu), Localize("ui_go"),
                       Handler<>(this, &TutorialManager::OnFinishToNextLevel), {}, Localize("ui_congratulations"));
    RequireMessageAnswer();
}

void TutorialManager::OnFinishToMainMenu() {
    // Both events are raised before the load, which replaces the scene that this controller lives
    // in.
    Gui::FrontendPorts::ProcessCompleteLevelEvents(LevelCompleteOffer::Exit);
    Gui::FrontendPorts::ProcessExitLevelEvents(LevelExitReason::Complete);
    LoadingManager::Instance()->LoadScene("MainMenu");
}

void TutorialManager::OnFinishToNextLevel() {
    Gui::FrontendPorts::ProcessCompleteLevelEvents(LevelCompleteOffer::NextMission);
    Gui::FrontendPorts::ProcessExitLevelEvents(LevelExitReason::Complete);
    // With no next level set, the main menu is the way out, so the player is not left in a
    // finished tutorial.
    if (!nextLevelConfig) {
        Log::Error("TutorialManager: no challenge follows the tutorial");
        LoadingManager::Instance()->LoadScene("MainMenu");
        return;
    }
    // The configuration receives the cloud save first and is reset second, both before its scene
    // loads.
    nextLevelConfig->OnAfterLoad(Vek::Services::ServicesManager::Instance()->CloudSave());
    nextLevelConfig->ResetSaves();
    Gui::FrontendPorts::ProcessLoadLevelEvents(nextLevelConfig->SceneName());
    LoadingManager::Instance()->LoadScene(nextLevelConfig->SceneName());
}

void TutorialManager::RequireMessageAnswer() {
    // The back key would close the box without its handler and leave the tutorial failed, or ended, for good.
    const auto& menus = Gui::MenuManager::Instance();
    // Called right after ShowMessage, so the flag lands on the box just shown. Without a menu
    // manager or handler nothing happens.
    if (auto* box = menus ? menus->GetMenuHandler<Gui::MessageMenuHandler>("MessageMenu") : nullptr) {
        box->SetAnswerRequired(true);
    }
}

// The stay-on-route warning

void TutorialManager::ShowWarningMessage() {
    FadeWarningTo(1.0f);
}

void TutorialManager::HideWarningMessage() {
    FadeWarningTo(0.0f);
}

// warningAlpha holds the target, not the present alpha; it starts at -1, so the first call always
// starts a fade. A new target, say 0 while the fade towards 1 is at 0.4, starts a fade at once.
// The same target starts one again only if the last fade has stopped short of it.
void TutorialManager::FadeWarningTo(float alpha) {
    // The corridor calls every frame: a fade towards the same alpha goes on rather than starting over.
    if (!stayOnRouteWarning ||
        (warningAlpha == alpha && (warningFade.IsActive() || stayOnRouteWarning->Alpha() == alpha))) {
        return;
    }
    warningAlpha = alpha;
    warningFade =
        Tweens::To(*stayOnRouteWarning, &Ui::CanvasGroup::Alpha, &Ui::CanvasGroup::SetAlpha, alpha, warningSeconds);
}

// Trucks

void TutorialManager::DisableTruck(const std::string& truckName) {
    const auto& trucks = Physics::Trucks::TrucksManager::Instance();
    if (!trucks) {
        return;
    }
    for (const Ref<Physics::Trucks::Truck>& truck : trucks->Trucks()) {
        if (truck && truck->Owner().Name() == truckName) {
            Object& object = truck->Owner();
            // Lowered first, then deactivated: from a height of 2 m it goes to -98 m. A checkpoint
            // that places the truck gives it a new position.
            object.SetPosition(object.Position() - Vec3(0.0f, 100.0f, 0.0f));
            object.SetActive(false);
            // Only the first truck of that name is moved.
            return;
        }
    }
}

// Analytics

void TutorialManager::SendAnaliticsStartTutorial() {
    Ports::SendTutorialStep(startStep);
}

void TutorialManager::SendAnaliticsFinishTutorial() {
    Ports::SendTutorialStep(finishStep);
}

void TutorialManager::SendAnaliticsSkipTutorial() {
    Ports::SendTutorialStep(skippedStep);
}

void TutorialManager::SendAnaliticsStep(int step) {
    // All steps share one port, so the number alone tells them apart: a stage numbered 0 would
    // read as a skip.
    Ports::SendTutorialStep(step);
}

}  // namespace Korvane::Tutorial
