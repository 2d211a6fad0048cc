// The component types of the truck functions ring.
#pragma once

namespace Korvane::Gui {

void RegisterFunctionTypes();

}  // namespace Korvane::Gui
