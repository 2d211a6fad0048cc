/*
 * Shows the offer for a chosen log length and passes an order on to the kiosk. The choice is kept
 * in the handler, while the kiosk is a shared reference that is read only when an order is placed.
 */
#include "interface/stations/log_kiosk_menu_handler.h"

#include "engine/core/per_run.h"
#include "levels/locators/attached_log_kiosk.h"

namespace Korvane::Gui {

void LogKioskMenuHandler::Describe(Engine::Type<LogKioskMenuHandler>& type) {
    type.Base<StationMenuHandler>()
        .Field("infoText", &LogKioskMenuHandler::infoText)
        .Method("OnMenuShowed", &LogKioskMenuHandler::OnMenuShowed)
        .Method("OnSelectLogSizeHandler", &LogKioskMenuHandler::OnSelectLogSizeHandler)
        .Method("OnLogSpawnBtnHandler", &LogKioskMenuHandler::OnLogSpawnBtnHandler);
}

// Returns a reference, so an assignment through the call changes the value that everyone else
// reads.
Engine::Ref<Level::Locator::AttachedLogKiosk>& LogKioskMenuHandler::AttachedLogKiosk() {
    struct Kiosk {
        Engine::Ref<Level::Locator::AttachedLogKiosk> kiosk;
    };
    return Engine::PerRun<Kiosk>().kiosk;
}

void LogKioskMenuHandler::OnMenuShowed() {
    DisableHudButtons();
    RefreshUI();
}

void LogKioskMenuHandler::RefreshUI() {
    const auto index = static_cast<std::size_t>(selectedLogsType);
    // The type serves as the index: medium is 1 and offers 4 points.
    SetText(infoText, LogsOffer(selectedLogsType, pointsCount.at(index)));
}

void LogKioskMenuHandler::OnSelectLogSizeHandler(int index) {
    // Checked before the cast, so that -1 or 3 leaves the choice alone and the lookup in RefreshUI
    // stays in range.
    if (index < 0 || index >= static_cast<int>(pointsCount.size())) {
        return;
    }
    if (const auto logsType = static_cast<LogsType>(index); logsType != selectedLogsType) {
        selectedLogsType = logsType;
        RefreshUI();
    }
}

void LogKioskMenuHandler::OnLogSpawnBtnHandler() {
    // Without a kiosk the order does nothing.
    if (const Engine::Ref<Level::Locator::AttachedLogKiosk>& kiosk = AttachedLogKiosk()) {
        kiosk->SpawnLog(selectedLogsType);
    }
}

}  // namespace Korvane::Gui
