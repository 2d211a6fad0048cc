// The tutorial level's controller: it prepares the level for the script and starts it, watches for a stuck or
// wrecked truck, shows the failure box with its retry, fades the screen around a restore to the last checkpoint,
// places the guidance arrows on the HUD and ends the tutorial with the way on.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "framework/singletons/singletons.h"
#include "levels/core/level_configuration.h"
#include "trucks/logs/logs.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial {

class HUDButtons;
class TutorialMenuController;

class TutorialManager final : public Vek::Singletons::SceneSingletonBehaviour<TutorialManager> {
public:
    /// Seconds that the truck may push without moving before the restore hint is offered.
    static constexpr float stuckSeconds = 10.0f;
    /// Seconds that the truck may stay wrecked before the tutorial fails.
    static constexpr float brokenSeconds = 5.0f;
    /// Ground speed, m/s, below which a pushing truck counts as stuck.
    static constexpr float stuckSpeed = 0.5f;
    /// The vertical part of the truck's up vector below which it lies on its side or roof.
    static constexpr float overturnedUp = 0.15f;

    static void Describe(Engine::Type<TutorialManager>& type);

    TutorialManager();
    ~TutorialManager() override;

    void OnFirstFrame() override;

    /// Everything that the set-up made; each is there from the controller's first frame on.
    HUDButtons& HudButtons() const;
    TutorialMenuController& MenuController() const;
    bool HasGuidance() const { return static_cast<bool>(hudButtons); }
    bool IsFailed() const { return isFailed; }
    float BrokenTime() const { return brokenTime; }

    void StartProcessBroken();
    void StopProcessBroken();
    bool IsProcessBrokenRunning() const { return processBrokenCoro.IsRunning(); }

    /// Shows the failure box after `delay` seconds of real time, unless a failure is already pending or showing.
    void OnTutorialFail(float delay);
    /// A log load of the tutorial was lost: that fails the tutorial, except in its last sequence.
    void OnTutorialLogsMissed();
    /// Makes the loss of that load fail the tutorial, or no longer. Nothing without a controller.
    static void WatchLogsLoss(Physics::Trucks::Logs& logs, bool isWatched);
    /// The retry: fades to black, restores the last checkpoint and fades back in.
    void RestoreOnLastCheckPoint();
    void FinishTutorial();

    /// Called each frame by the route corridor while the truck strays, and while it does not.
    void ShowWarningMessage();
    void HideWarningMessage();

    /// Puts a pulsing arrow beside `target`, at the end of this frame, unless it has one already.
    void Highlight(Engine::Object& target, ArrowSide side, float offset);
    /// Fades out and destroys every arrow placed.
    void DestroyArrows();

    /// Moves that truck out of the way, 100 m down, and deactivates it.
    void DisableTruck(const std::string& truckName);

    void SendAnaliticsStartTutorial();
    void SendAnaliticsFinishTutorial();
    void SendAnaliticsSkipTutorial();
    void SendAnaliticsStep(int step);

    Engine::Event<> OnRestoreOnLastCheckPoint;
    Engine::Event<> OnTruckStuck;
    Engine::Event<> OnTruckMoved;
    Engine::Event<> OnTutorialFailed;

private:
    void OnInit() override {}
    void OnRelease() override;

    void Initialize();
    void StartTutorial();
    void SetupGuidance();
    void SetupRouteWarning();
    static void SetupLevelConfiguration();
    static void SetupTruck();
    void SetupTrailer();
    void ShowFailureMessage();
    void FadeWarningTo(float alpha);
    static void RequireMessageAnswer();
    void OnFinishToMainMenu();
    void OnFinishToNextLevel();

    Engine::Routine ProcessBroken();
    Engine::Routine Restore();
    Engine::Routine HighlightAtEndOfFrame(Engine::Ref<Engine::Object> target, ArrowSide side, float offset);

    Engine::Ref<Engine::Object> tutorialArrow;
    Engine::Ref<Engine::Object> stayOnRouteWarningTemplate;
    Engine::Ref<Engine::Ui::Image> globalFade;
    std::shared_ptr<Level::ChallengeConfiguration> nextLevelConfig;

    std::vector<Engine::Ref<Engine::Object>> arrows;
    Engine::Ref<Engine::Ui::CanvasGroup> stayOnRouteWarning;
    Engine::Tween warningFade;
    float warningAlpha = -1.0f;  ///< Where the warning's fade goes; none yet.
    float brokenTime = 0.0f;     ///< Seconds of game time that the truck has been wrecked without a break.
    bool isFailed = false;
    Engine::RoutineHandle processBrokenCoro;
    Engine::RoutineHandle restoreCoro;
    std::unique_ptr<HUDButtons> hudButtons;
    std::unique_ptr<TutorialMenuController> menuController;
};

}  // namespace Korvane::Tutorial
