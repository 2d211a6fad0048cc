// Makes this folder's components known to content.
#pragma once

namespace Korvane::Gui {

void RegisterMenuTypes();

}  // namespace Korvane::Gui
