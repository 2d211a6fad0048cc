/*
 * Works out which extra functions a truck offers at the moment, and the numbers and texts that go
 * with them. ResolveAvailableAdditionalFunctions turns a snapshot of the truck into an ordered
 * list, with helpers that map the crane type and the trailer to a function. The rest are
 * independent calculations on their arguments: a direction to a ring sector, repair and fuel
 * amounts, and a line of localized function names.
 */
#include "interface/functions/additional_function.h"

#include <cmath>

#include "engine/ui/text/format.h"
#include "framework/services/services_manager.h"

namespace Korvane::Gui {

using namespace Engine;
using Ports::CraneType;
using Ports::TrailerKind;

void AdditionalFunctionData::Describe(Type<AdditionalFunctionData>& type) {
    type.Field("functionType", &AdditionalFunctionData::functionType)
        .Field("icon", &AdditionalFunctionData::icon)
        .Field("iconPressed", &AdditionalFunctionData::iconPressed)
        .Field("localizationID", &AdditionalFunctionData::localizationID)
        .Field("truckAddon", &AdditionalFunctionData::truckAddon);
}

namespace {

// Three crane types share the CRANE function; None gives no function, so no entry is added.
std::optional<AdditionalFunction> CraneFunctionOf(CraneType type) {
    switch (type) {
        case CraneType::Loader:
            return AdditionalFunction::LOADER;
        case CraneType::SkidderBlade:
            return AdditionalFunction::SKIDDER_BLADE;
        case CraneType::Full:
        case CraneType::SkidderCrane:
        case CraneType::FullNoAnchors:
            return AdditionalFunction::CRANE;
        case CraneType::None:
            break;
    }
    return std::nullopt;
}

// At most one trailer function is offered. Attaching comes up only with no trailer at all: a log
// cart that cannot be folded gives nothing, even near an attach point.
std::optional<AdditionalFunction> TrailerFunctionOf(const TruckSituation& truck, bool isAnyLogLoaded) {
    switch (truck.trailer.kind) {
        case TrailerKind::LogCart:
            // A cart is folded only when empty and with the engine fully on, and is never simply let go.
            if (!truck.isEngineStarted || isAnyLogLoaded) {
                return std::nullopt;
            }
            return truck.trailer.isPacked ? AdditionalFunction::UNPACK : AdditionalFunction::PACK;
        case TrailerKind::Plain:
            return AdditionalFunction::DETACH_TRAILER;
        case TrailerKind::None:
            break;
    }
    return truck.isAttachPointNear ? std::optional(AdditionalFunction::ATTACH_TRAILER) : std::nullopt;
}

}  // namespace

// The order is fixed, and CHANGE_TRUCK comes first whatever the state, so the list is never empty.
// Entries that work through an addon carry it; the others hold null.
std::vector<FunctionEntry> ResolveAvailableAdditionalFunctions(const TruckSituation& truck) {
    std::vector<FunctionEntry> functions{{AdditionalFunction::CHANGE_TRUCK, nullptr}};
    if (truck.isEngineStarted) {
        functions.push_back({AdditionalFunction::STOP_ENGINE, nullptr});
    }
    if (truck.isTruckWinched) {
        // Offers the mode to switch to: in drive mode the entry is WINCH_PULL_MODE.
        functions.push_back(
            {truck.isWinchDriveMode ? AdditionalFunction::WINCH_PULL_MODE : AdditionalFunction::WINCH_DRIVE_MODE,
             nullptr});
    }
    bool isAnyLogLoaded = false;
    for (const Ports::PlacedAddon& placed : truck.addons) {
        if (!placed.addon) {
            continue;
        }
        // The checks are independent, so one addon can add several entries. Repair and fuel do not
        // need the engine, a crane does.
        if (placed.repairsCapacity > 0.0f) {
            functions.push_back({AdditionalFunction::REPAIR, placed.addon});
        }
        if (placed.fuelCapacity > 0.0f) {
            functions.push_back({AdditionalFunction::FUEL, placed.addon});
        }
        if (placed.isCrane && truck.isEngineStarted) {
            if (const auto crane = CraneFunctionOf(placed.craneType)) {
                functions.push_back({*crane, placed.addon});
            }
        }
        isAnyLogLoaded = isAnyLogLoaded || placed.isHasPlacedLog;
    }
    // Must follow the loop: a log on the last addon also rules out folding the cart.
    if (const auto trailer = TrailerFunctionOf(truck, isAnyLogLoaded)) {
        functions.push_back({*trailer, nullptr});
    }
    return functions;
}

// Sectors are centred on their entries, with entry 0 straight up. With 4 entries a sector is 90
// degrees: right is 90, (90 - 45) / 90 = 0.5, rounded up to 1. At 350 degrees the result is 4,
// which wraps to 0. No direction or no entries gives no index.
std::optional<int> RingIndexOf(float x, float y, int count) {
    if ((x == 0.0f && y == 0.0f) || count <= 0) {
        return std::nullopt;
    }
    float angle = std::atan2(x, y) * 180.0f / std::numbers::pi_v<float>;  // Clockwise from up.
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    const float sector = 360.0f / static_cast<float>(count);
    const int index = std::max(0, static_cast<int>(std::ceil((angle - sector / 2.0f) / sector)));
    return index >= count ? 0 : index;
}

// Limited by the addon, by 100 and by the damage: 150 against 60 gives 60, against 130 gives 100.
// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
int RepairAmount(int addonRepair, int truckDamage) {
    return std::clamp(std::min(addonRepair, 100), 0, std::max(truckDamage, 0));
}

// Fills the free room as far as the addon's whole units go: capacity 200, fuel 150 and 30.9 in the
// addon give 30; with 80 they give 50.
int RefuelAmount(int truckCapacity, int truckFuel, float addonFuel) {
    return std::clamp(truckCapacity - truckFuel, 0, std::max(static_cast<int>(addonFuel), 0));
}

std::string GetAdvancedFunctionsString(CraneType craneType, bool isCartPackHandler) {
    const auto localize = [](std::string_view id) { return Vek::Services::Localize(id); };
    switch (craneType) {
        case CraneType::Full:
            return Format("{0}, {1}, {2}, {3}, {4}", localize("game_crane_grab"), localize("game_anchors_position"),
                          localize("game_anchors_push"), localize("game_crane_grappler"), localize("game_crane"));
        case CraneType::Loader:
            return Format("{0}, {1}, {2}", localize("game_loader_grab"), localize("game_loader"),
                          localize("game_crane_grappler"));
        case CraneType::SkidderCrane:
            return Format("{0}, {1}, {2}", localize("game_crane_grab"), localize("game_crane"),
                          localize("game_crane_grappler"));
        case CraneType::SkidderBlade:
            return Format("{0}", localize("game_blade_push"));
        case CraneType::FullNoAnchors:
            return Format("{0}, {1}, {2}", localize("game_crane_grab"), localize("game_crane_grappler"),
                          localize("game_crane"));
        case CraneType::None:
            break;
    }
    // The cart text appears only without a crane; with neither, the result is empty.
    return isCartPackHandler ? localize("game_cart_pack") : "";
}

}  // namespace Korvane::Gui
