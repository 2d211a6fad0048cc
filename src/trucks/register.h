// Makes the trucks' types known to content.
#pragma once

namespace Korvane::Physics::Trucks {

void RegisterTruckTypes();

}  // namespace Korvane::Physics::Trucks
