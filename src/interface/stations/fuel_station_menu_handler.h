// The fuel station's menu ("FuelStationMenu"): fills and drains the own tanks of the driven truck's fuel add-ons, a
// quarter of a tank a press. The truck's main tank is the station's business. Outside hard levels the station fills
// every add-on tank by itself and does not open the menu.
#pragma once

#include "engine/audio/audio_clip.h"
#include "interface/stations/station_menu_handler.h"
#include "interface/widgets/progress_bar.h"

namespace Korvane::Gui {

class FuelStationMenuHandler final : public StationMenuHandler {
public:
    /// The share of a tank that one press adds or takes away.
    static constexpr float fuelStep = 0.25f;

    static void Describe(Engine::Type<FuelStationMenuHandler>& type);

    TruckAddon* CurrentAddon() const { return currentAddon.Get(); }
    const std::vector<Engine::Ref<TruckAddon>>& AvailableTruckAddons() const { return availableTruckAddons; }

    // Bound in the menu.
    void OnMenuActivated();
    void OnMenuDeactivated() { truck = nullptr; }
    void OnMenuShowed();
    void OnFillUpBtnHandler();
    void OnDrainBtnHandler();
    void OnSelectSlotBtnHandler();

    /// Fills every add-on tank of the driven truck; always true.
    bool TryAutoAction();

    void OnWake() override;
    void OnDestroy() override;

private:
    void RefreshData();
    void RefreshUI();

    Engine::Ref<Button> fillUpBtn;
    Engine::Ref<Button> drainBtn;
    Engine::Ref<Button> selectSlotBtn;
    Engine::Ref<ProgressBar> fuelProgressBar;
    Engine::Ref<Engine::Ui::Text> fuelProgressBarText;
    Engine::Ref<Engine::Ui::Text> selectionText;
    Engine::Ref<Engine::Object> loadPanel;
    Engine::Ref<Engine::Object> messagePanel;
    std::shared_ptr<Engine::AudioClip> fuelFillClip;
    std::shared_ptr<Engine::AudioClip> fuelDrainClip;

    Engine::Ref<Truck> truck;
    std::vector<Engine::Ref<TruckAddon>> availableTruckAddons;
    Engine::Ref<TruckAddon> currentAddon;
    int addonIndex = 0;  ///< Kept between openings.
};

}  // namespace Korvane::Gui
