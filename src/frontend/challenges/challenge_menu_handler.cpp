/*
 * Fills the challenge selection screen and the welcome screen from the challenge configurations.
 * Showing the selection screen rebuilds its cards, locks them and picks one; a pick goes through
 * SetSelectedChallengeCard, which keeps highlights, start button, info panel and continue toggle
 * in step. Starting reads that pick and the toggle, wipes the saved run unless the player
 * continues, then records the challenge and loads its scene. The recorded caption id lets the next
 * rebuild pick the same card again. The welcome screen holds no pick and reads the running
 * challenge when it is shown.
 */
#include "frontend/challenges/challenge_menu_handler.h"

#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/ports.h"
#include "interface/menus/menu_manager.h"
#include "interface/widgets/gui_sound_manager.h"
#include "levels/core/level_manager.h"
#include "levels/core/levels_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Level::ChallengeConfiguration;
using Level::LevelsManager;
using Vek::Services::Localize;
using Vek::Services::ServicesManager;

namespace {

constexpr float lineRaisePeriod = 0.25f;  ///< Seconds of game time.

// An unbound text is skipped, so callers need not test each label before filling it.
void SetText(const Ref<Ui::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

void PlayClip(const std::shared_ptr<AudioClip>& clip) {
    if (const auto& sounds = GuiSoundManager::Instance(); clip && sounds) {
        sounds->Play(clip);
    }
}

// Hands out shared ownership, which the bare pointer from a card's ChallengeConfig() cannot give.
// Null when there is no levels manager or no challenge has that scene name.
std::shared_ptr<ChallengeConfiguration> FindChallenge(std::string_view name) {
    const auto& levels = LevelsManager::Instance();
    if (!levels) {
        return nullptr;
    }
    for (const auto& challenge : levels->Challenges()) {
        if (challenge && challenge->SceneName() == name) {
            return challenge;
        }
    }
    return nullptr;
}

}  // namespace

// A time of zero stands for "never finished", so the exact float comparison is a flag test, not
// arithmetic. Own time 0 with required time 0 is locked; 0 with 95 is open; 80 with 0 stays open
// because it was finished before; 0 with an empty optional is open.
bool IsChallengeLocked(float completedTime, std::optional<float> requiredCompletedTime) {
    return completedTime == 0.0f && requiredCompletedTime && *requiredCompletedTime == 0.0f;
}

std::vector<bool> EarnedBonusObjectives(const ChallengeConfiguration::State& state, int count) {
    std::vector<bool> earned = state.CompletedBonusObjectives();
    // Flags {true} with a count of 3 become {true, false, false}; three flags with a count of 2
    // lose the last. The max keeps a negative count from turning into a huge unsigned size.
    earned.resize(std::max(count, 0), false);
    return earned;
}

// A bonus goal

void ChallengeBonusObjectiveCard::Describe(Type<ChallengeBonusObjectiveCard>& type) {
    type.Field("label", &ChallengeBonusObjectiveCard::label)
        .Field("line", &ChallengeBonusObjectiveCard::line)
        .Field("isActive", &ChallengeBonusObjectiveCard::isActive);
}

void ChallengeBonusObjectiveCard::SetData(Level::BonusObjective value) {
    objective = value;
    RefreshUI();
}

void ChallengeBonusObjectiveCard::SetActive(bool value) {
    isActive = value;
    RefreshUI();
}

// Safe to run before SetData: an objective that does not exist leaves the label as it is, while
// the line still follows isActive.
void ChallengeBonusObjectiveCard::RefreshUI() {
    if (objective.IsExist()) {
        SetText(label, "- " + objective.Configuration().DescriptionText());
    }
    if (line) {
        line->Owner().SetActive(isActive);
        line->Owner().SetAsLastSibling();
    }
}

void ChallengeBonusObjectiveCard::OnFirstFrame() {
    StartRoutine(KeepLineOnTop());
}

// The loop has no exit of its own. It raises the line again every quarter second, so a sibling
// that is added or moved behind it later covers the order set by RefreshUI only until the next
// pass.
Routine ChallengeBonusObjectiveCard::KeepLineOnTop() {
    while (true) {
        if (line) {
            line->Owner().SetAsLastSibling();
        }
        co_await GameSeconds(lineRaisePeriod);
    }
}

// A card

void ChallengeCard::Describe(Type<ChallengeCard>& type) {
    type.Field("challangeCaptionText", &ChallengeCard::challangeCaptionText)
        .Field("lockMessageText", &ChallengeCard::lockMessageText)
        .Field("challangeIcon", &ChallengeCard::challangeIcon)
        .Field("starsContainer", &ChallengeCard::starsContainer)
        .Field("cardBtn", &ChallengeCard::cardBtn)
        .Field("selectToggleGroup", &ChallengeCard::selectToggleGroup)
        .Field("lockToggleGroup", &ChallengeCard::lockToggleGroup)
        .Field("normalColor", &ChallengeCard::normalColor)
        .Field("selectedColor", &ChallengeCard::selectedColor)
        .Field("lockedColor", &ChallengeCard::lockedColor)
        .Field("onClick", &ChallengeCard::onClick)
        .Method("OnClickChallangeCard", &ChallengeCard::OnClickChallangeCard);
}

void ChallengeCard::SetChallengeConfig(std::shared_ptr<ChallengeConfiguration> value) {
    // Stored first, since the three refreshes below read it.
    challenge = std::move(value);
    RefreshText();
    RefreshUI();
    RefreshStars();
}

void ChallengeCard::Select(bool value) {
    isSelected = value;
    RefreshUI();
}

// Redraws only the UI part, as neither the texts nor the stars depend on the lock. The menu calls
// this before choosing a card, because the start button is set from IsLocked().
void ChallengeCard::Lock(bool value) {
    isLocked = value;
    RefreshUI();
}

void ChallengeCard::RefreshText() {
    if (!challenge) {
        return;
    }
    SetText(challangeCaptionText, Localize(challenge->CaptionID()));
    const auto& levels = LevelsManager::Instance();
    // Null when the challenge needs no other or the name is unknown; the lock message is then
    // formatted with an empty caption.
    const ChallengeConfiguration* required = levels ? levels->Challenge(challenge->RequiredLevelName()) : nullptr;
    SetText(lockMessageText, Format(Localize("chlg_locked"), required ? Localize(required->CaptionID()) : ""));
}

void ChallengeCard::RefreshUI() {
    if (challenge && challangeIcon) {
        challangeIcon->SetSprite(challenge->Icon());
        challangeIcon->Owner().SetActive(challenge->Icon() != nullptr);  // No blank frame for a missing picture.
    }
    if (selectToggleGroup) {
        selectToggleGroup->SetToggled(isSelected);
    }
    if (challangeCaptionText) {
        // The lock outranks the selection: a card that is both locked and selected gets
        // lockedColor.
        challangeCaptionText->SetColor(isLocked ? lockedColor : isSelected ? selectedColor : normalColor);
    }
    if (lockToggleGroup) {
        lockToggleGroup->SetToggled(isLocked);
    }
    if (cardBtn) {
        // Set before the navigation mode is worked out, because the test below asks the button for
        // its enabled state. A card that is hidden or disabled is taken out of vertical
        // navigation.
        cardBtn->SetButtonEnabled(!isLocked);
        const bool navigable = cardBtn->Owner().IsActiveInTree() && cardBtn->IsEnabled() && cardBtn->Enabled();
        cardBtn->navigation.mode = navigable ? Ui::Navigation::Mode::Vertical : Ui::Navigation::Mode::None;
    }
}

void ChallengeCard::RefreshStars() {
    if (!challenge || !starsContainer) {
        return;
    }
    const auto& flags = challenge->ChallengeState().CompletedBonusObjectives();
    // Stars show how many goals were earned, not which ones. With 2 earned and 3 stars the tests
    // are 2 > 0, 1 > 0 and 0 > 0, so the first two light up. The count is signed and may fall
    // below zero when there are more children than earned goals.
    auto earned = std::ranges::count(flags, true);
    for (const auto& child : starsContainer->Children()) {
        if (auto* star = child->Get<ToggleGroup>()) {
            star->SetToggled(earned > 0);
        }
        // Counts down for each child, so one without a ToggleGroup still uses up a place.
        --earned;
    }
}

// The screen

void ChallengeMenuHandler::Describe(Type<ChallengeMenuHandler>& type) {
    type.Field("completeTextLayoutElement", &ChallengeMenuHandler::completeTextLayoutElement)
        .Field("bonusTasksParent", &ChallengeMenuHandler::bonusTasksParent)
        .Field("bonusTaskTemplate", &ChallengeMenuHandler::bonusTaskTemplate)
        .Field("infoCaptionText", &ChallengeMenuHandler::infoCaptionText)
        .Field("infoMainTaskText", &ChallengeMenuHandler::infoMainTaskText)
        .Field("infoRetryHintText", &ChallengeMenuHandler::infoRetryHintText)
        .Field("challangeCardTemplate", &ChallengeMenuHandler::challangeCardTemplate)
        .Field("contentContainer", &ChallengeMenuHandler::contentContainer)
        .Field("challengeStartButton", &ChallengeMenuHandler::challengeStartButton)
        .Field("continueToggleBtn", &ChallengeMenuHandler::continueToggleBtn)
        .Field("continueToggle", &ChallengeMenuHandler::continueToggle)
        .Method("OnMenuShowed", &ChallengeMenuHandler::OnMenuShowed)
        .Method("OnContinueToggleBtnHandler", &ChallengeMenuHandler::OnContinueToggleBtnHandler)
        .Method("OnStartBtnClickHandler", &ChallengeMenuHandler::OnStartBtnClickHandler)
        .Method("OnBackBtnClickHandler", &ChallengeMenuHandler::OnBackBtnClickHandler);
}

void ChallengeMenuHandler::RefreshList() {
    // The old cards and the selection are forgotten before the cards are destroyed. If a binding
    // or the levels manager is missing, the list stays empty and nothing is selected.
    challengeCards.clear();
    selectedChallengeCard = nullptr;
    const auto& levels = LevelsManager::Instance();
    if (!contentContainer || !challangeCardTemplate || !levels) {
        return;
    }
    // Clears the whole container, so nothing that has to last, the card template included, may be
    // kept inside it.
    for (const auto& child : contentContainer->Children()) {
        child->Destroy();
    }
    for (const auto& challenge : levels->Challenges()) {
        ChallengeCard& card = Instantiate(*challangeCardTemplate, {.parent = contentContainer.Get(), .active = true});
        card.Owner().SetName(challenge->SceneName());  // So that a card can be found by its challenge.
        card.SetChallengeConfig(challenge);
        // A null result becomes an empty optional below, which IsChallengeLocked reads as "needs
        // no other" and leaves the card open.
        ChallengeConfiguration* required = levels->Challenge(challenge->RequiredLevelName());
        card.Lock(
            IsChallengeLocked(challenge->MainObjectives().CompletedTime(),
                              required ? std::optional(required->MainObjectives().CompletedTime()) : std::nullopt));
        // The handler holds a Ref and tests it at the click instead of keeping a plain reference
        // to a card that the next rebuild destroys.
        const Ref<ChallengeCard> clicked = &card;
        card.OnClick().Add(this, [this, clicked] {
            if (clicked) {
                OnCardClick(*clicked);
            }
        });
        challengeCards.push_back(clicked);
    }
    if (challengeCards.empty()) {
        return;
    }
    // Compared with caption ids, because that is what StartChallenge writes, although the cards
    // are named by scene name. An id that matches no card falls back to the first one. The card
    // found may be locked; it is still shown, but cannot be started.
    const std::string last = ServicesManager::Instance()->Save().GetString(lastChallengeKey, "");
    const auto remembered = std::ranges::find_if(
        challengeCards, [&](const Ref<ChallengeCard>& card) { return card->ChallengeConfig()->CaptionID() == last; });
    ChallengeCard& chosen = remembered != challengeCards.end() ? **remembered : *challengeCards.front();
    SetSelectedChallengeCard(&chosen);
    Ui::EventSystem* events = Ui::EventSystem::Current();
    // Moves the input focus to the chosen card too, unless it is already there.
    if (chosen.CardBtn() && events && events->Selected() != &chosen.CardBtn()->Owner()) {
        chosen.CardBtn()->Select();
    }
}

void ChallengeMenuHandler::OnCardClick(ChallengeCard& card) {
    // Choosing the same card again would run RefreshUI and reset the continue toggle, losing what
    // the player had set there.
    if (&card == selectedChallengeCard.Get()) {
        return;
    }
    SetSelectedChallengeCard(&card);
}

void ChallengeMenuHandler::SetSelectedChallengeCard(ChallengeCard* card) {
    // Assigned before RefreshUI, which reads the member and not the argument. Null is allowed: it
    // deselects the cards and disables the start button, but leaves the info panel and the toggle
    // as they were.
    selectedChallengeCard = card;
    for (const Ref<ChallengeCard>& each : challengeCards) {
        if (each) {
            each->Select(each.Get() == card);
        }
    }
    // Set at every choice, the remembered one included, so that a locked challenge cannot be started.
    if (challengeStartButton) {
        challengeStartButton->SetButtonEnabled(card && !card->IsLocked());
    }
    if (card && card->ChallengeConfig()) {
        SetDataToInfoLayout(*card->ChallengeConfig());
    }
    RefreshUI();
}

void ChallengeMenuHandler::RefreshUI() {
    const ChallengeCard* card = selectedChallengeCard.Get();
    if (!card || !card->ChallengeConfig()) {
        return;
    }
    const bool isNew = card->ChallengeConfig()->Status().IsNew();
    if (continueToggleBtn) {
        // Without a saved run there is nothing to continue, so the player cannot switch the toggle
        // on, and OnStartBtnClickHandler takes the new-run path.
        continueToggleBtn->SetButtonEnabled(!isNew);
    }
    if (continueToggle) {
        continueToggle->SetToggled(!isNew);  // A challenge with a saved run starts in continue mode.
    }
}

void ChallengeMenuHandler::SetDataToInfoLayout(ChallengeConfiguration& challenge) {
    const float best = challenge.MainObjectives().CompletedTime();
    if (completeTextLayoutElement) {
        completeTextLayoutElement->SetActive(best != 0.0f);
    }
    // The hint gives the best time divided by 60 with no decimals: 180 is shown as 3. Without a
    // best time the text is not rewritten, as there is no number to put in it.
    if (best != 0.0f) {
        SetText(infoRetryHintText, Format(Localize("chlg_retry_hint"), Format("{0:F0}", best / 60.0f)));
    }
    SetText(infoCaptionText, Localize(challenge.CaptionID()));
    SetText(infoMainTaskText, Localize(challenge.MainObjectives().DescriptionID()));
    if (!bonusTasksParent || !bonusTaskTemplate) {
        return;
    }
    for (const auto& child : bonusTasksParent->Children()) {
        child->Destroy();
    }
    Level::LevelBonusObjectives& bonus = challenge.BonusObjectives();
    // Has exactly one flag for each goal, which keeps earned[index] in range below even when the
    // saved state holds fewer flags.
    const std::vector<bool> earned = EarnedBonusObjectives(challenge.ChallengeState(), bonus.Count());
    for (int index = 0; index < bonus.Count(); ++index) {
        auto& line = Instantiate(*bonusTaskTemplate, {.parent = bonusTasksParent.Get(), .active = true});
        line.SetData(bonus.GetObjective(index));
        line.SetActive(earned[index]);
    }
}

void ChallengeMenuHandler::OnContinueToggleBtnHandler() {
    if (continueToggle) {
        continueToggle->SetToggled(!continueToggle->Toggled());
    }
}

void ChallengeMenuHandler::OnStartBtnClickHandler() {
    ChallengeCard* card = selectedChallengeCard.Get();
    // Checks the lock again rather than relying on the disabled button alone.
    if (!card || !card->ChallengeConfig() || card->IsLocked()) {
        return;
    }
    ChallengeConfiguration& challenge = *card->ChallengeConfig();
    // Three ways on: continuing keeps the saved run, a new challenge starts at once, and a
    // challenge with a saved run but the toggle off asks first, because starting over deletes that
    // run.
    if (IsContinue()) {
        StartChallenge(challenge);
    } else if (challenge.Status().IsNew()) {
        StartNewChallenge(challenge);
    } else {
        // The answer arrives after this method has returned, so the handler needs its own share of
        // the challenge and not the reference taken from the card. If the lookup fails, confirming
        // does nothing.
        const std::shared_ptr<ChallengeConfiguration> kept = FindChallenge(challenge.SceneName());
        MenuManager::Instance()->ShowMessageYesNo(
            Localize("ui_new_game_confirm") + "\n" + Localize("ui_progress_warning"), [this, kept] {
                if (kept) {
                    StartNewChallenge(*kept);
                }
            });
    }
}

void ChallengeMenuHandler::StartNewChallenge(ChallengeConfiguration& challenge) {
    ServicesManager& services = *ServicesManager::Instance();
    // The file save is pointed at this challenge only while its data is deleted and written back.
    // The name has to be set before DeleteAll, or another file would be wiped, and it is changed
    // again before the level starts.
    services.SetFileSaveName(challenge.SceneName());
    services.FileSave().DeleteAll();
    services.FileSave().SetEnabledSaveBeforLoad(true);
    services.FileSave().Save();
    services.SetFileSaveName("");
    challenge.ResetSaves();
    StartChallenge(challenge);
}

void ChallengeMenuHandler::StartChallenge(ChallengeConfiguration& challenge) {
    Vek::Services::ISaveService& device = ServicesManager::Instance()->Save();
    // Written and saved before the scene load, so that RefreshList finds it when the menu is next
    // shown. ContinueChallenge comes through here as well, so a continued challenge is remembered
    // too.
    device.SetString(lastChallengeKey, challenge.CaptionID());
    device.Save();
    FrontendPorts::ProcessLoadLevelEvents(challenge.SceneName());
    LoadingManager::Instance()->LoadScene(challenge.SceneName());
}

void ChallengeMenuHandler::OnBackBtnClickHandler() {
    // Closes by the name of the owning object, which must therefore be the name the menu manager
    // knows this menu by.
    MenuManager::Instance()->Close(Owner().Name());
}

// The welcome screen

void ChallengeWelcomeMenuHandler::Describe(Type<ChallengeWelcomeMenuHandler>& type) {
    type.Field("bonusContainer", &ChallengeWelcomeMenuHandler::bonusContainer)
        .Field("bonusDescContainer", &ChallengeWelcomeMenuHandler::bonusDescContainer)
        .Field("levelName", &ChallengeWelcomeMenuHandler::levelName)
        .Field("mainDesc", &ChallengeWelcomeMenuHandler::mainDesc)
        .Field("bonusDescs", &ChallengeWelcomeMenuHandler::bonusDescs)
        .Field("successClip", &ChallengeWelcomeMenuHandler::successClip)
        .Method("OnMenuShown", &ChallengeWelcomeMenuHandler::OnMenuShown)
        .Method("OnCloseBtnClickHandler", &ChallengeWelcomeMenuHandler::OnCloseBtnClickHandler);
}

void ChallengeWelcomeMenuHandler::OnMenuShown() {
    PlayClip(successClip);
    RefreshUI();
}

void ChallengeWelcomeMenuHandler::RefreshUI() {
    const auto& manager = Level::LevelManager::Instance();
    // The mode test must come first: it is what makes the static_cast below valid. In other modes
    // the screen is left as it is.
    if (!manager || manager->Configuration().Mode() != Level::LevelMode::Challenge) {
        return;
    }
    auto& challenge = static_cast<ChallengeConfiguration&>(manager->Configuration());
    SetText(levelName, Localize(challenge.CaptionID()));
    SetText(mainDesc, Localize(challenge.MainObjectives().DescriptionID()));
    Level::LevelBonusObjectives& bonus = challenge.BonusObjectives();
    const int count = bonus.Count();
    if (std::ssize(bonusDescs) < count) {
        Log::Error("Bonus Descs array lengh is not enough to hold all bonus descriptions, add more elements to it");
    }
    // Only the lines that exist are filled.
    const std::vector<bool> earned = EarnedBonusObjectives(challenge.ChallengeState(), count);
    // With 5 goals and 3 lines only the first 3 are written, after the error is logged. Lines
    // beyond the number of goals are not touched.
    for (int index = 0; index < std::min(count, static_cast<int>(bonusDescs.size())); ++index) {
        if (const Ref<Ui::Text>& line = bonusDescs[index]) {
            line->SetText("- " + bonus.GetObjective(index).Configuration().DescriptionText());
            line->Owner().SetActive(!earned[index]);
        }
    }
    if (bonusContainer) {
        // Counts over all goals, also those without a line. The block is hidden when each goal is
        // earned and also when the challenge has none.
        bonusContainer->SetActive(std::ranges::count(earned, false) > 0);
    }
    if (bonusDescContainer) {
        // Comes last, so that the layout is measured with the final texts and visible lines.
        Ui::Layout::RebuildNow(*bonusDescContainer);
    }
}

void ChallengeWelcomeMenuHandler::OnCloseBtnClickHandler() {
    PlayClip(successClip);
    MenuManager::Instance()->Close(Owner().Name());
}

}  // namespace Korvane::Gui
