/*
 * Drives the single-player screen from one level, `levelData`, and the level name kept in the
 * profile. Showing the menu picks the level, and SetLevelData then refreshes the screen's parts
 * from it. A change in a truck slot comes back through an event and recomputes the points, which
 * leave in `message` the reason why a new game can't start. The start button weighs the continue
 * toggle and that message, then either loads the level's scene or hands the line-up to the mode
 * choice.
 */
#include "frontend/single_player/single_player_menu_handler.h"

#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "frontend/ports.h"
#include "frontend/single_player/mode_choose_menu_handler.h"
#include "interface/hotkeys/hotkey.h"
#include "interface/menus/menu_manager.h"
#include "levels/core/levels_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Level::LevelsManager;
using Level::SinglePlayerConfiguration;
using Level::SinglePlayerState;
using Vek::Services::Localize;
using ObjectiveType = Level::LevelBonusObjectives::ObjectiveType;

namespace {

constexpr float lineRaisePeriod = 0.25f;  ///< Seconds of game time.
// Floor of the line-up's budget, so that a level with cheap or no configured trucks still leaves
// room to choose.
constexpr int smallestBudget = 5;

MenuManager& Menus() {
    return *MenuManager::Instance();
}

// An unset text is skipped, so a screen without that label still refreshes the rest.
void SetText(const Ref<Ui::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

// Compares by scene name, which is also what the profile stores as the current level. Null means
// no manager or no match; OnMenuShowed then falls back to FirstLevel.
std::shared_ptr<SinglePlayerConfiguration> FindLevel(std::string_view name) {
    const auto& levels = LevelsManager::Instance();
    if (!levels) {
        return nullptr;
    }
    for (const auto& level : levels->Levels()) {
        if (level && level->SceneName() == name) {
            return level;
        }
    }
    return nullptr;
}

std::shared_ptr<SinglePlayerConfiguration> FirstLevel() {
    const auto& levels = LevelsManager::Instance();
    return levels && !levels->Levels().empty() ? levels->Levels().front() : nullptr;
}

// A value outside the three cases falls through the switch and gives an empty line, without the
// dash.
std::string MainTaskLine(SinglePlayerConfiguration::MainObjectiveType type) {
    using Type = SinglePlayerConfiguration::MainObjectiveType;
    switch (type) {
        case Type::DeliverFromLogStation:
            return "- " + Format(Localize("game_map_lumber_objective"), Localize("game_locator_lumber_mill"));
        case Type::DeliverFromScavengeAndLogStation:
            return "- " + Localize("game_scavenge_map");
        case Type::DeliverOnlyFromScavenge: {
            std::string automatic = Localize("game_scavenge_map_auto");
            // The unsigned char parameter matters: std::toupper is undefined for negative values
            // other than EOF, and bytes above 127 are negative where char is signed.
            std::ranges::transform(automatic, automatic.begin(), [](unsigned char c) { return std::toupper(c); });
            return "- " + Localize("game_scavenge_map") + " " + automatic;
        }
    }
    return "";
}

// A negative index stands for a goal that the level doesn't have; index 0 is a valid goal.
bool HasBonusObjective(SinglePlayerConfiguration& level, ObjectiveType type) {
    return level.BonusObjectives().GetObjectiveIndex(type) >= 0;
}

}  // namespace

// A bonus goal

void SinglePlayerBonusObjectiveCard::Describe(Type<SinglePlayerBonusObjectiveCard>& type) {
    type.Field("label", &SinglePlayerBonusObjectiveCard::label)
        .Field("line", &SinglePlayerBonusObjectiveCard::line)
        .Field("description", &SinglePlayerBonusObjectiveCard::description)
        .Field("isActive", &SinglePlayerBonusObjectiveCard::isActive);
}

// An equal text is dropped, so RefreshText may set it on each pass without touching the label or
// the line.
void SinglePlayerBonusObjectiveCard::SetDescription(std::string value) {
    if (value != description) {
        description = std::move(value);
        Refresh();
    }
}

// Switches the line through the text, not the card, whose own object stays as it is.
void SinglePlayerBonusObjectiveCard::SetIsActive(bool value) {
    if (value != isActive) {
        isActive = value;
        Refresh();
    }
}

void SinglePlayerBonusObjectiveCard::Refresh() {
    SetText(label, "- " + description);
    if (line) {
        line->Owner().SetActive(isActive);
        line->Owner().SetAsLastSibling();
    }
}

void SinglePlayerBonusObjectiveCard::OnFirstFrame() {
    StartRoutine(KeepLineOnTop());
}

// Has no exit: the line is raised at once and then about four times per second of game time (1 /
// 0.25). The ref is tested on each turn because the line may be gone by then.
Routine SinglePlayerBonusObjectiveCard::KeepLineOnTop() {
    while (true) {
        if (line) {
            line->Owner().SetAsLastSibling();
        }
        co_await GameSeconds(lineRaisePeriod);
    }
}

// The screen

void SinglePlayerMenuHandler::Describe(Type<SinglePlayerMenuHandler>& type) {
    type.Field("levelCaptionText", &SinglePlayerMenuHandler::levelCaptionText)
        .Field("mainTaskText", &SinglePlayerMenuHandler::mainTaskText)
        .Field("completeTaskText", &SinglePlayerMenuHandler::completeTaskText)
        .Field("garagesBonusObjectiveCard", &SinglePlayerMenuHandler::garagesBonusObjectiveCard)
        .Field("watchpointsBonusObjectiveCard", &SinglePlayerMenuHandler::watchpointsBonusObjectiveCard)
        .Field("levelCardContainer", &SinglePlayerMenuHandler::levelCardContainer)
        .Field("levelCardItemTemplate", &SinglePlayerMenuHandler::levelCardItemTemplate)
        .Field("truckSlotsLayout", &SinglePlayerMenuHandler::truckSlotsLayout)
        .Field("truckSlotTemplate", &SinglePlayerMenuHandler::truckSlotTemplate)
        .Field("truckSlotHotkeyNames", &SinglePlayerMenuHandler::truckSlotHotkeyNames)
        .Field("balancePointAmountText", &SinglePlayerMenuHandler::balancePointAmountText)
        .Field("balancePointImage", &SinglePlayerMenuHandler::balancePointImage)
        .Field("balancePointsNormalColor", &SinglePlayerMenuHandler::balancePointsNormalColor)
        .Field("balancePointsOvermuchColor", &SinglePlayerMenuHandler::balancePointsOvermuchColor)
        .Field("continueToggleBtn", &SinglePlayerMenuHandler::continueToggleBtn)
        .Field("continueToggle", &SinglePlayerMenuHandler::continueToggle)
        .Field("layoutTransform", &SinglePlayerMenuHandler::layoutTransform)
        .Method("OnMenuShowed", &SinglePlayerMenuHandler::OnMenuShowed)
        .Method("OnMenuClosed", &SinglePlayerMenuHandler::OnMenuClosed)
        .Method("OnContinueToggleBtnHandler", &SinglePlayerMenuHandler::OnContinueToggleBtnHandler)
        .Method("OnStartBtnClickHandler", &SinglePlayerMenuHandler::OnStartBtnClickHandler)
        .Method("OnClickLevel", &SinglePlayerMenuHandler::OnClickLevel)
        .Method("OnBackBtnClickHandler", &SinglePlayerMenuHandler::OnBackBtnClickHandler);
}

// The order counts. RefreshUI sets the continue toggle, RefreshTruckSlots reads it to choose the
// trucks, and RefreshBalancePoints adds up the slots that were just made.
void SinglePlayerMenuHandler::SetLevelData(std::shared_ptr<SinglePlayerConfiguration> value) {
    levelData = std::move(value);
    RefreshText();
    RefreshUI();
    RefreshTruckSlots();
    RefreshBalancePoints();
}

// Rebuilds only on the first showing after a close, without a level, or when the profile names
// another level than the one shown. Otherwise the slots stay, and with them the trucks that the
// player has picked but not yet started with.
void SinglePlayerMenuHandler::OnMenuShowed() {
    SinglePlayerState& profile = SinglePlayerState::Instance();
    if (!isInitialized || !levelData || levelData->SceneName() != profile.CurrentName()) {
        isInitialized = true;
        // A name that the table does not know, say of a level that a later version removed, counts as none.
        std::shared_ptr<SinglePlayerConfiguration> level = FindLevel(profile.CurrentName());
        if (!level) {
            level = FirstLevel();
            if (!level) {
                Log::Error("SinglePlayerMenu: the level table is empty");
                return;
            }
            // Without this the two names would still differ at the next showing, and the line-up
            // would be rebuilt each time.
            profile.SetCurrentName(level->SceneName());
        }
        SetLevelData(std::move(level));
        // Comes after SetLevelData because it dereferences `levelData` to mark the selected card.
        RefreshLevelCards();
        RefreshText();
        RefreshUI();
    }
    Ui::EventSystem* events = Ui::EventSystem::Current();
    // Runs on each showing, rebuilt or not, to give the selected card the focus, unless its button
    // has it already.
    for (const Ref<LevelCard>& card : levelCards) {
        if (card && card->IsSelected() && card->SelectBtn() && events &&
            events->Selected() != &card->SelectBtn()->Owner()) {
            card->SelectBtn()->Select();
        }
    }
}

// Only the flag is dropped: the level and its slots stay until the next showing, which rebuilds
// them from the profile.
void SinglePlayerMenuHandler::OnMenuClosed() {
    isInitialized = false;
}

// Needs a level once the container and the template are set. All children of the container go, so
// the template has to live elsewhere.
void SinglePlayerMenuHandler::RefreshLevelCards() {
    // Unsubscribes while the refs are still there, so that an old card can't report a click to
    // this handler.
    for (const Ref<LevelCard>& card : levelCards) {
        if (card) {
            card->OnClick.Remove(this, &SinglePlayerMenuHandler::OnLevelCardClickHandler);
        }
    }
    levelCards.clear();
    if (!levelCardContainer || !levelCardItemTemplate) {
        return;
    }
    for (const auto& child : levelCardContainer->Children()) {
        child->Destroy();
    }
    levelCards = MakeLevelCards(*levelCardItemTemplate, *levelCardContainer, levelData->SceneName());
    for (const Ref<LevelCard>& card : levelCards) {
        card->OnClick.Add(this, &SinglePlayerMenuHandler::OnLevelCardClickHandler);
    }
}

// A click on the level already shown ends here, which keeps the player's line-up from being
// rebuilt.
void SinglePlayerMenuHandler::OnLevelCardClickHandler(LevelCard& card) {
    if (!card.LevelData() || card.LevelData() == levelData.get()) {
        return;
    }
    // With the profile updated too, OnMenuShowed later finds the same name on both sides and
    // leaves the screen alone.
    SinglePlayerState::Instance().SetCurrentName(card.LevelData()->SceneName());
    // The card gives a bare pointer, so the shared owner is looked up in the table by scene name.
    SetLevelData(FindLevel(card.LevelData()->SceneName()));
    for (const Ref<LevelCard>& other : levelCards) {
        if (other) {
            other->SetIsSelected(other.Get() == &card);
        }
    }
}

void SinglePlayerMenuHandler::RefreshText() {
    if (!levelData) {
        return;
    }
    SetText(levelCaptionText, Localize(levelData->CaptionID()));
    SetText(mainTaskText, MainTaskLine(levelData->MainObjective()));
    // A finished level says so: the line is the state of the main task, not a fixed reminder.
    const std::string finished = FinishedText(*levelData);
    SetText(completeTaskText, "- " + (finished.empty() ? Localize("game_map_not_complete") : finished));
    if (garagesBonusObjectiveCard) {
        // Hides the whole card on a level without a garages goal. Whether the goal is reached is a
        // separate state, set in RefreshUI.
        garagesBonusObjectiveCard->Owner().SetActive(HasBonusObjective(*levelData, ObjectiveType::Garages));
        garagesBonusObjectiveCard->SetDescription(Localize("ui_level_garages"));
    }
    if (watchpointsBonusObjectiveCard) {
        watchpointsBonusObjectiveCard->SetDescription(Localize("ui_level_watchpoints"));
    }
}

void SinglePlayerMenuHandler::RefreshUI() {
    if (!levelData) {
        return;
    }
    const auto& state = levelData->SingleState();
    if (continueToggleBtn) {
        // A new level has no saved game, so the player can't switch it to continue mode with this
        // button.
        continueToggleBtn->SetButtonEnabled(!state.IsNew());
    }
    if (continueToggle) {
        continueToggle->SetToggled(!state.IsNew());  // A level with a saved game starts in continue mode.
    }
    if (garagesBonusObjectiveCard) {
        garagesBonusObjectiveCard->SetIsActive(state.UnlockAllGarages());
    }
    if (watchpointsBonusObjectiveCard) {
        watchpointsBonusObjectiveCard->SetIsActive(state.ReachAllWatchpoints());
    }
    // Comes last, because the texts and active states set before it change the sizes that the
    // layout works from.
    if (layoutTransform) {
        Ui::Layout::RebuildNow(*layoutTransform);
    }
}

// `truckSlots[i]` stands for the level's slot i, and StartNewGame relies on that match. In
// continue mode a slot shows the i-th entry of `trucks.Get` where there is one, and is greyed out.
// All children of the layout go, so the slot template has to live elsewhere.
void SinglePlayerMenuHandler::RefreshTruckSlots() {
    // Cleared before the checks, so that without a level CurrentPoints gives 0 and not the sum of
    // the old slots.
    truckSlots.clear();
    if (!truckSlotsLayout || !truckSlotTemplate || !levelData) {
        return;
    }
    for (const auto& child : truckSlotsLayout->Children()) {
        child->Destroy();
    }
    const Level::Trucks& trucks = levelData->Trucks();
    const bool isContinue = IsContinue();
    for (int index = 0; index < levelData->SlotsCountOverride(); ++index) {
        const Level::TruckState& configured = trucks.GetSlot(index);
        TruckDataPtr truck = CatalogueTruck(configured.Name());
        // Decided from the configured truck, before continue mode may replace it. A locked truck
        // or one worth 0 points is hidden, while a slot with no truck stays open to be filled.
        const bool isHidden = !configured.Name().empty() && (configured.Locked() || truck->BalancePoints() == 0);
        if (isContinue && index < trucks.TrucksCount()) {
            truck = CatalogueTruck(trucks.Get(index).Name());
        }
        TruckSlot& slot = Instantiate(*truckSlotTemplate, {.parent = truckSlotsLayout.Get(), .active = true});
        slot.Owner().SetName(fmt::format("TruckSlot{}", index + 1));  // So that the slots can be found by order.
        // Filled before the listener is added below: filling raises the slot's event, and
        // OnTruckSlotChanged would switch continue mode off.
        slot.SetTruckData(std::move(truck));
        slot.SetIsHidden(isHidden);
        // Has to follow SetTruckData, whose refresh puts the default material back.
        slot.SetGrayscaleMaterial(isContinue);
        slot.OnTruckSlotDataSet().Add(this, &SinglePlayerMenuHandler::OnTruckSlotChanged);
        // Slots past the end of the list keep the template's hotkey: with two names, TruckSlot3
        // gets none from here.
        if (auto* hotkey = slot.Owner().Get<Hotkey>(); hotkey && index < std::ssize(truckSlotHotkeyNames)) {
            hotkey->SetHotkeyName(truckSlotHotkeyNames[index]);
        }
        truckSlots.emplace_back(&slot);
    }
}

// A changed truck means a new game, so continue mode ends and the grey goes. The slots aren't
// rebuilt, since that would throw away the change just made. IsContinue is true only when the
// toggle exists, which makes the dereference valid.
void SinglePlayerMenuHandler::OnTruckSlotChanged() {
    if (IsContinue()) {
        continueToggle->SetToggled(false);
    }
    for (const Ref<TruckSlot>& slot : truckSlots) {
        if (slot) {
            slot->SetGrayscaleMaterial(false);
        }
    }
    RefreshBalancePoints();
}

// Comes from the level's configured trucks and not from the player's picks, so it holds still
// while the line-up changes. Empty and locked slots add nothing, and negative costs count as 0.
// Costs of 3 and 4 give 3 + 4 + 1 = 8; costs of 1 and 2 give 4, which is raised to 5.
int SinglePlayerMenuHandler::BudgetPoints() const {
    int defaultPoints = 0;
    if (levelData) {
        for (int index = 0; index < levelData->SlotsCountOverride(); ++index) {
            const Level::TruckState& configured = levelData->Trucks().GetSlot(index);
            if (configured.Name().empty() || configured.Locked()) {
                continue;
            }
            const int points = CatalogueTruck(configured.Name())->BalancePoints();
            defaultPoints += points > 0 ? points : 0;
        }
    }
    return std::max(smallestBudget, defaultPoints + 1);
}

// Leaves hidden slots out, just as BudgetPoints skips locked trucks and gains nothing from those
// worth 0, so that both sums cover the same slots.
int SinglePlayerMenuHandler::CurrentPoints() const {
    int points = 0;
    for (const Ref<TruckSlot>& slot : truckSlots) {
        if (slot && !slot->IsHidden()) {
            points += slot->BalancePoints();
        }
    }
    return points;
}

void SinglePlayerMenuHandler::RefreshBalancePoints() {
    ApplyBalancePointsToLayout(CurrentPoints(), BudgetPoints());
}

// Meeting the budget exactly is allowed: 8/8 leaves `message` empty, 9/8 sets the exceeded text
// and 0/8 the one for no trucks. The old message is cleared first, so a corrected line-up can
// start.
void SinglePlayerMenuHandler::ApplyBalancePointsToLayout(int currentPoints, int maxPoints) {
    message.clear();
    const bool isNewAndContinued = levelData && levelData->SingleState().IsNew() && IsContinue();
    if (!isNewAndContinued) {
        if (currentPoints > maxPoints) {
            message = "ui_game_balance_exceeded";
        } else if (currentPoints <= 0) {
            message = "ui_no_trucks_warning";
        }
    }
    if (balancePointImage) {
        balancePointImage->SetColor(currentPoints > maxPoints ? balancePointsOvermuchColor : balancePointsNormalColor);
    }
    SetText(balancePointAmountText, Format("{0}/{1}", currentPoints, maxPoints));
}

// Rebuilds the slots after the flip because the two modes can show different trucks. Picks made in
// new-game mode are lost on the way.
void SinglePlayerMenuHandler::OnContinueToggleBtnHandler() {
    if (continueToggle) {
        continueToggle->SetToggled(!continueToggle->Toggled());
    }
    RefreshTruckSlots();
    RefreshBalancePoints();
}

// The order decides. Continue mode goes first because the budget doesn't apply to it, and a
// message then blocks the start. A new level starts without a question, while one with progress to
// lose asks first and starts from the callback.
void SinglePlayerMenuHandler::OnStartBtnClickHandler() {
    if (!levelData) {
        return;
    }
    if (IsContinue()) {
        Continue();
    } else if (!message.empty()) {
        Menus().ShowMessageOk(Localize(message), [] {});
    } else if (levelData->SingleState().IsNew()) {
        StartNewGame();
    } else {
        Menus().ShowMessageYesNo(Localize("ui_new_game_confirm") + "\n" + Localize("ui_progress_warning"),
                                 [this] { StartNewGame(); });
    }
}

// Expects a level, which the start button has checked. The load goes last, once the ports and the
// profile know the scene.
void SinglePlayerMenuHandler::Continue() {
    const std::string& sceneName = levelData->SceneName();
    FrontendPorts::ProcessLoadLevelEvents(sceneName);
    SinglePlayerState::Instance().SetCurrentName(sceneName);
    LoadingManager::Instance()->LoadScene(sceneName);
}

// Collects a name for each slot of the level, not just for those on screen. With 4 slots and 3 on
// screen, names 0 to 2 come from the screen and name 3 from the level's own slot.
void SinglePlayerMenuHandler::StartNewGame() {
    const Level::Trucks& trucks = levelData->Trucks();
    std::vector<std::string> names(trucks.SlotsCount());
    for (int index = 0; index < trucks.SlotsCount(); ++index) {
        // Hidden slots keep their truck, and so do the slots beyond those that the player may fill.
        const bool isShown = index < std::ssize(truckSlots) && truckSlots[index];
        names[index] = isShown ? truckSlots[index]->GetTruckData()->Name() : trucks.GetSlot(index).Name();
    }
    // The data goes in before the menu shows, so the mode buttons have a level and a line-up from
    // the start.
    if (auto* modes = Menus().GetMenuHandler<ModeChooseMenuHandler>(ModeChooseMenuHandler::menuName)) {
        modes->SetData(levelData, std::move(names));
    }
    Menus().Show(std::string(ModeChooseMenuHandler::menuName));
}

void SinglePlayerMenuHandler::OnClickLevel() {
    Menus().Show(std::string(LevelChooseMenuHandler::menuName));
}

// Closes by the name of its own object, not by `menuName`, so the object has to carry the menu's
// name.
void SinglePlayerMenuHandler::OnBackBtnClickHandler() {
    Menus().Close(Owner().Name());
}

}  // namespace Korvane::Gui
