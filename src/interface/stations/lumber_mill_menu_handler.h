// The lumber mill's menu ("LumberMillMenu"): unloads the logs on the driven truck for load points towards the mill's
// goal. Outside hard levels the mill offers the unload in a message box instead of opening the menu.
#pragma once

#include "interface/stations/station_menu_handler.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Gui {

class LumberMillMenuHandler final : public StationMenuHandler {
public:
    static void Describe(Engine::Type<LumberMillMenuHandler>& type);

    /// The goal of the mill that the truck has reached; it stays until another mill is reached.
    void SetObjective(const Level::MainSubObjective& subObjective) { lumberMillObjective = subObjective; }
    const Level::MainSubObjective& Objective() const { return lumberMillObjective; }
    /// The load points on the truck when the menu last looked.
    int CurrentTruckValue() const { return currentTruckValue; }

    // Bound in the menu.
    void OnMenuShowed();
    void OnUnloadBtnHandler();

    /// Offers the unload, or says that the mill is done; false when the truck carries no logs.
    bool TryAutoAction();

    void OnWake() override;
    void OnDestroy() override;

private:
    void RefreshData();
    void RefreshUI();
    /// Opens the mill's menu again, through the HUD.
    static void ShowPopup();
    bool IsObjectiveCompleted() const { return lumberMillObjective.IsExist() && lumberMillObjective.IsCompleted(); }
    int CompleteValue() const {
        return lumberMillObjective.IsExist() ? lumberMillObjective.Configuration().completeValue : 0;
    }

    Engine::Ref<Button> unloadBtn;
    Engine::Ref<Engine::Ui::Text> captionText;
    Engine::Ref<Engine::Ui::Text> infoText;

    Engine::Ref<Truck> truck;
    std::vector<Engine::Ref<TruckAddon>> truckAddons;  ///< Those that carry logs.
    Level::MainSubObjective lumberMillObjective;
    int currentTruckValue = 0;
};

}  // namespace Korvane::Gui
