// Makes the tutorial's types known to content.
#pragma once

namespace Korvane::Tutorial {

void RegisterTutorialTypes();

}  // namespace Korvane::Tutorial
