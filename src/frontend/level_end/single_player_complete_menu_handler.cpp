/*
 * Fills the screen of a finished single-player map, records the result in the level's state and
 * leads on to further driving or the main menu. OnMenuShown runs Init, which reads the running
 * level's configuration, writes the lines and then updates the best line-up, working from the best
 * as it stood before this run. Both buttons close the menu first and pass their real step to
 * AfterRatingPrompt, which runs it directly or hands it to the rating prompt.
 */
#include "frontend/level_end/single_player_complete_menu_handler.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/level_end/level_statistics.h"
#include "frontend/main_menu/rate_me_tools.h"
#include "frontend/ports.h"
#include "interface/hud/game_hud.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/level_manager.h"
#include "levels/core/levels_manager.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Level::LevelManager;
using Level::SinglePlayerConfiguration;
using Physics::Trucks::TrucksManager;
using Vek::Services::Localize;
using ObjectiveType = Level::LevelBonusObjectives::ObjectiveType;

namespace {

// A text that the scene leaves unset is skipped, so a layout may omit a line without a test at
// each call.
void SetText(const Ref<Ui::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

/// The points of the line-up that finished: every open slot's saved truck.
int LineUpPoints(const Level::Trucks& trucks) {
    int points = 0;
    const auto& catalogue = TrucksManager::Instance();
    // Slots and trucks are paired by index, and the smaller count bounds the loop so that neither
    // is read past its end: with 4 slots and 3 trucks only indexes 0 to 2 are visited.
    for (int index = 0; index < std::min(trucks.SlotsCount(), trucks.TrucksCount()); ++index) {
        const std::string& name = trucks.Get(index).Name();
        if (trucks.GetSlot(index).Locked() || name.empty() || !catalogue) {
            continue;
        }
        // A name that the catalogue does not know adds nothing, just like a locked slot or an
        // empty name.
        if (const TruckData* truck = catalogue->GetTruckData(name)) {
            points += truck->BalancePoints();
        }
    }
    return points;
}

}  // namespace

std::string SpriteTag(std::string_view name) {
    return fmt::format("<sprite name=\"{}\">", name);
}

std::string LeadingSprite(std::string_view name, const std::string& text) {
    return SpriteTag(name) + " " + text;
}

std::string TrailingSprite(const std::string& text, std::string_view name) {
    return text + " " + SpriteTag(name);
}

void EngageHandbrake() {
    // The press is sent only while the brake is off, so showing a menu again with the brake
    // already on sends no second one.
    if (const auto& control = Physics::Trucks::TruckControl::Instance(); control && !control->IsHanbrakeEnabled()) {
        control->OnHandbrakePressed();
    }
}

void HideHud() {
    if (const auto& hud = GameHud::Instance()) {
        hud->Hide();
    }
}

// Without the prompt the step has finished by the time this returns; with it, the menu manager
// receives the step, so callers should put nothing after this call that relies on the step being
// done.
void AfterRatingPrompt(const Handler<>& step, bool mayAsk) {
    if (mayAsk) {
        MenuManager::Instance()->ShowRateMe(step);
    } else {
        step();
    }
}

// Each string is paired with its member by hand: renaming a member leaves its registered name as
// it was until the string is changed too.
void SinglePlayerCompleteMenuHandler::Describe(Type<SinglePlayerCompleteMenuHandler>& type) {
    type.Field("levelName", &SinglePlayerCompleteMenuHandler::levelName)
        .Field("gameMode", &SinglePlayerCompleteMenuHandler::gameMode)
        .Field("timeGameStatistics", &SinglePlayerCompleteMenuHandler::timeGameStatistics)
        .Field("fuelGameStatistics", &SinglePlayerCompleteMenuHandler::fuelGameStatistics)
        .Field("trucksUnlockStatistics", &SinglePlayerCompleteMenuHandler::trucksUnlockStatistics)
        .Field("garagesUnlockStatistics", &SinglePlayerCompleteMenuHandler::garagesUnlockStatistics)
        .Field("watchpointsFoundStatistics", &SinglePlayerCompleteMenuHandler::watchpointsFoundStatistics)
        .Field("distanceGameStatistics", &SinglePlayerCompleteMenuHandler::distanceGameStatistics)
        .Field("timeRescuedStatistics", &SinglePlayerCompleteMenuHandler::timeRescuedStatistics)
        .Field("currentGameBalanceStatistics", &SinglePlayerCompleteMenuHandler::currentGameBalanceStatistics)
        .Field("prevGameBalanceStatistics", &SinglePlayerCompleteMenuHandler::prevGameBalanceStatistics)
        .Field("prevGameBalanceContainer", &SinglePlayerCompleteMenuHandler::prevGameBalanceContainer)
        .Method("OnMenuShown", &SinglePlayerCompleteMenuHandler::OnMenuShown)
        .Method("OnMainMenuBtn", &SinglePlayerCompleteMenuHandler::OnMainMenuBtn)
        .Method("OnContinueBtn", &SinglePlayerCompleteMenuHandler::OnContinueBtn);
}

// Init returns early outside single player, but the HUD is hidden and the handbrake engaged in
// either case.
void SinglePlayerCompleteMenuHandler::OnMenuShown() {
    Init();
    HideHud();
    EngageHandbrake();
}

void SinglePlayerCompleteMenuHandler::Init() {
    const auto& manager = LevelManager::Instance();
    // This test also guards the static_cast below, which checks nothing at run time and is valid
    // only for a single-player configuration.
    if (!manager || manager->Configuration().Mode() != Level::LevelMode::SinglePlayer) {
        return;
    }
    auto& level = static_cast<SinglePlayerConfiguration&>(manager->Configuration());
    auto& state = level.SingleState();
    const bool isHard = state.IsHardcore();

    SetText(levelName, Localize(level.CaptionID()));
    SetText(gameMode, Format(Localize("game_map_complete"), Localize(isHard ? "ui_mode_hardcore" : "ui_mode_casual")));
    // The objectives receive the same time that the clock line shows.
    level.MainObjectives().SetCompletedTime(state.Time());
    const ClockParts clock = ClockPartsOf(state.Time());
    SetText(timeGameStatistics, LeadingSprite("icon_time", Format(Localize("game_statistics_time"), clock.hours,
                                                                  clock.minutes, clock.seconds)));
    // The fraction is dropped, not rounded: 12.9 units appear as 12.
    SetText(fuelGameStatistics,
            TrailingSprite(Format(Localize("game_statistic_fuel"), WholeFuel(state.FuelConsumed())), "icon_fuel"));
    SetText(trucksUnlockStatistics, LeadingSprite("icon_truck", Format(Localize("game_statistic_trucks_unlock"),
                                                                       UnlockedTruckCount(), TruckCount())));

    Level::LevelBonusObjectives& bonus = level.BonusObjectives();
    const Level::BonusObjective garages = bonus.GetObjective(ObjectiveType::Garages);
    if (garages.IsExist()) {
        SetText(garagesUnlockStatistics, TrailingSprite(Format(Localize("game_statistic_garages_unlock"),
                                                               CompletedCount(garages), garages.Count()),
                                                        "icon_garage"));
    } else if (garagesUnlockStatistics && garagesUnlockStatistics->Owner().Parent()) {
        // The parent object is switched off rather than the text alone, so whatever else sits
        // under that parent disappears with the line.
        garagesUnlockStatistics->Owner().Parent()->SetActive(false);
    }
    // A map without watchpoints has no such line either.
    const Level::BonusObjective watchpoints = bonus.GetObjective(ObjectiveType::Watchpoints);
    if (watchpoints.IsExist()) {
        SetText(watchpointsFoundStatistics,
                LeadingSprite("icon_watchpoint", Format(Localize("game_statistics_cloakings"),
                                                        CompletedCount(watchpoints), watchpoints.Count())));
    } else if (watchpointsFoundStatistics && watchpointsFoundStatistics->Owner().Parent()) {
        watchpointsFoundStatistics->Owner().Parent()->SetActive(false);
    }
    // A distance of 2500 metres is passed to the format as 2.5.
    SetText(distanceGameStatistics,
            TrailingSprite(Format(Localize("game_statistics_travel"), Kilometres(state.DistanceTraveled())),
                           "icon_distance"));
    // Rescues are reported only on maps with garages. Elsewhere the text is emptied, while its
    // object stays active.
    SetText(timeRescuedStatistics,
            garages.IsExist() ? Format(Localize("game_statistics_rescue"), state.NumTimesRescued()) : std::string());

    const int points = LineUpPoints(level.Trucks());
    SetText(currentGameBalanceStatistics, std::to_string(points));
    // This is a copy taken before the update, so the previous-best line and the tests below keep
    // using the old value after the new one is stored.
    const int best = state.BestBalancePoints();
    if (prevGameBalanceContainer) {
        prevGameBalanceContainer->SetActive(best > 0);
    }
    SetText(prevGameBalanceStatistics, std::to_string(best));
    // A best of 0 marks a map without a stored result. Only then does the profile gain one log
    // point, and the event carries the total after the increase: 4 becomes 5, and 5 is sent.
    if (best == 0) {
        Level::SinglePlayerState& profile = Level::SinglePlayerState::Instance();
        profile.SetLogPoints(profile.LogPoints() + 1);
        FrontendPorts::SendLevelUpEvent(profile.LogPoints());
    }
    // The hardcore flag must still be the old one here. A first hard run of 900 against a casual
    // best of 400 wins because the flag is false; were it raised beforehand, 900 would be compared
    // with 400 and rejected.
    if (IsNewBest(points, isHard, best, state.IsBestHardcore())) {
        state.SetBestBalancePoints(points);
    }
    // Once raised, the flag stays up. A later casual run cannot clear it, and IsNewBest then keeps
    // that run from replacing a non-zero hard best.
    state.SetIsBestHardcore(state.IsBestHardcore() || isHard);
}

void SinglePlayerCompleteMenuHandler::OnMainMenuBtn() {
    MenuManager::Instance()->Close(Owner().Name());
    // The step captures nothing, so it does not depend on this handler, whose menu has just been
    // closed. The completion events go out before the exit events, and both before the main menu
    // scene is requested.
    AfterRatingPrompt(
        [] {
            FrontendPorts::ProcessCompleteLevelEvents(FrontendPorts::LevelCompleteOffer::Exit);
            FrontendPorts::ProcessExitLevelEvents(FrontendPorts::LevelExitReason::Complete);
            LoadingManager::Instance()->LoadScene(std::string(LoadingManager::mainMenuSceneName));
        },
        RateMeTools::IsCanShowRateMe());
}

void SinglePlayerCompleteMenuHandler::OnContinueBtn() {
    MenuManager::Instance()->Close(Owner().Name());
    // The level stays loaded, so this step only reports the choice and brings back the HUD that
    // OnMenuShown hid. It does not touch the handbrake.
    AfterRatingPrompt(
        [] {
            FrontendPorts::ProcessCompleteLevelEvents(FrontendPorts::LevelCompleteOffer::Continue);
            if (const auto& hud = GameHud::Instance()) {
                hud->Show();
            }
        },
        RateMeTools::IsCanShowRateMe());
}

}  // namespace Korvane::Gui
