/*
 * Runs a marker shown over a truck after a ring entry was picked: tapping it switches to that
 * truck, or moves fuel or repair points into it from an add-on. Init fills in the texts and adds a
 * click listener only if the tap could do something. After a transfer the marker clears its
 * listener and runs Init again, so it can be tapped until the truck is full or the add-on is
 * empty.
 */
#include "interface/functions/selector.h"

#include <cmath>

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"
#include "interface/hud/game_hud.h"
#include "interface/widgets/gui_sound_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Physics::Trucks::TrucksManager;

void Selector::SelectorIcon::Describe(Type<SelectorIcon>& type) {
    type.Field("additionalFunction", &SelectorIcon::additionalFunction).Field("icon", &SelectorIcon::icon);
}

void Selector::Describe(Type<Selector>& type) {
    type.Base<WorldToScreenGraphic>()
        .Field("actionIcon", &Selector::actionIcon)
        .Field("titleText", &Selector::titleText)
        .Field("addonCapacityText", &Selector::addonCapacityText)
        .Field("icons", &Selector::icons)
        .Field("changeTruckAudioClip", &Selector::changeTruckAudioClip)
        .Field("fuelAudioClip", &Selector::fuelAudioClip)
        .Field("repairAudioClip", &Selector::repairAudioClip);
}

void Selector::Init(AdditionalFunction type, Physics::Trucks::Truck& target, Camera* camera, Object* addon) {
    // Kept because SetUpAgain passes the same function, truck and add-on back to Init after each
    // transfer.
    functionType = type;
    truck = &target;
    truckAddon = addon;
    InitializeWorldToScreen(&target.Owner(), camera);
    if (titleText) {
        const auto& trucks = TrucksManager::Instance();
        const auto* data = trucks ? trucks->GetTruckData(target) : nullptr;
        titleText->SetText(data ? Vek::Services::Localize(data->LocalizationID()) : "");
    }
    const auto icon = std::ranges::find(icons, type, &SelectorIcon::additionalFunction);
    if (actionIcon && icon != icons.end() && icon->icon) {
        actionIcon->SetSprite(icon->icon);
    }
    const bool isTransfer = type == AdditionalFunction::REPAIR || type == AdditionalFunction::FUEL;
    if (addonCapacityText) {
        addonCapacityText->Owner().SetActive(addon && isTransfer);
    }
    // A repair or fuel marker without an add-on still shows its title and icon but gets no click
    // listener.
    if (!addon || !isTransfer) {
        if (type == AdditionalFunction::CHANGE_TRUCK) {
            onClick.Add(this, &Selector::ChangeTruck);
        }
        return;
    }
    if (type == AdditionalFunction::FUEL) {
        // Whole litres are used for both the text and the test below: 79.6 of 200.0 shows as
        // 79/200, and 199.4 of 199.9 counts as full.
        fuel = static_cast<int>(std::floor(target.Fuel().Current()));
        fuelCapacity = static_cast<int>(std::floor(target.Fuel().Capacity()));
        if (addonCapacityText) {
            addonCapacityText->SetText(Format("{0}/{1}", fuel, fuelCapacity));
        }
        if (fuelCapacity != fuel && Ports::AddonFuel(*addon) != 0.0f) {
            onClick.Add(this, &Selector::Refuel);
        }
    } else {
        const auto& damage = target.DamageData();
        if (addonCapacityText) {
            // Shows the condition left, not the damage: 30 damage out of 100 reads 70/100.
            addonCapacityText->SetText(Format("{0}/{1}", damage.Capacity() - damage.Value(), damage.Capacity()));
        }
        if (!damage.IsEmpty() && Ports::AddonRepair(*addon) != 0) {
            onClick.Add(this, &Selector::Repair);
        }
    }
}

void Selector::ChangeTruck() {
    PlayGuiSound(changeTruckAudioClip);
    // Cleared first so that another tap cannot switch trucks again while selection mode is
    // closing.
    onClick.Clear();
    const auto& hud = GameHud::Instance();
    if (hud) {
        hud->SetAvailableLocatorMenuName("");
    }
    if (const auto& trucks = TrucksManager::Instance(); trucks && truck) {
        trucks->SetActiveTruck(truck);
    }
    if (hud) {
        hud->SetSelectionModeActive(false, true, false);
    }
}

void Selector::Refuel() {
    if (!truck || !truckAddon) {
        return;
    }
    // The add-on is read again at the tap, since a marker on another truck may have drawn on it.
    // The truck's figures are those Init stored.
    const int amount = RefuelAmount(fuelCapacity, fuel, Ports::AddonFuel(*truckAddon));
    truck->Fuel().SetCurrent(truck->Fuel().Current() + static_cast<float>(amount));
    Ports::SetAddonFuel(*truckAddon, Ports::AddonFuel(*truckAddon) - static_cast<float>(amount));
    // Must come before SetUpAgain, because Init adds the listener again; otherwise the next tap
    // would transfer twice.
    onClick.Clear();
    PlayGuiSound(fuelAudioClip);
    SetUpAgain();
}

void Selector::Repair() {
    if (!truck || !truckAddon) {
        return;
    }
    auto& damage = truck->DamageData();
    const int amount = RepairAmount(Ports::AddonRepair(*truckAddon), damage.Value());
    // The same amount leaves both sides: with 250 damage, 400 points in the add-on and an amount
    // of 100, 150 damage and 300 points remain.
    damage.SetValue(damage.Value() - amount);
    Ports::SetAddonRepair(*truckAddon, Ports::AddonRepair(*truckAddon) - amount);
    onClick.Clear();
    PlayGuiSound(repairAudioClip);
    SetUpAgain();
}

void Selector::SetUpAgain() {
    if (truck) {
        // Init refreshes the numbers and leaves the marker without a listener once nothing more
        // can be moved.
        Init(functionType, *truck, WorldCamera(), truckAddon.Get());
    }
}

}  // namespace Korvane::Gui
