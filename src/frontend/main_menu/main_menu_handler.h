// The hub of the scene "MainMenu": it signs the player in, loads the progress before any button can be used, and
// leads to every screen of the front end and into the levels.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/graphics/canvas_group.h"
#include "framework/services/account/account_service.h"
#include "framework/services/save/save_keys.h"
#include "interface/widgets/button.h"

namespace Korvane::Gui {

/// Its loading states: ready, signing in, loading, waiting for a cloud conflict to be resolved. In all but the first
/// the buttons are locked behind the cloud-load layout, whose cancel control gives up the wait.
class MainMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view tutorialStartedKeyName = "TutorialStarted";
    static constexpr std::string_view tutorialSceneName = "game_tutorial";
    static constexpr std::string_view provingSceneName = "game_proving";
    static constexpr float lockedButtonsAlpha = 0.4f;

    static void Describe(Engine::Type<MainMenuHandler>& type);

    /// Each time the main menu gains the focus.
    void OnMenuActivated();

    void OnSinglePlayer();
    void OnChallenges();
    void OnSettings();
    void OnAchievements();
    void OnGameProvingStart();
    void OnTutorial();
    void OnFeedback();
    void OnExit();
    void OnCloudLoadCancel();

    /// The mail that the feedback button opens, with every space of the subject as "%20".
    std::string FeedbackUrl() const;

    void OnDestroy() override;

private:
    void SigningInAndLoading();
    void EnableButtons(bool enable);
    void OnAccountStatusChanged(Vek::Services::AccountStatus status);
    static void TryInitAnalytics();
    void OnAfterLoad(Vek::Services::ISaveKeys& keys);
    void RefreshUI();
    void OnConflictResolved();

    Engine::Ref<Engine::Object> cloudLoadLayout;
    Engine::Ref<Engine::Ui::CanvasGroup> buttonsGroup;
    Engine::Ref<Button> missionsBtn;
    Engine::Ref<Button> freeGameBtn;
    Engine::Ref<Engine::Object> tutorialBtn;  ///< The play buttons wait for the tutorial only while it is offered.
    std::string email;                        ///< The feedback address; the scene gives it.
    std::string subject = "subject";

    bool forceLoadAfterConflict = false;
    bool isFirstActivation = true;
    bool lastIsForcedLogOut = false;
};

}  // namespace Korvane::Gui
