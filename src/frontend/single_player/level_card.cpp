/*
 * Builds the level cards and runs the screen that offers them for a choice. MakeLevelCards copies
 * a template for each level of the LevelsManager, and the card's setters then redraw its texts and
 * pictures from the level's saved state. A tap goes through the card's OnClick event to the
 * screen, which stores the scene name in SinglePlayerState and closes the menu. The screen
 * subscribes to its cards when it is shown, and Clear has to undo both the subscriptions and the
 * cards, before a showing as well as after a closing.
 */
#include "frontend/single_player/level_card.h"

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "frontend/single_player/point_icons.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/levels_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Level::LevelsManager;
using Level::SinglePlayerConfiguration;
using Level::SinglePlayerState;
using Vek::Services::Localize;

namespace {

// A reference that is not set is skipped, so a card layout may do without some of the texts.
void SetText(const Ref<Ui::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

void SetToggled(const Ref<ToggleGroup>& group, bool value) {
    if (group) {
        group->SetToggled(value);
    }
}

}  // namespace

// Negative times count as zero, fractions are cut off and whole days are dropped: 90061 seconds
// are 25 h 1 min 1 s and give 1, 1 and 1.
ClockParts ClockPartsOf(float seconds) {
    const auto whole = static_cast<long long>(std::max(seconds, 0.0f));
    return {static_cast<int>(whole / 3600 % 24), static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60)};
}

// The mode named is that of the best result, not of the run in progress. Its name is translated
// first and then put into the translated sentence.
std::string FinishedText(SinglePlayerConfiguration& level) {
    const auto& state = level.SingleState();
    if (state.BestBalancePoints() <= 0) {
        return {};
    }
    const char* mode = state.IsBestHardcore() ? "ui_mode_hardcore" : "ui_mode_casual";
    return Format(Localize("game_map_complete_short"), Localize(mode));
}

// Without a LevelsManager the result is empty. If no level has the name `selected`, no card is
// marked.
std::vector<Ref<LevelCard>> MakeLevelCards(const LevelCard& cardTemplate, Object& parent, std::string_view selected) {
    std::vector<Ref<LevelCard>> cards;
    const auto& levels = LevelsManager::Instance();
    if (!levels) {
        return cards;
    }
    for (const auto& level : levels->Levels()) {
        LevelCard& card = Instantiate(cardTemplate, {.parent = &parent, .active = true});
        card.Owner().SetName(level->SceneName());  // So that a card can be found by its level.
        // This call already draws the card, unmarked. SetIsSelected(false) then returns early
        // because a new card starts unselected, so just the selected card is drawn a second time.
        card.SetLevelData(level);
        card.SetIsSelected(level->SceneName() == selected);
        cards.emplace_back(&card);
    }
    return cards;
}

// The card

void LevelCard::Describe(Type<LevelCard>& type) {
    // The compiler does not compare these strings with the members, so renaming a member leaves
    // its string as it was.
    type.Field("selectBtn", &LevelCard::selectBtn)
        .Field("selectedToggleGroup", &LevelCard::selectedToggleGroup)
        .Field("completedToggleGroup", &LevelCard::completedToggleGroup)
        .Field("playTimeToggleGroup", &LevelCard::playTimeToggleGroup)
        .Field("lockerToggleGroup", &LevelCard::lockerToggleGroup)
        .Field("levelIcon", &LevelCard::levelIcon)
        .Field("levelCaption", &LevelCard::levelCaption)
        .Field("completedText", &LevelCard::completedText)
        .Field("palyTimeText", &LevelCard::palyTimeText)
        .Field("logPointsRequiredText", &LevelCard::logPointsRequiredText)
        .Field("defaultMaterial", &LevelCard::defaultMaterial)
        .Field("greyscaleMaterial", &LevelCard::greyscaleMaterial)
        .Field("balancePointIcon", &LevelCard::balancePointIcon)
        .Field("balancePointLayout", &LevelCard::balancePointLayout)
        .Field("casualStarColor", &LevelCard::casualStarColor)
        .Field("hardcoreStarColor", &LevelCard::hardcoreStarColor)
        .Method("OnClickLevelCard", &LevelCard::OnClickLevelCard);
}

// The comparison is by pointer: progress that changes inside the same configuration does not
// redraw the card. The level screen gets fresh values by making new cards at each showing.
void LevelCard::SetLevelData(std::shared_ptr<SinglePlayerConfiguration> value) {
    if (value == levelData) {
        return;
    }
    levelData = std::move(value);
    RefreshText();
    RefreshUI();
}

void LevelCard::SetIsSelected(bool value) {
    if (value == isSelected) {
        return;
    }
    isSelected = value;
    RefreshText();
    RefreshUI();
}

