// Makes the menus, widgets and HUD known to content.
#pragma once

namespace Korvane::Gui {

void RegisterInterfaceTypes();

}  // namespace Korvane::Gui
