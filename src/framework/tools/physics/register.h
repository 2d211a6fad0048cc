// Makes the physics tools known to content.
#pragma once

namespace Korvane::Tools::Physics {

void RegisterPhysicsTools();

}  // namespace Korvane::Tools::Physics
