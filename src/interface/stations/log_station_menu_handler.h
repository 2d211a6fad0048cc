// The log station's menu ("LogStationMenu"): loads a pack of the chosen length onto one of the driven truck's log
// add-ons. Outside hard levels the station loads every empty add-on by itself instead, with what each one takes.
#pragma once

#include "engine/ui/graphics/image.h"
#include "interface/stations/station_menu_handler.h"

namespace Korvane::Gui {

class LogStationMenuHandler final : public StationMenuHandler {
public:
    static void Describe(Engine::Type<LogStationMenuHandler>& type);

    TruckAddon* CurrentAddon() const { return currentAddon.Get(); }
    const std::vector<Engine::Ref<TruckAddon>>& AvailableTruckAddons() const { return availableTruckAddons; }
    LogsType SelectedLogsType() const { return selectedLogsType; }

    /// The kinds that the automatic load tries on `addon`: those of its catalogue's load areas, cut down to those of
    /// `restriction` when there is one, in the add-on's order.
    static std::vector<LogsType> LoadKinds(const TruckAddon& addon,
                                           const std::optional<std::vector<LogsType>>& restriction);

    // Bound in the menu.
    void OnMenuShowed();
    /// 0 short, 1 medium, 2 long.
    void OnSelectLogSizeHandler(int index);
    void OnLogLoadBtnHandler();
    void OnSelectSlotBtnHandler();

    /// Loads every empty log add-on of the driven truck; false when it has none.
    bool TryAutoAction();

    void OnWake() override;
    void OnDestroy() override;

private:
    void RefreshData();
    void RefreshUI();
    /// The kinds of the hitched trailer's load areas when the trailer carries no packs of its own, so that the
    /// truck's load reaches onto it.
    std::optional<std::vector<LogsType>> TrailerRestriction() const;

    Engine::Ref<Button> loadBtn;
    Engine::Ref<Button> selectSlotBtn;
    Engine::Ref<Engine::Ui::Text> titleText;
    Engine::Ref<Engine::Ui::Text> selectionText;
    Engine::Ref<Engine::Ui::Text> infoText;
    Engine::Ref<Engine::Ui::Text> messageText;
    Engine::Ref<Engine::Object> loadPanel;
    Engine::Ref<Engine::Object> messagePanel;
    Engine::Ref<Engine::Ui::Image> loadedLogIcon;
    std::vector<std::shared_ptr<Engine::Ui::Sprite>> logSprites;  ///< By logs type.

    Engine::Ref<Truck> truck;
    std::vector<Engine::Ref<TruckAddon>> availableTruckAddons;
    Engine::Ref<TruckAddon> currentAddon;
    int addonIndex = 0;  ///< Kept between openings.
    LogsType selectedLogsType = LogsType::SHORT;
};

}  // namespace Korvane::Gui
