// The debug panel's component types.
#pragma once

namespace Korvane::Cheats {

void RegisterDebugTypes();

}  // namespace Korvane::Cheats
