// Whether an add-on has room where it is mounted.
#pragma once

#include "trucks/addons/truck_addon.h"

namespace Korvane::Physics::Trucks::TruckTools {

/// True when its box, where it is mounted, meets nothing but its own truck.
bool CanPlaceAddon(const TruckAddon& addon);

}  // namespace Korvane::Physics::Trucks::TruckTools
