// "MapMenu", shown over the map while it is open: the level's caption and mode, a clock, one card per truck, and the
// actions that reach distant trucks (switch to one, recall it beside the active truck), recover the active truck into
// a garage and skip the night.
#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/text/text.h"
#include "interface/widgets/progress_bar.h"
#include "interface/widgets/toggle_group.h"
#include "interface/widgets/toggled_tabs.h"
#include "levels/objectives/objectives.h"
#include "trucks/bodies/bound_wrapper.h"
#include "trucks/trailers/truck_trailer.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Gui {

/// A truck's card in the trucks list; its button calls `OnClickCard`.
class MapTruckCard final : public Engine::Component {
public:
    using Truck = Physics::Trucks::Truck;

    static void Describe(Engine::Type<MapTruckCard>& type);

    Truck* GetTruck() const { return truck.Get(); }
    void SetTruck(Truck* value);
    bool IsLocked() const { return isLocked; }
    /// A locked truck that the challenge lists all the same, because one of its goals is to free it.
    bool IsExtra() const { return isExtra; }
    void SetIsExtra(bool value) { isExtra = value; }
    /// A truck of the catalogue that may be recalled, in a single-player level.
    bool IsRecallable() const;
    void Refresh();
    void OnClickCard();

private:
    Engine::Color activeColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color inactiveRecallableColor{1.0f, 0.92f, 0.016f, 1.0f};
    Engine::Color lockedColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Ref<Engine::Ui::Text> labelText;
    Engine::Ref<ToggleGroup> activeToggleGroup;      ///< On for the truck that is driven.
    Engine::Ref<ToggleGroup> recallableToggleGroup;  ///< On for a truck that may be recalled.
    Engine::Ref<ToggleGroup> lockedToggleGroup;      ///< On for a truck that is still locked.
    Engine::Ref<Truck> truck;
    bool isActive = false;
    bool isLocked = false;
    bool isExtra = false;
};

/// A trailer's card: no truck tows it, so it cannot be driven; its button calls `OnClickCard`.
class MapTrailerCard final : public Engine::Component {
public:
    using TruckTrailer = Physics::Trucks::TruckTrailer;

    static void Describe(Engine::Type<MapTrailerCard>& type);

    TruckTrailer* GetTrailer() const { return trailer.Get(); }
    void SetTrailer(TruckTrailer* value);
    void OnClickCard();

private:
    Engine::Ref<Engine::Ui::Text> labelText;
    Engine::Ref<TruckTrailer> trailer;
};

/// A main objective of the level, with its progress; its button calls `OnClickCard`.
class ObjectiveCard final : public Engine::Component {
public:
    static void Describe(Engine::Type<ObjectiveCard>& type);

    void SetData(const Level::MainObjective& value, std::function<void()> action);
    void SetProgress(float value);
    void RefreshUI();
    void OnClickCard();
    const ProgressBar* Bar() const { return progressBar.Get(); }

private:
    Engine::Ref<ProgressBar> progressBar;
    Engine::Ref<Engine::Ui::Text> progressBarText;
    Level::MainObjective objective;
    std::function<void()> onClick;
};

/// A line that the map shows over itself for a moment. The level's toasts keep quiet while the map is open, so the
/// map says what it has to say with these.
class MapMessage final : public Engine::Component {
public:
    static void Describe(Engine::Type<MapMessage>& type);

    /// A warning's label is white; the icon may be left out.
    void Init(const std::string& text, bool isWarning, bool isHidenIcon);
    /// Fades in, stays a moment, fades out and is gone.
    void Play();

    void OnDestroy() override { sequence.Kill(); }

private:
    Engine::Ref<Engine::Object> image;
    Engine::Ref<Engine::Ui::Text> label;
    Engine::Ref<Engine::Ui::CanvasGroup> canvasGroup;
    Engine::Tween sequence;
};

class MapMenuHandler final : public Engine::Component {
public:
    using Truck = Physics::Trucks::Truck;

    /// Half the largest side of the recall box: how far around the active truck plants are pushed while asking.
    static constexpr float recallPlantExtent = 8.0f;
    /// The box beside the active truck that a recalled truck is moved into, in metres.
    static constexpr Engine::Vec3 recallBoxSize{8.0f, 0.0f, 16.0f};
    /// The clock's minutes are the fraction of the hour times this, so that they never read 60.
    static constexpr float clockMinuteFactor = 59.0f;
    /// How far the left panel slides out, in canvas units, and in what time after what delay.
    static constexpr float panelSlide = 625.0f;
    static constexpr float panelSlideSeconds = 0.2f;
    static constexpr float panelSlideDelay = 0.05f;

    static void Describe(Engine::Type<MapMenuHandler>& type);

