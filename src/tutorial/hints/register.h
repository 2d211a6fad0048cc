// Makes the tutorial's hints, arrows and text panels known to content.
#pragma once

namespace Korvane::Tutorial {

void RegisterHintTypes();

}  // namespace Korvane::Tutorial
