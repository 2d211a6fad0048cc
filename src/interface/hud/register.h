#pragma once

namespace Korvane::Gui {

void RegisterHudTypes();

}  // namespace Korvane::Gui
