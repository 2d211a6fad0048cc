// Makes the progress records known to content.
#pragma once

namespace Korvane::Achievements {

void RegisterProgressTypes();

}  // namespace Korvane::Achievements
