// The log kiosk's menu ("LogKioskMenu"): the player picks a length of log and orders bundles of it, which the kiosk
// lays out beside its counter. It has no automatic action: the kiosk always opens it.
#pragma once

#include "interface/stations/station_menu_handler.h"

namespace Korvane::Level::Locator {
class AttachedLogKiosk;
}

namespace Korvane::Gui {

class LogKioskMenuHandler final : public StationMenuHandler {
public:
    /// The load points that the menu names for short, medium and long bundles.
    static constexpr std::array<int, 3> pointsCount = {3, 4, 6};

    static void Describe(Engine::Type<LogKioskMenuHandler>& type);

    /// The kiosk that the driven truck stands at; the kiosk sets it when the truck arrives and clears it when it
    /// leaves. One for the run, shared by every kiosk.
    static Engine::Ref<Level::Locator::AttachedLogKiosk>& AttachedLogKiosk();

    LogsType SelectedLogsType() const { return selectedLogsType; }

    // Bound in the menu.
    void OnMenuShowed();
    /// 0 short, 1 medium, 2 long.
    void OnSelectLogSizeHandler(int index);
    void OnLogSpawnBtnHandler();

private:
    void RefreshUI();

    Engine::Ref<Engine::Ui::Text> infoText;
    LogsType selectedLogsType = LogsType::SHORT;
};

}  // namespace Korvane::Gui
