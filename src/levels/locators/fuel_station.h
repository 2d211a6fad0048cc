// The fuel station fills the driven truck's tank whenever it would open its popup. Its menu fills the tanks of the
// truck's add-ons; outside hard levels the menu's automatic action does that without opening.
#pragma once

#include "engine/audio/audio_clip.h"
#include "levels/locators/truck_interaction.h"

namespace Korvane::Level::Locator {

class FuelStation final : public PopUpTruckInteraction {
public:
    static constexpr std::string_view FUEL_STATION_MENU_NAME = "FuelStationMenu";

    static void Describe(Engine::Type<FuelStation>& type);

    Locator::Type Type() const override { return Locator::Type::FuelStation; }

    /// Fills the tank to its capacity, with a toast and a sound; a full tank is left alone and says nothing.
    void TruckRefuel(Physics::Trucks::Truck& truck) const;

    /// The fuel station menu's automatic action.
    static AutoActionHook& TryAutoAction() { return AutoActionHookOf<FuelStation>(); }

private:
    std::string MenuName() const override { return std::string(FUEL_STATION_MENU_NAME); }
    std::string_view LabelTextId() const override { return "game_locator_fuel_station"; }
    void ShowPopup() override;

    std::shared_ptr<Engine::AudioClip> fuelAudioClip;  ///< Played when it fills a tank.
};

}  // namespace Korvane::Level::Locator