    void OnMenuShowed();
    void OnMenuHided();
    void OnGameMenuButton();
    void OnCompas();
    void OnRecoveryInGarage();
    void OnSkipNight();
    void OnTruckCardClick(MapTruckCard& card);
    void OnTrailerCardClick(MapTrailerCard& card);
    /// Shows the trucks tab, or the objectives tab.
    void OnTabHandler(bool value);
    void OnTabChanged();
    /// Slides the left panel out, or back in.
    void OnHidePanel();
    /// Plans a route point at the middle of the map's free area, as a tap there would.
    void OnCreateMarker();
    /// Stands the route-point control in the middle of the screen right of the left panel.
    void UpdateMarkerButton();

    /// The hours to skip to reach six in the morning, in (0, 24].
    static float HoursToMorning(float dayTime);
    /// The clock's text for a day time in hours.
    static std::string ClockText(float dayTime);
    bool IsRecallPinned() const { return isRecallPinned; }
    bool IsObjectivePanelHiden() const { return isObjectivePanelHiden; }
    bool IsLeftPanelHidden() const { return isLeftPanelHidden; }
    const std::vector<Engine::Ref<ObjectiveCard>>& ObjectiveCards() const { return singlePlayerObjectives; }
    const std::vector<Engine::Ref<Engine::Ui::Text>>& BonusLines() const { return singlePlayerBonusObjectives; }
    const std::vector<Engine::Ref<Engine::Ui::Text>>& ChallengeLines() const { return challengeBonusObjectives; }
    const std::vector<Engine::Ref<MapTrailerCard>>& TrailerCards() const { return trailerCards; }

    void OnFrame() override;
    void OnDestroy() override { ReleaseRecallPin(); }

private:
    /// The clock line: the day clock's hour and minute.
    void RefreshClock();
    void SetupSinglePlayer();
    /// The caption of a challenge, the task of its current step, and the bonus goals not earned in earlier runs.
    void SetupChallenge();
    void SetupTrucks();
    void SetupTrailers();
    void RefreshUI();
    void ShowRecallPrompt(Truck& truck);
    void Recall(Truck& truck);
    void SwitchTo(Truck& truck);
    void Recover();
    void ReleaseRecallPin();

    Engine::Ref<Engine::Ui::Text> mapCaptionText;
    Engine::Ref<Engine::Ui::Text> gameTypeText;
    Engine::Ref<Engine::Ui::Text> timeText;
    Engine::Ref<Engine::Ui::Text> gameModeText;
    Engine::Ref<Engine::Object> leftPanel;
    Engine::Ref<Engine::Ui::CanvasGroup> leftPanelContentCanvasGroup;
    Engine::Ref<ToggleGroup> gameModeToggleGroup;
    Engine::Ref<ToggleGroup> tabsToggleGroup;  ///< On while the trucks tab shows.
    Engine::Ref<ToggledTabs> tabs;             ///< The objectives tab, then the trucks tab.
    Engine::Ref<MapTruckCard> mapTruckTemplate;
    Engine::Ref<MapTrailerCard> mapTrailerTemplate;
    Engine::Ref<Engine::Object> trucksLayout;
    Engine::Ref<Engine::Ui::Text> singlePlayerMainTaskText;
    Engine::Ref<Engine::Ui::Text> singlePlayerBonusTextTemplate;
    Engine::Ref<Engine::Object> singlePlayerBonusLayout;
    Engine::Ref<ObjectiveCard> objectiveCardTemplate;
    Engine::Ref<Engine::Object> singlePlayerLayout;
    Engine::Ref<Engine::Object> singlePlayerSlider;       ///< Shown only below objective cards that take up room.
    Engine::Ref<Engine::Ui::Text> challengeMainTaskText;  ///< Where the challenge's current step says to go.
    Engine::Ref<Engine::Ui::Text> challengeTextTemplate;
    Engine::Ref<Engine::Object> challengeLayout;
    Engine::Ref<Engine::Object> recoverInGarageBtn;
    Engine::Ref<Engine::Object> skipNightBtn;
    Engine::Ref<Engine::Object> navigationBlockImage;
    Engine::Ref<MapMessage> mapMessageTemplate;
    Engine::Ref<Engine::Object> messagesLayout;
    Engine::Ref<Engine::Object> createMarkerButton;
    bool isObjectivePanelHiden = false;
    bool isLeftPanelHidden = false;
    std::vector<Engine::Ref<ObjectiveCard>> singlePlayerObjectives;
    std::vector<Engine::Ref<Engine::Ui::Text>> singlePlayerBonusObjectives;
    std::vector<Engine::Ref<Engine::Ui::Text>> challengeBonusObjectives;
    std::vector<Engine::Ref<MapTruckCard>> truckCards;
    std::vector<Engine::Ref<MapTrailerCard>> trailerCards;

    DynamicBody::BoundPlantExtentWrapper recallPin;
    bool isRecallPinned = false;
    bool isRecallPromptShown = false;  ///< The prompt has been seen open, so its closing can be noticed.
};

}  // namespace Korvane::Gui
