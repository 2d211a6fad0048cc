// Makes the tutorial's scripted set-up steps known to content.
#pragma once

namespace Korvane::Tutorial {

void RegisterHandlerTypes();

}  // namespace Korvane::Tutorial
