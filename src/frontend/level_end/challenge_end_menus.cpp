/*
 * Drives the screens that end a challenge, one for success and one for failure. The success screen
 * listens for bonus goals from the moment it wakes and notes them in the run's state. When shown,
 * it merges those notes with the goals earned before, stores the result and the best time, and
 * animates a star for each earned goal that has an icon. Its buttons go through Leave, which
 * closes the screen and passes the next step to the rating prompt, whereas the failure screen
 * restarts directly. Both look up the challenge through RunningChallenge when they need it.
 */
#include "frontend/level_end/challenge_end_menus.h"

#include "engine/scene/scenes.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/tools/invoke_tools.h"
#include "frontend/level_end/level_statistics.h"
#include "frontend/level_end/single_player_complete_menu_handler.h"
#include "frontend/main_menu/rate_me_tools.h"
#include "frontend/ports.h"
#include "interface/menus/menu_manager.h"
#include "interface/widgets/gui_sound_manager.h"
#include "levels/core/level_manager.h"
#include "progress/achievements_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Level::ChallengeConfiguration;
using Level::LevelManager;
using Vek::Services::Localize;

namespace {

// A star's own animation takes 0.6 s in all: 0.4 s growing past full size, then 0.2 s shrinking
// back to it.
constexpr float swellSeconds = 0.4f;
constexpr float settleSeconds = 0.2f;
constexpr float swellScale = 1.75f;
// Must equal the name of the strike-through object under each bonus line, or MoveLineBelowMesh
// leaves that object where it is.
constexpr std::string_view strikeThroughName = "Line";

// Null when no level manager exists or the level is not a challenge; callers then skip their
// challenge work. The mode test is what makes the cast valid.
ChallengeConfiguration* RunningChallenge() {
    const auto& manager = LevelManager::Instance();
    if (!manager || manager->Configuration().Mode() != Level::LevelMode::Challenge) {
        return nullptr;
    }
    return &static_cast<ChallengeConfiguration&>(manager->Configuration());
}

void PlayClip(const std::shared_ptr<AudioClip>& clip) {
    if (clip) {
        if (const auto& sounds = GuiSoundManager::Instance()) {
            sounds->Play(clip);
        }
    }
}

void LoadLevel(const std::string& sceneName) {
    LoadingManager::Instance()->LoadScene(sceneName);
}

}  // namespace

Tween PopStar(Component& host, Object& star, ParticleSystem* particles, int index, float delay) {
    const Ref<ParticleSystem> burst = particles;
    // The stars run one after another by their start delay: with a delay of 0.5 s, index 2 waits 1
    // s, reaches its peak at 1.4 s and rests at 1.6 s. The growth starts from the star's current
    // scale, which ShowStars has set to zero.
    return Tweens::Sequence(host)
        .AppendInterval(static_cast<float>(index) * delay)
        .Append(Tweens::Scale(star, Vec3(swellScale), swellSeconds).SetEase(Ease::InQuad))
        .AppendCallback([burst] {
            // Tested when the callback runs, since the particles may be absent from the start or
            // gone by then.
            if (burst) {
                burst->Play();
            }
        })
        .Append(Tweens::Scale(star, Vec3(1.0f), settleSeconds).SetEase(Ease::OutQuad));
}

// Complete

void ChallengeCompleteMenuHandler::Describe(Type<ChallengeCompleteMenuHandler>& type) {
    type.Field("nextChallengeBtn", &ChallengeCompleteMenuHandler::nextChallengeBtn)
        .Field("levelName", &ChallengeCompleteMenuHandler::levelName)
        .Field("timeGameStatistics", &ChallengeCompleteMenuHandler::timeGameStatistics)
        .Field("fuelGameStatistics", &ChallengeCompleteMenuHandler::fuelGameStatistics)
        .Field("distanceGameStatistics", &ChallengeCompleteMenuHandler::distanceGameStatistics)
        .Field("bonusContainer", &ChallengeCompleteMenuHandler::bonusContainer)
        .Field("bonusStarIcons", &ChallengeCompleteMenuHandler::bonusStarIcons)
        .Field("bonusStarParticles", &ChallengeCompleteMenuHandler::bonusStarParticles)
        .Field("bonusDescs", &ChallengeCompleteMenuHandler::bonusDescs)
        .Field("successClip", &ChallengeCompleteMenuHandler::successClip)
        .Method("OnMenuShown", &ChallengeCompleteMenuHandler::OnMenuShown)
        .Method("OnReturnToMainMenuBtnClickHandler", &ChallengeCompleteMenuHandler::OnReturnToMainMenuBtnClickHandler)
        .Method("OnRestartBtnClickHandler", &ChallengeCompleteMenuHandler::OnRestartBtnClickHandler)
        .Method("OnNextChallengeBtnClickHandler", &ChallengeCompleteMenuHandler::OnNextChallengeBtnClickHandler);
}

