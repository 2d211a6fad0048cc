/*
 * Runs the pause menu: showing it hides the HUD, its activation stops game time and tells the
 * audio manager, and its closing undoes these. Leaving and restarting go through a yes/no message
 * whose callback does the work, so those callbacks are static and look the running level up again.
 * Both finish by loading a scene through `LoadingManager`, after the level's saves and exit events
 * have been dealt with. A scene without a running level is allowed for throughout.
 */
#include "frontend/menus/game_menu_handler.h"

#include "engine/scene/loop.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/main_menu/rate_me_tools.h"
#include "frontend/ports.h"
#include "interface/hud/game_hud.h"
#include "interface/hud/hints.h"
#include "interface/menus/menu_manager.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/audio_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using FrontendPorts::LevelMode;
using Vek::Services::Localize;
using Vek::Services::ServicesManager;

namespace {

/// Menus that keep the HUD hidden themselves when the pause menu closes over them.
constexpr std::array<std::string_view, 5> menusWithoutHud{"MapMenu", "AddonsMenu", "SinglePlayerCompleteMenu",
                                                          "ChallengeCompleteMenu", "ChallengeFailMenu"};

// The instance is dereferenced unchecked, so a `MenuManager` must exist whenever this menu is
// used.
MenuManager& Menus() {
    return *MenuManager::Instance();
}

}  // namespace

void GameMenuHandler::Describe(Type<GameMenuHandler>& type) {
    type.Method("OnMenuShown", &GameMenuHandler::OnMenuShown)
        .Method("OnMenuActivated", &GameMenuHandler::OnMenuActivated)
        .Method("OnMenuClosed", &GameMenuHandler::OnMenuClosed)
        .Method("OnResume", &GameMenuHandler::OnResume)
        .Method("OnSettings", &GameMenuHandler::OnSettings)
        .Method("OnAchievements", &GameMenuHandler::OnAchievements)
        .Method("OnRestart", &GameMenuHandler::OnRestart)
        .Method("OnMainMenu", &GameMenuHandler::OnMainMenu)
        .Method("OnExit", &GameMenuHandler::OnExit);
}

void GameMenuHandler::OnRelease() {
    Time::SetScale(1.0f);
}

void GameMenuHandler::OnMenuShown() {
    // The HUD is optional here, as the audio manager is below; the menu works without either.
    if (const auto& hud = GameHud::Instance()) {
        hud->Hide();
    }
    Menus().Show(std::string(menuName));
}

void GameMenuHandler::OnMenuActivated() {
    // The game stops on activation, not on showing, so `OnMenuShown` alone does not pause it.
    Time::SetScale(0.0f);
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->OnGamePaused();
    }
}

void GameMenuHandler::OnMenuClosed() {
    Time::SetScale(1.0f);
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->OnGameResumed();
    }
    // The pause menu may have been opened over one of these menus. With "MapMenu" still showing,
    // time and sound resume but the HUD stays hidden.
    const bool isHudKeptHidden =
        std::ranges::any_of(menusWithoutHud, [](std::string_view name) { return Menus().IsMenuShowing(name); });
    if (const auto& hud = GameHud::Instance(); hud && !isHudKeptHidden) {
        hud->Show();
    }
}

void GameMenuHandler::OnResume() {
    // Closes by the object's name while `OnMenuShown` opens by `menuName`, so the object has to
    // carry that same name.
    Menus().Close(Owner().Name());
}

void GameMenuHandler::OnSettings() {
    Menus().Show("SettingsGameMenu");
}

void GameMenuHandler::OnAchievements() {
    Menus().Show("AchievementsMenu");
}

std::string GameMenuHandler::UpdateConfirmMessage(std::string message) {
    const auto level = FrontendPorts::FindRunningLevel();
    const bool isTutorial = level && level->mode == LevelMode::Tutorial;
    // With no running level both tests are false, so the hint is added then too.
    if (!isTutorial && !(level && level->isAllMainObjectivesCompleted)) {
        message += "\n" + Localize("ui_progress_save_hint");
    }
    return message;
}

void GameMenuHandler::OnMainMenu() {
    Menus().ShowMessageYesNo(UpdateConfirmMessage(Localize("ui_main_menu_confirm")), &LeaveToMainMenu);
}

void GameMenuHandler::LeaveToMainMenu() {
    // Without a running level nothing is saved, but the exit events and the return to the main
    // menu still follow.
    if (const auto level = FrontendPorts::FindRunningLevel()) {
        if (level->mode == LevelMode::Tutorial) {
            FrontendPorts::ReportTutorialAbandoned();
            // The lessons start afresh next time, but what was earned in them is kept.
            Achievements::StoreProgress();
        } else {
            // Outside the tutorial all three stores are written, before the exit events are
            // processed.
            const ServicesManager& services = *ServicesManager::Instance();
            services.Save().Save();
            services.CloudSave().Save();
            services.FileSave().Save();
        }
    }
    FrontendPorts::ProcessExitLevelEvents(FrontendPorts::LevelExitReason::Drop);
    HintsManager::Instance().SetExpanded(true);
    LoadingManager::Instance()->LoadScene(std::string(LoadingManager::mainMenuSceneName));
    RateMeTools::SetBackToMainMenu(true);
}

void GameMenuHandler::OnRestart() {
    // The wording depends on what is lost: a challenge, the tutorial, a map named by its caption,
    // or just the scene when no level runs.
    const auto level = FrontendPorts::FindRunningLevel();
    std::string text;
    if (level && level->mode == LevelMode::Challenge) {
        text = Localize("ui_restart_confirm_challenge");
    } else if (level && level->mode == LevelMode::Tutorial) {
        text = Localize("ui_restart_confirm_tutorial");
    } else if (level) {
        text = Format(Localize("ui_restart_confirm_map"), Localize(level->captionId));
    } else {
        text = Localize("ui_restart_confirm_scene");
    }
    Menus().ShowMessageYesNo(text, &RestartLevel);
}

void GameMenuHandler::RestartLevel() {
    const auto level = FrontendPorts::FindRunningLevel();
    // A scene without a level, such as the proving ground, has no progress to reset: it only loads again.
    if (level) {
        // The saves are reset before the level is left, and the load events come last, so that the
        // level is entered anew from the reset state.
        FrontendPorts::ResetRunningLevelSaves();
        FrontendPorts::ProcessExitLevelEvents(FrontendPorts::LevelExitReason::Restart);
        FrontendPorts::ProcessLoadLevelEvents();
    }
    HintsManager::Instance().SetExpanded(true);
    // Without a level the active scene's own name is used, which loads the same scene again.
    LoadingManager::Instance()->LoadScene(level ? level->sceneName : Scenes::Active().Name());
}

void GameMenuHandler::OnExit() {
    // Uses the same message builder as leaving to the main menu, so the hint follows the same
    // rule.
    Menus().ShowMessageYesNo(UpdateConfirmMessage(Localize("ui_exit_confirm")), [] { Application::Quit(); });
}

}  // namespace Korvane::Gui
