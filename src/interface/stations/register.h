#pragma once

namespace Korvane::Gui {

void RegisterStationMenuTypes();

}  // namespace Korvane::Gui
