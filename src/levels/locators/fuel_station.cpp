/*
 * Each request for the popup first offers the work to the shared automatic action and opens the
 * menu only if that reports nothing done, then tops up the active truck's tank.
 */
#include "levels/locators/fuel_station.h"

#include "framework/services/services_manager.h"
#include "levels/ports.h"
#include "terrain/environment/audio_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Locator {

void FuelStation::Describe(Engine::Type<FuelStation>& type) {
    type.Base<PopUpTruckInteraction>().Field("fuelAudioClip", &FuelStation::fuelAudioClip);
}

void FuelStation::ShowPopup() {
    // The menu serves the add-ons; the truck's own tank is filled either way.
    if (!IsAutoActionDone(TryAutoAction())) {
        PopUpTruckInteraction::ShowPopup();
    }
    // Without an active truck only the menu part above takes effect.
    if (Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck()) {
        TruckRefuel(*truck);
    }
}

void FuelStation::TruckRefuel(Physics::Trucks::Truck& truck) const {
    Physics::Trucks::TruckFuel& fuel = truck.Fuel();
    if (fuel.Current() >= fuel.Capacity()) {
        return;
    }
    fuel.SetCurrent(fuel.Capacity());
    Ports::ShowMessageAt(Vek::Services::Localize("game_fuel_truck_auto"), truck.Owner().Position());
    // The audio manager may be absent. By then the tank is filled and the message shown, so only
    // the sound is lost.
    if (const auto& audio = Audio::AudioManager::Instance()) {
        audio->PlayGameSound(fuelAudioClip);
    }
}

}  // namespace Korvane::Level::Locator
