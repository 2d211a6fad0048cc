// A fixture for the front end: the real game from its first start, with the questions of a fresh profile answered.
#pragma once

#include "engine/core/time.h"
#include "interface/menus/menu_manager.h"
#include "play/player/player.h"

namespace Testing {

class FrontEnd : public Player {
protected:
    /// From the launch of a fresh profile, past a splash screen and the storage question, to the privacy prompt.
    void ReachPrivacyPrompt() {
        Launch();
        RunSeconds(1.0);
        PressKey("space");
        WaitUntil("the storage is asked for", [] { return SeesText("storage"); });
        Tap("OkButton");
        WaitUntil("the privacy policy is shown", [] { return CanTap("AcceptBtn"); });
    }

    /// On to the main menu, with its buttons usable.
    void ReachMainMenu() {
        ReachPrivacyPrompt();
        Tap("AcceptBtn");
        WaitForMainMenu();
    }

    /// Takes the main menu's offer of the tutorial and leaves it at once through the pause menu, as a newcomer who
    /// only wants to drive would. The play buttons wait for this on a fresh profile.
    void LeaveTheTutorial() {
        Tap("TutorialBtn");
        Tap("OkButton");
        WaitForScene("game_tutorial");
        Tap("PauseBtn");
        Tap("MainMenuBtn");
        Tap("OkButton");
        WaitUntil("the tutorial ends", [] { return Engine::Scenes::Find("Loading") != nullptr; });
        WaitForMainMenu();
    }

    /// On to the main menu of a profile that has seen the tutorial, with the play buttons usable.
    void ReachMainMenuReadyToPlay() {
        ReachMainMenu();
        LeaveTheTutorial();
    }

    static Korvane::Gui::MenuManager& Menus() { return *Korvane::Gui::MenuManager::Instance(); }
    static bool Shows(std::string_view menu) { return Menus().IsMenuShowing(menu); }
    static bool IsPaused() { return Engine::Time::Scale() == 0.0f; }

    /// The three shapes of screen that every menu must fit.
    static constexpr std::pair<const char*, Engine::Int2> screens[] = {
        {"4x3", {1024, 768}}, {"16x9", {1280, 720}}, {"20x9", {1600, 720}}};

    /// A picture of the screen at each shape, and back to 16:9.
    void PhotographAtEveryShape(std::string_view name) {
        for (const auto& [shape, size] : screens) {
            ResizeScreen(size);
            RunSeconds(0.3);
            Screenshot(fmt::format("{}-{}", name, shape));
        }
        ResizeScreen({1280, 720});
    }
};

}  // namespace Testing