void ChallengeCompleteMenuHandler::OnWake() {
    if (ChallengeConfiguration* challenge = RunningChallenge()) {
        // Subscribed on waking and not on showing, so that goals met during play are caught before
        // the screen appears. OnDestroy takes the subscription back by the same owner.
        challenge->BonusObjectives().OnObjectiveCompleted.Add(this,
                                                              &ChallengeCompleteMenuHandler::OnBonusObjectiveCompleted);
    }
}

void ChallengeCompleteMenuHandler::OnDestroy() {
    StopAllRoutines();
    if (ChallengeConfiguration* challenge = RunningChallenge()) {
        challenge->BonusObjectives().OnObjectiveCompleted.RemoveOwnedBy(this);
    }
}

void ChallengeCompleteMenuHandler::OnBonusObjectiveCompleted(Level::BonusObjective objective) {
    if (ChallengeConfiguration* challenge = RunningChallenge()) {
        // Only notes the goal for this run. RefreshUI later joins these indices to the flags of
        // earlier runs.
        challenge->ChallengeState().AddIndexToCompletedBonusObjectivesCurrentRun(objective.Index());
    }
}

void ChallengeCompleteMenuHandler::OnMenuShown() {
    ChallengeConfiguration* challenge = RunningChallenge();
    // The next challenge of the chain, when the game has it.
    nextChallengeName = challenge ? challenge->NextLevelName() : "";
    if (!nextChallengeName.empty() && !Scenes::Exists(nextChallengeName)) {
        nextChallengeName.clear();
    }
    PlayClip(successClip);
    RefreshUI();
    HideHud();
    EngageHandbrake();
}

