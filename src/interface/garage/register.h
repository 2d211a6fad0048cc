#pragma once

namespace Korvane::Gui {

void RegisterGarageTypes();

}  // namespace Korvane::Gui
