// "ChallangeMenu": every challenge as a card with its stars and lock, the chosen one's task, best time and bonus
// goals, and the way into it; and the bonus-goal line that it and the welcome screen share.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/button.h"
#include "interface/widgets/toggle_group.h"
#include "levels/core/level_configuration.h"

namespace Korvane::Gui {

/// One bonus goal, struck through once it is earned.
class ChallengeBonusObjectiveCard final : public Engine::Component {
public:
    static void Describe(Engine::Type<ChallengeBonusObjectiveCard>& type);

    void SetData(Level::BonusObjective value);
    void SetActive(bool value);
    void RefreshUI();

    void OnFirstFrame() override;

private:
    Engine::Routine KeepLineOnTop();

    Engine::Ref<Engine::Ui::Text> label;
    Engine::Ref<Engine::Ui::Image> line;
    Level::BonusObjective objective;
    bool isActive = false;
};

class ChallengeCard final : public Engine::Component {
public:
    using ChallengeConfiguration = Level::ChallengeConfiguration;

    static void Describe(Engine::Type<ChallengeCard>& type);

    ChallengeConfiguration* ChallengeConfig() const { return challenge.get(); }
    void SetChallengeConfig(std::shared_ptr<ChallengeConfiguration> value);
    bool IsSelected() const { return isSelected; }
    bool IsLocked() const { return isLocked; }
    void Select(bool value);
    void Lock(bool value);
    Button* CardBtn() const { return cardBtn.Get(); }

    void OnClickChallangeCard() { onClick.Raise(); }
    Engine::EventList<>& OnClick() { return onClick; }

    void RefreshUI();
    void RefreshText();
    void RefreshStars();

    void OnDestroy() override { onClick.RemoveAll(); }

private:
    Engine::Ref<Engine::Ui::Text> challangeCaptionText;
    Engine::Ref<Engine::Ui::Text> lockMessageText;
    Engine::Ref<Engine::Ui::Image> challangeIcon;
    Engine::Ref<Engine::Object> starsContainer;
    Engine::Ref<Button> cardBtn;
    Engine::Ref<ToggleGroup> selectToggleGroup;
    Engine::Ref<ToggleGroup> lockToggleGroup;
    Engine::Color normalColor = Engine::Color::White();
    Engine::Color selectedColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color lockedColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::EventList<> onClick;

    std::shared_ptr<ChallengeConfiguration> challenge;
    bool isSelected = false;
    bool isLocked = false;
};

class ChallengeMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "ChallangeMenu";
    static constexpr std::string_view lastChallengeKey = "last_challenge";

    static void Describe(Engine::Type<ChallengeMenuHandler>& type);

    void OnMenuShowed() { RefreshList(); }
    void OnContinueToggleBtnHandler();
    void OnStartBtnClickHandler();
    void OnBackBtnClickHandler();
    void RefreshText() {}
    void ContinueChallenge(Level::ChallengeConfiguration& challenge) { StartChallenge(challenge); }

    ChallengeCard* SelectedChallengeCard() const { return selectedChallengeCard.Get(); }
    void SetSelectedChallengeCard(ChallengeCard* card);

private:
    void RefreshList();
    void RefreshUI();
    void SetDataToInfoLayout(Level::ChallengeConfiguration& challenge);
    void OnCardClick(ChallengeCard& card);
    void StartNewChallenge(Level::ChallengeConfiguration& challenge);
    void StartChallenge(Level::ChallengeConfiguration& challenge);
    bool IsContinue() const { return continueToggle && continueToggle->Toggled(); }

    Engine::Ref<Engine::Object> completeTextLayoutElement;
    Engine::Ref<Engine::Object> bonusTasksParent;
    Engine::Ref<ChallengeBonusObjectiveCard> bonusTaskTemplate;
    Engine::Ref<Engine::Ui::Text> infoCaptionText;
    Engine::Ref<Engine::Ui::Text> infoMainTaskText;
    Engine::Ref<Engine::Ui::Text> infoRetryHintText;
    Engine::Ref<ChallengeCard> challangeCardTemplate;
    Engine::Ref<Engine::Object> contentContainer;
    Engine::Ref<Button> challengeStartButton;
    Engine::Ref<Button> continueToggleBtn;
    Engine::Ref<ToggleGroup> continueToggle;
    std::vector<Engine::Ref<ChallengeCard>> challengeCards;
    Engine::Ref<ChallengeCard> selectedChallengeCard;
};

/// "ChallengeWelcomeMenu", as a challenge begins: its task and the bonus goals not earned yet.
class ChallengeWelcomeMenuHandler final : public Engine::Component {
public:
    static void Describe(Engine::Type<ChallengeWelcomeMenuHandler>& type);

    void OnMenuShown();
    void OnCloseBtnClickHandler();
    void RefreshUI();

private:
    Engine::Ref<Engine::Object> bonusContainer;
    Engine::Ref<Engine::Object> bonusDescContainer;
    Engine::Ref<Engine::Ui::Text> levelName;
    Engine::Ref<Engine::Ui::Text> mainDesc;
    std::vector<Engine::Ref<Engine::Ui::Text>> bonusDescs;
    std::shared_ptr<Engine::AudioClip> successClip;
};

/// A challenge is open when it was finished before, needs no other, or the one that it needs was finished.
/// Without a required challenge `requiredCompletedTime` is empty.
bool IsChallengeLocked(float completedTime, std::optional<float> requiredCompletedTime);
/// The earned flags, fitted to `count` goals: missing ones are not earned, extra ones are dropped.
std::vector<bool> EarnedBonusObjectives(const Level::ChallengeConfiguration::State& state, int count);

}  // namespace Korvane::Gui
