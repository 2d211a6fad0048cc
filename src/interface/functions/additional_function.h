// The truck functions that the ring offers, and the rules that choose them for a truck at a given moment.
#pragma once

#include <optional>

#include "engine/ui/graphics/sprite.h"
#include "interface/ports.h"

namespace Korvane::Gui {

/// Stored by value in scene data and by the tutorial: the numbers are fixed.
enum class AdditionalFunction : int {
    REPAIR = 0,
    FUEL = 1,
    CRANE = 2,
    STOP_ENGINE = 3,
    DETACH_TRAILER = 4,
    ATTACH_TRAILER = 5,
    CHANGE_TRUCK = 6,
    RESTORE_IN_GARAGE = 7,  ///< Never offered and does nothing.
    WINCH_DRIVE_MODE = 8,
    WINCH_PULL_MODE = 9,
    LOADER = 10,
    PACK = 11,
    UNPACK = 12,
    SKIDDER_BLADE = 13,
};

/// The look of one ring entry, and the add-on that it acts on.
struct AdditionalFunctionData {
    static void Describe(Engine::Type<AdditionalFunctionData>& type);

    AdditionalFunction functionType = AdditionalFunction::REPAIR;
    std::shared_ptr<Engine::Ui::Sprite> icon;
    std::shared_ptr<Engine::Ui::Sprite> iconPressed;
    std::string localizationID;
    Engine::Ref<Engine::Object> truckAddon;
};

struct FunctionEntry {
    AdditionalFunction function = AdditionalFunction::CHANGE_TRUCK;
    Engine::Ref<Engine::Object> addon;
};

/// What the ring needs to know of the active truck when it opens.
struct TruckSituation {
    bool isEngineStarted = false;  ///< Running, and its start countdown over.
    bool isTruckWinched = false;   ///< A winch exists whose far end is a truck.
    bool isWinchDriveMode = false;
    std::vector<Ports::PlacedAddon> addons;
    Ports::ActiveTrailer trailer;
    bool isAttachPointNear = false;
};

/// Changing trucks first, then the engine, the winch, each add-on's entries in placing order and the trailer last.
std::vector<FunctionEntry> ResolveAvailableAdditionalFunctions(const TruckSituation& truck);

/// The entry of `count` whose sector holds the stick's direction: sector i is centred on i / count of a turn
/// clockwise from straight up. None while the stick rests.
std::optional<int> RingIndexOf(float x, float y, int count);

/// Damage points that one tap moves from an add-on into a truck: at most 100.
int RepairAmount(int addonRepair, int truckDamage);
/// Whole litres that one tap moves, from the whole litres of the truck's capacity and fuel taken when the marker was
/// set up.
int RefuelAmount(int truckCapacity, int truckFuel, float addonFuel);

/// The names of what an add-on lets the player work, for the add-ons menu's description. Already localised.
std::string GetAdvancedFunctionsString(Ports::CraneType craneType, bool isCartPackHandler);

}  // namespace Korvane::Gui
