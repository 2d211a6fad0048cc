// The end of a challenge: "ChallengeCompleteMenu" with the run's time, the bonus goals earned and the stars that they
// give, and "ChallengeFailMenu" with the reason of a failure.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/render/effects/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/button.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Gui {

class ChallengeCompleteMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "ChallengeCompleteMenu";
    static constexpr std::string_view MainMenuScaneName = "MainMenu";
    static constexpr float starDelay = 0.25f;  ///< Seconds of game time between the stars.

    static void Describe(Engine::Type<ChallengeCompleteMenuHandler>& type);

    void OnMenuShown();
    /// Fills the screen and records the run: the best time, and every star earned.
    void RefreshUI();
    void OnReturnToMainMenuBtnClickHandler();
    void OnRestartBtnClickHandler();
    void OnNextChallengeBtnClickHandler();
    /// Draws each bonus line's strike-through over its text.
    void MoveLineBelowMesh();
    void OnBonusObjectiveCompleted(Level::BonusObjective objective);

    void OnWake() override;
    void OnDestroy() override;

private:
    void Leave(const Engine::Handler<>& step);
    Engine::Routine ShowStars(int count);

    Engine::Ref<Button> nextChallengeBtn;
    Engine::Ref<Engine::Ui::Text> levelName;
    Engine::Ref<Engine::Ui::Text> timeGameStatistics;
    Engine::Ref<Engine::Ui::Text> fuelGameStatistics;
    Engine::Ref<Engine::Ui::Text> distanceGameStatistics;
    Engine::Ref<Engine::Object> bonusContainer;
    std::vector<Engine::Ref<Engine::Ui::Image>> bonusStarIcons;
    std::vector<Engine::Ref<Engine::ParticleSystem>> bonusStarParticles;
    std::vector<Engine::Ref<Engine::Ui::Text>> bonusDescs;
    std::shared_ptr<Engine::AudioClip> successClip;
    std::string nextChallengeName;
    std::vector<Engine::Tween> starTweens;
};

class ChallengeFailMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "ChallengeFailMenu";

    static void Describe(Engine::Type<ChallengeFailMenuHandler>& type);

    /// The text id of why the challenge failed; empty for none.
    void SetMessageId(std::string id) { messageId = std::move(id); }
    void OnMenuShown();
    void RefreshText();
    void RefreshUI() {}
    void OnRestartBtnClickHandler();

private:
    Engine::Ref<Engine::Ui::Text> infoText;
    std::shared_ptr<Engine::AudioClip> successClip;
    std::string messageId;
};

/// The star animation of the level-end screens and the rating prompt: each star of the first `count` swells and
/// settles in turn, with a burst of its particles.
Engine::Tween PopStar(Engine::Component& host, Engine::Object& star, Engine::ParticleSystem* particles, int index,
                      float delay);

}  // namespace Korvane::Gui
