// "MapMenu", shown over the map while it is open: the level's caption and mode, a clock, one card per truck, and the
// actions that reach distant trucks (switch to one, recall it beside the active truck), recover the active truck into
// a garage and skip the night.
#pragma once

#include "engine/ui/text/text.h"
#include "trucks/bodies/bound_wrapper.h"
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
    Engine::Ref<Truck> truck;
    bool isActive = false;
    bool isLocked = false;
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

    static void Describe(Engine::Type<MapMenuHandler>& type);

    void OnMenuShowed();
    void OnMenuHided();
    void OnGameMenuButton();
    void OnCompas();
    void OnRecoveryInGarage();
    void OnSkipNight();
    void OnTruckCardClick(MapTruckCard& card);

    /// The hours to skip to reach six in the morning, in (0, 24].
    static float HoursToMorning(float dayTime);
    /// The clock's text for a day time in hours.
    static std::string ClockText(float dayTime);
    bool IsRecallPinned() const { return isRecallPinned; }

    void OnFrame() override;
    void OnDestroy() override { ReleaseRecallPin(); }

private:
    void SetupTrucks();
    void RefreshUI();
    void ShowRecallPrompt(Truck& truck);
    void Recall(Truck& truck);
    void SwitchTo(Truck& truck);
    void Recover();
    void ReleaseRecallPin();

    Engine::Ref<Engine::Ui::Text> mapCaptionText;
    Engine::Ref<Engine::Ui::Text> gameModeText;
    Engine::Ref<Engine::Ui::Text> timeText;
    Engine::Ref<MapTruckCard> mapTruckTemplate;
    Engine::Ref<Engine::Object> trucksLayout;
    Engine::Ref<Engine::Object> recoverInGarageBtn;
    Engine::Ref<Engine::Object> skipNightBtn;
    std::vector<Engine::Ref<MapTruckCard>> truckCards;

    DynamicBody::BoundPlantExtentWrapper recallPin;
    bool isRecallPinned = false;
    bool isRecallPromptShown = false;  ///< The prompt has been seen open, so its closing can be noticed.
};

}  // namespace Korvane::Gui
