// The log station, where logs are loaded onto the driven truck's add-ons through its menu; outside hard levels the
// menu's automatic action loads them without opening. Hard levels have no log stations: there it switches itself off.
#pragma once

#include "levels/locators/truck_interaction.h"

namespace Korvane::Level::Locator {

class LogStation final : public PopUpTruckInteraction {
public:
    static constexpr std::string_view LOG_STATION_MENU_NAME = "LogStationMenu";

    static void Describe(Engine::Type<LogStation>& type);

    Locator::Type Type() const override { return Locator::Type::LogStation; }

    /// The log station menu's automatic action. Destroying any log station clears it.
    static AutoActionHook& TryAutoAction() { return AutoActionHookOf<LogStation>(); }

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::string MenuName() const override { return std::string(LOG_STATION_MENU_NAME); }
    bool IsLeaveClearingAnyMenuName() const override { return false; }
    std::string_view LabelTextId() const override { return "game_locator_log_station"; }
    void Reached() override;
    void Leave() override;
    void ShowPopup() override;
};

}  // namespace Korvane::Level::Locator