// Stores results as well as drawing them, so it is meant to run once for each finished run: a
// second pass would find this run's goals already among the earned ones and hide their lines.
void ChallengeCompleteMenuHandler::RefreshUI() {
    ChallengeConfiguration* challenge = RunningChallenge();
    if (!challenge) {
        return;
    }
    ChallengeConfiguration::State& state = challenge->ChallengeState();
    Level::LevelBonusObjectives& bonus = challenge->BonusObjectives();
    if (levelName) {
        levelName->SetText(Localize(challenge->CaptionID()));
    }
    const int count = bonus.Count();
    if (std::ssize(bonusDescs) < count) {
        Log::Error("Bonus Descs array lengh is not enough to hold all bonus descriptions, add more elements to it");
    }

    Level::LevelMainObjectives& main = challenge->MainObjectives();
    // A stored time of zero means no earlier finish, so the first one always counts as a best.
    // After that only a strictly shorter time does: 90 beats 100, but a second 90 does not.
    const bool isNewBest = main.CompletedTime() == 0.0f || main.CompletedTime() > state.Time();
    if (isNewBest) {
        main.SetCompletedTime(state.Time());
    }
    // Read after the update above, so the screen shows the best time, which is not this run's time
    // when the run was slower.
    const ClockParts best = ClockPartsOf(main.CompletedTime());
    if (timeGameStatistics) {
        const std::string pattern = Localize("game_statistics_time_short") + "\n" +
                                    (isNewBest ? Localize("game_statistics_time_new_best") : std::string());
        timeGameStatistics->SetText(Format(pattern, best.hours, best.minutes, best.seconds));
    }
    if (fuelGameStatistics) {
        fuelGameStatistics->SetText(Format(Localize("game_statistic_fuel_short"), WholeFuel(state.FuelConsumed())));
    }
    if (distanceGameStatistics) {
        distanceGameStatistics->SetText(
            Format(Localize("game_statistics_travel_short"), Kilometres(state.DistanceTraveled())));
    }

    // The lines list the goals not earned before this run, and strike through those earned in it. A screen with
    // fewer lines than goals fills what it has and still records every star.
    std::vector<bool> earned = state.CompletedBonusObjectives();
    earned.resize(count, false);
    const std::vector<int>& inRun = state.CompletedBonusObjectivesCurrentRun();
    bool isOutstanding = false;
    for (int index = 0; index < count; ++index) {
        const bool was = earned[index];
        const bool isInRun = std::ranges::find(inRun, index) != inRun.end();
        const Level::BonusObjective objective = bonus.GetObjective(index);
        if (isInRun || objective.IsFailed() || !objective.IsCompleted()) {
            if (index < std::ssize(bonusDescs) && bonusDescs[index]) {
                Ui::Text& line = *bonusDescs[index];
                line.SetText("- " + objective.Configuration().DescriptionText());
                // The strike-through is expected to be the first child here, which is why
                // MoveLineBelowMesh may reorder the children only after this loop.
                if (!line.Owner().Children().empty()) {
                    line.Owner().Children().front()->SetActive(isInRun);
                }
                line.Owner().SetActive(!was);
            }
            earned[index] = was || isInRun;
        }
        // Uses the flag from before this run, so the block stays visible for goals that were
        // earned just now.
        isOutstanding = isOutstanding || !was;
    }
    Vek::Tools::InvokeTools::Invoke(
        *this, [this] { MoveLineBelowMesh(); }, smallestFloat);
    if (bonusContainer) {
        bonusContainer->SetActive(isOutstanding);
        Ui::Layout::RebuildNow(*bonusContainer);
    }
    state.SetCompletedBonusObjectives(earned);
    const int stars = static_cast<int>(std::ranges::count(earned, true));
    if (const auto& achievements = Achievements::AchievementsManager::Instance()) {
        // A challenge without bonus goals reports a full result, since 0 equals 0.
        achievements->OnChallengeCompleted(challenge->SceneName(), stars == count);
    }
    // A slot for each bonus goal that the challenge has, as far as the screen has slots.
    for (int index = 0; index < std::ssize(bonusStarIcons); ++index) {
        if (bonusStarIcons[index]) {
            if (Object* slot = bonusStarIcons[index]->Owner().Parent()) {
                slot->SetActive(index < count);
            }
        }
    }
    StartRoutine(ShowStars(stars));
    if (nextChallengeBtn) {
        // The last challenge of the chain offers no next one at all: the button goes with its state.
        const bool hasNext = !nextChallengeName.empty();
        nextChallengeBtn->SetButtonEnabled(hasNext);
        nextChallengeBtn->SetInteractable(hasNext);
        nextChallengeBtn->Owner().SetActive(hasNext);
    }
}

void ChallengeCompleteMenuHandler::MoveLineBelowMesh() {
    for (const Ref<Ui::Text>& line : bonusDescs) {
        // With one child or none there is no order to change.
        if (!line || line->Owner().Children().size() <= 1) {
            continue;
        }
        Object& first = *line->Owner().Children().front();
        // The name is checked so that another child in first place is not moved, for instance once
        // the line has already gone to the end.
        if (first.Name() == strikeThroughName) {
            first.SetAsLastSibling();
        }
    }
}

Routine ChallengeCompleteMenuHandler::ShowStars(int count) {
    // Hides the icons before the first wait, so that none shows at full size ahead of its
    // animation. Icons that are not earned stay at zero scale.
    for (const Ref<Ui::Image>& star : bonusStarIcons) {
        if (star) {
            star->Owner().SetLocalScale(Vec3(0.0f));
        }
    }
    co_await NextFrame();
    // The member is emptied while the old tweens are killed; left running, they would fight the
    // new ones over the same scales.
    for (const Tween& tween : std::exchange(starTweens, {})) {
        tween.Kill();
    }
    // Bounded by the icons available, so surplus stars are not drawn although they are stored. A
    // missing icon is skipped but keeps its turn in the delay, and a star without particles still
    // animates.
    for (int index = 0; index < std::min(count, static_cast<int>(bonusStarIcons.size())); ++index) {
        if (bonusStarIcons[index]) {
            ParticleSystem* particles =
                index < std::ssize(bonusStarParticles) ? bonusStarParticles[index].Get() : nullptr;
            starTweens.push_back(PopStar(*this, bonusStarIcons[index]->Owner(), particles, index, starDelay));
        }
    }
    co_await NextFrame();
}

