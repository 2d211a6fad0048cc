/*
 * Mirrors the arrival and departure of a truck in a nearby flag, and opens the menu only when the
 * automatic action has not already done the work.
 */
#include "levels/locators/log_station.h"

#include "levels/core/level_manager.h"
#include "levels/ports.h"

namespace Korvane::Level::Locator {

void LogStation::Describe(Engine::Type<LogStation>& type) {
    type.Base<PopUpTruckInteraction>();
}

void LogStation::OnFirstFrame() {
    if (IsCurrentLevelHard()) {
        Owner().SetActive(false);  // For the whole level: it is neither seen nor engaged.
    }
    // The base runs its first frame in hard levels too, after the object has been switched off.
    PopUpTruckInteraction::OnFirstFrame();
}

void LogStation::OnDestroy() {
    PopUpTruckInteraction::OnDestroy();
    TryAutoAction().Clear();
}

void LogStation::Reached() {
    PopUpTruckInteraction::Reached();
    Ports::SetLogStationNearby(true);
}

void LogStation::Leave() {
    PopUpTruckInteraction::Leave();
    Ports::SetLogStationNearby(false);
}

void LogStation::ShowPopup() {
    if (!IsAutoActionDone(TryAutoAction())) {
        PopUpTruckInteraction::ShowPopup();
    }
}

}  // namespace Korvane::Level::Locator
