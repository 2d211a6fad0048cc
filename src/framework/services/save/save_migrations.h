// Drops the keys that older versions of the game left behind.
#pragma once

namespace Vek::Services {

class ServicesManager;

/// Each migration runs once, when its store has loaded, if this run crosses the version that needs it.
void ArmSaveMigrations(ServicesManager& services);

}  // namespace Vek::Services
