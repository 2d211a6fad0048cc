// Whether an add-on has room where it is mounted.
#pragma once

#include "trucks/addons/truck_addon.h"

namespace Korvane::Physics::Trucks {
class ManualLogs;
}

namespace Korvane::Physics::Trucks::TruckTools {

/// True when its box, where it is mounted, meets nothing but its own truck.
bool CanPlaceAddon(const TruckAddon& addon);

/// True when nothing but its own truck and loose bundles lies where the load would go; `inTheWay` then lists those
/// bundles, each once. A bundle met by two colliders is not counted twice but refuses the load.
bool CanPlaceLogs(const Logs& logs, const TruckAddon& loadableAddon, std::vector<ManualLogs*>& inTheWay);

}  // namespace Korvane::Physics::Trucks::TruckTools
