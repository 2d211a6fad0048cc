// The pause menu "GameMenu" of every level: while it has the focus the game stands still and its sounds are muted.
#pragma once

#include "framework/singletons/singletons.h"

namespace Korvane::Gui {

/// From here the player resumes, opens the settings or the achievements, restarts the level, leaves to the main
/// menu or quits; the last three ask first.
class GameMenuHandler final : public Vek::Singletons::SceneSingletonBehaviour<GameMenuHandler> {
public:
    static constexpr std::string_view menuName = "GameMenu";

    static void Describe(Engine::Type<GameMenuHandler>& type);

    /// What the HUD's pause button calls: hides the HUD and shows the menu.
    void OnMenuShown();
    void OnMenuActivated();
    void OnMenuClosed();
    void OnResume();
    void OnSettings();
    void OnAchievements();
    void OnRestart();
    void OnMainMenu();
    void OnExit();

    /// Adds the hint that progress is saved, unless the level is the tutorial or already finished.
    static std::string UpdateConfirmMessage(std::string message);

private:
    void OnInit() override {}
    /// A level that is unloaded while paused must not leave the game standing still.
    void OnRelease() override;

    static void LeaveToMainMenu();
    static void RestartLevel();
};

}  // namespace Korvane::Gui
