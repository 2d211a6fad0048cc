// The card of one single-player level, and the screen that lists them all for a choice.
#pragma once

#include "engine/render/assets/material.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/button.h"
#include "interface/widgets/toggle_group.h"
#include "levels/core/level_configuration.h"

namespace Korvane::Gui {

/// "Finished, casual" or "Finished, hard", by the level's best result; empty while it was never finished.
std::string FinishedText(Level::SinglePlayerConfiguration& level);

/// The level's picture (grey until it was finished), its name, best result, play time and the stars of its best
/// line-up, in red for a hard result.
class LevelCard final : public Engine::Component {
public:
    using SinglePlayerConfiguration = Level::SinglePlayerConfiguration;

    static void Describe(Engine::Type<LevelCard>& type);

    SinglePlayerConfiguration* LevelData() const { return levelData.get(); }
    /// The same level again changes nothing.
    void SetLevelData(std::shared_ptr<SinglePlayerConfiguration> value);
    void SetData(std::shared_ptr<SinglePlayerConfiguration> level) { SetLevelData(std::move(level)); }
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    void SetSelected(bool value) { SetIsSelected(value); }
    Button* SelectBtn() const { return selectBtn.Get(); }
    /// No level asks for points yet, and none is locked.
    int PointsNeeded() const { return 0; }
    bool IsLocked() const { return false; }

    void OnClickLevelCard() { OnClick.Raise(*this); }

    Engine::Event<LevelCard&> OnClick;

private:
    void RefreshText();
    void RefreshUI();

    Engine::Ref<Button> selectBtn;
    Engine::Ref<ToggleGroup> selectedToggleGroup;
    Engine::Ref<ToggleGroup> completedToggleGroup;
    Engine::Ref<ToggleGroup> playTimeToggleGroup;
    Engine::Ref<ToggleGroup> lockerToggleGroup;
    Engine::Ref<Engine::Ui::Image> levelIcon;
    Engine::Ref<Engine::Ui::Text> levelCaption;
    Engine::Ref<Engine::Ui::Text> completedText;
    Engine::Ref<Engine::Ui::Text> palyTimeText;
    Engine::Ref<Engine::Ui::Text> logPointsRequiredText;
    std::shared_ptr<Engine::Material> defaultMaterial;
    std::shared_ptr<Engine::Material> greyscaleMaterial;
    Engine::Ref<Engine::Ui::Image> balancePointIcon;
    Engine::Ref<Engine::Object> balancePointLayout;
    Engine::Color casualStarColor = Engine::Color::White();
    Engine::Color hardcoreStarColor{1.0f, 0.0f, 0.0f, 1.0f};

    std::shared_ptr<SinglePlayerConfiguration> levelData;
    bool isSelected = false;
};

/// "LevelChooseMenu": every level as a card; a tap makes it the current level and closes the screen.
class LevelChooseMenuHandler final : public Engine::Component {
public:
    static constexpr std::string_view menuName = "LevelChooseMenu";

    static void Describe(Engine::Type<LevelChooseMenuHandler>& type);

    void OnMenuShowed();
    void OnMenuClosed();
    void OnBackBtnClickHandler();
    void OnCardClickHandler(LevelCard& card);

private:
    void Clear();

    Engine::Ref<Engine::Object> contentContainer;
    Engine::Ref<LevelCard> levelCardItemTemplate;
    Engine::Ref<Engine::Ui::ScrollView> scrollbar;
    std::vector<Engine::Ref<LevelCard>> cards;
};

/// Hours of the day (0..23), minutes and seconds of a time in seconds, as the statistics show them.
struct ClockParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
ClockParts ClockPartsOf(float seconds);

/// One card per level of the table, in order, under `parent`; `selected` names the level to mark.
std::vector<Engine::Ref<LevelCard>> MakeLevelCards(const LevelCard& cardTemplate, Engine::Object& parent,
                                                   std::string_view selected);

}  // namespace Korvane::Gui
