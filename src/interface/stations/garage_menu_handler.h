// The menu of a locked garage ("GarageMenu"): the driven truck hands over the garage points of its add-ons, which
// raise the garage's unlock goal until the garage opens. Outside hard levels the garage does that by itself.
#pragma once

#include "interface/stations/station_menu_handler.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Gui {

class GarageMenuHandler final : public StationMenuHandler {
public:
    static void Describe(Engine::Type<GarageMenuHandler>& type);

    /// The unlock goal of the garage that the truck has reached; it stays until another garage is reached.
    void SetObjective(const Level::BonusSubObjective& subObjective) { garageUnlockObjective = subObjective; }
    const Level::BonusSubObjective& Objective() const { return garageUnlockObjective; }
    int GaragePointsSum() const { return garagePointsSum; }

    // Bound in the menu.
    void OnMenuShowed();
    void OnUnloadBtnHandler();

    /// Hands over the points at once; false when the truck has none.
    bool TryAutoAction();

    void OnWake() override;
    void OnDestroy() override;

private:
    void RefreshData();
    void RefreshUI();

    Engine::Ref<Engine::Ui::Text> amountText;
    Engine::Ref<Engine::Ui::Text> infoText;
    Engine::Ref<Button> unloadBtn;

    Engine::Ref<Truck> truck;
    std::vector<Engine::Ref<TruckAddon>> truckAddons;  ///< Those that carry garage points.
    Level::BonusSubObjective garageUnlockObjective;
    int garagePointsSum = 0;
    bool canUnload = false;
};

}  // namespace Korvane::Gui
