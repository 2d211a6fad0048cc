// The component types of the crane's control panel.
#pragma once

namespace Korvane::Gui {

void RegisterCraneTypes();

}  // namespace Korvane::Gui
