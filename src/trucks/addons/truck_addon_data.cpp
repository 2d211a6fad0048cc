/*
 * Reads the catalogue entry of an add-on model, rejects negative amounts and null requirements as
 * soon as the fields are in, and then answers what a load of logs earns and whether one model
 * needs another.
 */
#include "trucks/addons/truck_addon_data.h"

namespace Korvane::Physics::Trucks {

void TruckAddonData::Describe(Engine::Type<TruckAddonData>& type) {
    type.Field("isTrailer", &TruckAddonData::isTrailer)
        .Field("isCrane", &TruckAddonData::isCrane)
        .Field("iconSprite", &TruckAddonData::iconSprite)
        .Field("localizationID", &TruckAddonData::localizationID)
        .Field("isDisjunctionRequires", &TruckAddonData::isDisjunctionRequires)
        .Field("requiredAddons", &TruckAddonData::requiredAddons)
        .Field("installSockets", &TruckAddonData::installSockets)
        .Field("fuelCapacity", &TruckAddonData::fuelCapacity)
        .Field("rapairsCapacity", &TruckAddonData::rapairsCapacity)
        .Field("garagePoints", &TruckAddonData::garagePoints)
        .Field("loadAreas", &TruckAddonData::loadAreas)
        .Field("hideInAddonsMenu", &TruckAddonData::hideInAddonsMenu)
        .AfterRead(&TruckAddonData::Validate);
}

void TruckAddonData::Validate() {
    if (fuelCapacity < 0 || rapairsCapacity < 0 || garagePoints < 0) {
        throw Engine::DataError("an add-on's fuel, repairs and garage points cannot be below 0");
    }
    for (const auto& required : requiredAddons) {
        if (!required) {
            throw Engine::DataError("an add-on cannot require nothing");
        }
    }
}

int TruckAddonData::GetLoadPoints(LogsType logsType, std::string_view addonName) {
    switch (logsType) {
        case LogsType::SHORT:
            // The add-on's name matters for short logs alone: they earn 2 on zil_carriage and 3 on
            // an add-on outside the list, while long ones earn 6 on both.
            return std::ranges::find(shortShortAddons, addonName) != shortShortAddons.end() ? 2 : 3;
        case LogsType::MEDIUM:
            return 4;
        case LogsType::LONG:
            return 6;
        case LogsType::NONE:
            break;
    }
    return 0;
}

// Compares addresses, so a separate entry with equal contents does not match. It looks at direct
// requirements only, and does not tell whether one of them would be enough.
bool TruckAddonData::Requires(const TruckAddonData& other) const {
    return std::ranges::any_of(requiredAddons, [&](const auto& required) { return required.get() == &other; });
}

}  // namespace Korvane::Physics::Trucks
