// Makes the levels' types known to content.
#pragma once

namespace Korvane::Level {

void RegisterLevelTypes();

}  // namespace Korvane::Level
