// The component types of the map and the front-end screens.
#pragma once

namespace Korvane::Gui {

void RegisterFrontendTypes();

}  // namespace Korvane::Gui
