// "SinglePlayerMenu": the current single-player level with its goals and best result, the level list, the truck
// line-up with its points budget, and the way into a new or a saved game.
#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "frontend/single_player/level_card.h"
#include "frontend/single_player/truck_slot.h"

namespace Korvane::Gui {

/// One bonus goal of the level, struck through once it is reached.
class SinglePlayerBonusObjectiveCard final : public Engine::Component {
public:
    static void Describe(Engine::Type<SinglePlayerBonusObjectiveCard>& type);

    const std::string& Description() const { return description; }
    void SetDescription(std::string value);
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);

    void OnFirstFrame() override;

private:
    void Refresh();
    /// The label's layout may reorder its children; the line must stay on top of the text.
    Engine::Routine KeepLineOnTop();

    Engine::Ref<Engine::Ui::Text> label;
    Engine::Ref<Engine::Ui::Image> line;
    std::string description;
    bool isActive = false;
};

class SinglePlayerMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "SinglePlayerMenu";

    static void Describe(Engine::Type<SinglePlayerMenuHandler>& type);

    Level::SinglePlayerConfiguration* LevelData() const { return levelData.get(); }
    /// Refreshes the texts, the controls, the truck slots and the points.
    void SetLevelData(std::shared_ptr<Level::SinglePlayerConfiguration> value);

    /// When the menu shows, and again when it gets the focus back from the level choice.
    void OnMenuShowed();
    void OnMenuClosed();
    void OnContinueToggleBtnHandler();
    void OnStartBtnClickHandler();
    void OnClickLevel();
    void OnBackBtnClickHandler();

    /// The points of the visible slots, and the most that the line-up may cost.
    int CurrentPoints() const;
    int BudgetPoints() const;
    /// The text id of what keeps a new game from starting, or empty.
    const std::string& Message() const { return message; }

private:
    void RefreshText();
    void RefreshUI();
    void RefreshLevelCards();
    void RefreshTruckSlots();
    void RefreshBalancePoints();
    void ApplyBalancePointsToLayout(int currentPoints, int maxPoints);
    void OnLevelCardClickHandler(LevelCard& card);
    void OnTruckSlotChanged();
    bool IsContinue() const { return continueToggle && continueToggle->Toggled(); }
    void Continue();
    void StartNewGame();

    Engine::Ref<Engine::Ui::Text> levelCaptionText;
    Engine::Ref<Engine::Ui::Text> mainTaskText;
    Engine::Ref<Engine::Ui::Text> completeTaskText;
    Engine::Ref<SinglePlayerBonusObjectiveCard> garagesBonusObjectiveCard;
    Engine::Ref<SinglePlayerBonusObjectiveCard> watchpointsBonusObjectiveCard;
    Engine::Ref<Engine::Object> levelCardContainer;
    Engine::Ref<LevelCard> levelCardItemTemplate;
    Engine::Ref<Engine::Object> truckSlotsLayout;
    Engine::Ref<TruckSlot> truckSlotTemplate;
    std::vector<std::string> truckSlotHotkeyNames;
    Engine::Ref<Engine::Ui::Text> balancePointAmountText;
    Engine::Ref<Engine::Ui::Image> balancePointImage;
    Engine::Color balancePointsNormalColor = Engine::Color::White();
    Engine::Color balancePointsOvermuchColor{0.8f, 0.1f, 0.1f, 1.0f};
    Engine::Ref<Button> continueToggleBtn;
    Engine::Ref<ToggleGroup> continueToggle;
    Engine::Ref<Engine::Object> layoutTransform;

    bool isInitialized = false;
    std::shared_ptr<Level::SinglePlayerConfiguration> levelData;
    std::vector<Engine::Ref<LevelCard>> levelCards;
    std::vector<Engine::Ref<TruckSlot>> truckSlots;
    std::string message;
};

}  // namespace Korvane::Gui
