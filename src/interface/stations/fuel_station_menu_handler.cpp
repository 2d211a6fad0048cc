/*
 * Moves fuel in and out of the active truck's add-ons, either by button presses in the menu or in
 * one go through the automatic action. Activation finds the truck; showing the menu then collects
 * its fuel add-ons and draws them, so activation has to come first. The fill and drain buttons
 * change the current add-on and redraw, while the slot button moves an index on and collects
 * again. The automatic action finds the truck itself and so does not depend on the menu having
 * been opened.
 */
#include "interface/stations/fuel_station_menu_handler.h"

#include "engine/ui/text/format.h"
#include "levels/locators/fuel_station.h"
#include "terrain/environment/audio_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

namespace {

// Stays silent while there is no audio manager, so the button handlers need no check of their own.
void PlayGameSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->PlayGameSound(clip);
    }
}

}  // namespace

void FuelStationMenuHandler::Describe(Engine::Type<FuelStationMenuHandler>& type) {
    type.Base<StationMenuHandler>()
        .Field("fillUpBtn", &FuelStationMenuHandler::fillUpBtn)
        .Field("drainBtn", &FuelStationMenuHandler::drainBtn)
        .Field("selectSlotBtn", &FuelStationMenuHandler::selectSlotBtn)
        .Field("fuelProgressBar", &FuelStationMenuHandler::fuelProgressBar)
        .Field("fuelProgressBarText", &FuelStationMenuHandler::fuelProgressBarText)
        .Field("selectionText", &FuelStationMenuHandler::selectionText)
        .Field("loadPanel", &FuelStationMenuHandler::loadPanel)
        .Field("messagePanel", &FuelStationMenuHandler::messagePanel)
        .Field("fuelFillClip", &FuelStationMenuHandler::fuelFillClip)
        .Field("fuelDrainClip", &FuelStationMenuHandler::fuelDrainClip)
        .Method("OnMenuActivated", &FuelStationMenuHandler::OnMenuActivated)
        .Method("OnMenuDeactivated", &FuelStationMenuHandler::OnMenuDeactivated)
        .Method("OnMenuShowed", &FuelStationMenuHandler::OnMenuShowed)
        .Method("OnFillUpBtnHandler", &FuelStationMenuHandler::OnFillUpBtnHandler)
        .Method("OnDrainBtnHandler", &FuelStationMenuHandler::OnDrainBtnHandler)
        .Method("OnSelectSlotBtnHandler", &FuelStationMenuHandler::OnSelectSlotBtnHandler);
}

// The lambda holds a plain pointer to this handler, so the entry is added with the handler as its
// owner and OnDestroy has to remove it.
void FuelStationMenuHandler::OnWake() {
    Level::Locator::FuelStation::TryAutoAction().Add(*this, [this] { return TryAutoAction(); });
}

void FuelStationMenuHandler::OnDestroy() {
    Level::Locator::FuelStation::TryAutoAction().RemoveOwnedBy(*this);
}

void FuelStationMenuHandler::OnMenuActivated() {
    truck = Physics::Trucks::FindActiveTruck();
}

void FuelStationMenuHandler::OnMenuShowed() {
    DisableHudButtons();
    RefreshData();
    RefreshUI();
}

// Lists the add-ons that have a tank of their own, then picks the one at addonIndex. The index
// outlives the list, so the list can be shorter than it was when the index was chosen.
void FuelStationMenuHandler::RefreshData() {
    availableTruckAddons = PlacedAddons(truck.Get(), [](const TruckAddon& addon) { return addon.FuelCapacity() > 0; });
    currentAddon = AddonAt(availableTruckAddons, addonIndex);
}

void FuelStationMenuHandler::RefreshUI() {
    ShowButton(selectSlotBtn, availableTruckAddons.size() > 1);
    TruckAddon* addon = currentAddon.Get();
    if (messagePanel) {
        messagePanel->SetActive(!addon);
    }
    if (loadPanel) {
        loadPanel->SetActive(addon != nullptr);
    }
    // Without an add-on both numbers are 0, so neither "fuel < capacity" nor "fuel > 0" holds and
    // both buttons are disabled.
    const float fuel = addon ? addon->Fuel() : 0.0f;
    const float capacity = addon ? addon->FuelCapacity() : 0.0f;
    if (fuelProgressBar) {
        fuelProgressBar->SetMaxValue(capacity);
        fuelProgressBar->SetValue(fuel);
    }
    if (fillUpBtn) {
        fillUpBtn->SetButtonEnabled(fuel < capacity);
    }
    if (drainBtn) {
        drainBtn->SetButtonEnabled(fuel > 0.0f);
    }
    // Without an add-on the two texts keep their last content; the load panel is switched off in
    // that case.
    if (addon) {
        SetText(fuelProgressBarText,
                CarrierName(*addon, truck.Get()) + Engine::Format(": {0:F0}/{1:F0}", fuel, capacity));
        SetText(selectionText, SelectionText(availableTruckAddons, *addon));
    }
}

void FuelStationMenuHandler::OnFillUpBtnHandler() {
    if (TruckAddon* addon = currentAddon.Get()) {
        // Capped at the capacity: a tank of 100 that holds 90 would reach 115 with one press and
        // gets 100.
        addon->SetFuel(std::min(addon->Fuel() + fuelStep * addon->FuelCapacity(), addon->FuelCapacity()));
        PlayGameSound(fuelFillClip);
    }
    RefreshUI();
}

void FuelStationMenuHandler::OnDrainBtnHandler() {
    if (TruckAddon* addon = currentAddon.Get()) {
        // Stops at zero: a tank of 100 that holds 10 would fall to -15 with one press and gets 0.
        addon->SetFuel(std::max(addon->Fuel() - fuelStep * addon->FuelCapacity(), 0.0f));
        PlayGameSound(fuelDrainClip);
    }
    RefreshUI();
}

void FuelStationMenuHandler::OnSelectSlotBtnHandler() {
    // The check keeps the remainder from dividing by zero. With three add-ons the index runs 0, 1,
    // 2 and back to 0.
    if (!availableTruckAddons.empty()) {
        addonIndex = (addonIndex + 1) % static_cast<int>(availableTruckAddons.size());
    }
    RefreshData();
    RefreshUI();
}

bool FuelStationMenuHandler::TryAutoAction() {
    truck = Physics::Trucks::FindActiveTruck();
    RefreshData();
    for (const auto& addon : availableTruckAddons) {
        if (addon->Fuel() < addon->FuelCapacity()) {
            addon->SetFuel(addon->FuelCapacity());
        }
    }
    return true;
}

}  // namespace Korvane::Gui