void LevelCard::RefreshText() {
    if (!levelData) {
        return;
    }
    const auto& state = levelData->SingleState();
    SetText(levelCaption, Localize(levelData->CaptionID()));
    // For an unfinished level the text keeps its old content, which does no harm because RefreshUI
    // switches completedToggleGroup off under the same condition. The play time below is paired
    // with playTimeToggleGroup in the same way.
    if (state.BestBalancePoints() > 0) {
        SetText(completedText, FinishedText(*levelData));
    }
    if (state.Time() > 0.0f) {
        const ClockParts clock = ClockPartsOf(state.Time());
        SetText(palyTimeText,
                Format(Localize("game_statistics_time_short"), clock.hours, clock.minutes, clock.seconds));
    }
    SetText(logPointsRequiredText, Format(Localize("game_log_points_required"), PointsNeeded()));
}

void LevelCard::RefreshUI() {
    if (!levelData) {
        return;
    }
    const auto& state = levelData->SingleState();
    const int best = state.BestBalancePoints();
    if (levelIcon) {
        levelIcon->SetSprite(levelData->Icon());
        levelIcon->SetMaterial(best != 0 ? defaultMaterial : greyscaleMaterial);
    }
    SetToggled(completedToggleGroup, best > 0);
    SetToggled(playTimeToggleGroup, state.Time() > 0.0f);
    const Color starColor = state.IsBestHardcore() ? hardcoreStarColor : casualStarColor;
    // FillPointIcons takes the object that carries the icon, not the image component, hence
    // Owner(); an unset icon is passed on as null. The colour is applied after the filling, to the
    // whole line-up at once, since it depends on the best result and not on the single star.
    for (Object* star :
         FillPointIcons(balancePointLayout.Get(), balancePointIcon ? &balancePointIcon->Owner() : nullptr, best)) {
        if (auto* image = star->Get<Ui::Image>()) {
            image->SetColor(starColor);
        }
    }
    SetToggled(selectedToggleGroup, isSelected);
    SetToggled(lockerToggleGroup, IsLocked());
    if (selectBtn) {
        // Enabling comes first because the lines below read the button's state. A button that is
        // inactive in the tree gets no navigation, so that the focus cannot move to it. This is
        // worked out at each refresh and does not follow a later change of visibility.
        selectBtn->SetButtonEnabled(true);
        const bool navigable = selectBtn->Owner().IsActiveInTree() && selectBtn->IsEnabled() && selectBtn->Enabled();
        selectBtn->navigation.mode = navigable ? Ui::Navigation::Mode::Automatic : Ui::Navigation::Mode::None;
    }
}

// The screen

void LevelChooseMenuHandler::Describe(Type<LevelChooseMenuHandler>& type) {
    type.Field("contentContainer", &LevelChooseMenuHandler::contentContainer)
        .Field("levelCardItemTemplate", &LevelChooseMenuHandler::levelCardItemTemplate)
        .Field("scrollbar", &LevelChooseMenuHandler::scrollbar)
        .Method("OnMenuShowed", &LevelChooseMenuHandler::OnMenuShowed)
        .Method("OnMenuClosed", &LevelChooseMenuHandler::OnMenuClosed)
        .Method("OnBackBtnClickHandler", &LevelChooseMenuHandler::OnBackBtnClickHandler);
}

// Clearing first keeps a second showing without a closing in between from doubling the cards. If
// the container or the template is not set, the list stays empty.
void LevelChooseMenuHandler::OnMenuShowed() {
    Clear();
    if (!contentContainer || !levelCardItemTemplate) {
        return;
    }
    cards = MakeLevelCards(*levelCardItemTemplate, *contentContainer, SinglePlayerState::Instance().CurrentName());
    for (const Ref<LevelCard>& card : cards) {
        card->OnClick.Add(this, &LevelChooseMenuHandler::OnCardClickHandler);
    }
    if (scrollbar) {
        scrollbar->SetNormalizedPosition(1.0f);
    }
}

// The name is taken from the card before the menu closes, because closing leads to Clear, which
// destroys the cards. A card without a level closes the menu and leaves the choice unchanged.
void LevelChooseMenuHandler::OnCardClickHandler(LevelCard& card) {
    if (card.LevelData()) {
        SinglePlayerState::Instance().SetCurrentName(card.LevelData()->SceneName());
    }
    MenuManager::Instance()->Close(std::string(menuName));
}

void LevelChooseMenuHandler::OnMenuClosed() {
    Clear();
}

// Destroys all children of the container, not just the cards made here, so nothing permanent, such
// as the template, may be placed under it.
void LevelChooseMenuHandler::Clear() {
    for (const Ref<LevelCard>& card : cards) {
        if (card) {
            card->OnClick.Remove(this, &LevelChooseMenuHandler::OnCardClickHandler);
        }
    }
    cards.clear();
    if (contentContainer) {
        for (const auto& child : contentContainer->Children()) {
            child->Destroy();
        }
    }
}

// Leaves the current level as it was. The menu is closed by the name of its object, which
// therefore has to be the name the MenuManager knows it by.
void LevelChooseMenuHandler::OnBackBtnClickHandler() {
    MenuManager::Instance()->Close(Owner().Name());
}

}  // namespace Korvane::Gui