void ChallengeCompleteMenuHandler::Leave(const Handler<>& step) {
    // Closes first; the step runs afterwards and must not depend on this screen. The handlers
    // below therefore capture nothing of it but copies.
    MenuManager::Instance()->Close(Owner().Name());
    const bool mayAsk = !RateMeTools::IsChallengeRateMeShowed() && RateMeTools::IsCanShowRateMe();
    if (mayAsk) {
        // Marked before the prompt is requested, so later exits from a challenge do not ask again.
        RateMeTools::SetChallengeRateMeShowed(true);
    }
    AfterRatingPrompt(step, mayAsk);
}

void ChallengeCompleteMenuHandler::OnReturnToMainMenuBtnClickHandler() {
    Leave([] {
        FrontendPorts::ProcessCompleteLevelEvents(FrontendPorts::LevelCompleteOffer::Exit);
        FrontendPorts::ProcessExitLevelEvents(FrontendPorts::LevelExitReason::Complete);
        LoadLevel(std::string(MainMenuScaneName));
        RateMeTools::SetBackToMainMenu(true);
    });
}

void ChallengeCompleteMenuHandler::OnRestartBtnClickHandler() {
    Leave([] {
        FrontendPorts::ProcessCompleteLevelEvents(FrontendPorts::LevelCompleteOffer::Restart);
        FrontendPorts::ProcessExitLevelEvents(FrontendPorts::LevelExitReason::Complete);
        // Looked up when the step runs, not when the button is pressed. If no challenge is running
        // by then, the events are still sent but nothing is loaded.
        if (ChallengeConfiguration* challenge = RunningChallenge()) {
            FrontendPorts::ProcessLoadLevelEvents(challenge->SceneName());
            LoadLevel(challenge->SceneName());
        }
    });
}

void ChallengeCompleteMenuHandler::OnNextChallengeBtnClickHandler() {
    // A copy for the step, which may run after this menu is gone. No check for an empty name is
    // made here; RefreshUI disables and hides the button in that case.
    const std::string next = nextChallengeName;
    Leave([next] {
        FrontendPorts::ProcessCompleteLevelEvents(FrontendPorts::LevelCompleteOffer::NextMission);
        FrontendPorts::ProcessExitLevelEvents(FrontendPorts::LevelExitReason::Complete);
        LoadLevel(next);
    });
}

// Fail

void ChallengeFailMenuHandler::Describe(Type<ChallengeFailMenuHandler>& type) {
    type.Field("infoText", &ChallengeFailMenuHandler::infoText)
        .Field("successClip", &ChallengeFailMenuHandler::successClip)
        .Method("OnMenuShown", &ChallengeFailMenuHandler::OnMenuShown)
        .Method("OnRestartBtnClickHandler", &ChallengeFailMenuHandler::OnRestartBtnClickHandler);
}

void ChallengeFailMenuHandler::OnMenuShown() {
    PlayClip(successClip);
    RefreshText();
    HideHud();
}

void ChallengeFailMenuHandler::RefreshText() {
    if (infoText) {
        // The line break stays even without a reason, so the general failure text keeps its place
        // on the second line.
        infoText->SetText((messageId.empty() ? std::string() : Localize(messageId)) + "\n" +
                          Localize("chlg_challenge_fail"));
    }
}

void ChallengeFailMenuHandler::OnRestartBtnClickHandler() {
    // No rating prompt on this path: the screen closes, the exit is reported as a failure, and the
    // same scene is loaded again at once.
    MenuManager::Instance()->Close(Owner().Name());
    FrontendPorts::ProcessExitLevelEvents(FrontendPorts::LevelExitReason::Fail);
    if (ChallengeConfiguration* challenge = RunningChallenge()) {
        FrontendPorts::ProcessLoadLevelEvents(challenge->SceneName());
        LoadLevel(challenge->SceneName());
    }
}

}  // namespace Korvane::Gui
