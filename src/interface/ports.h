// What the interface asks of the rest of the game. Defined in src/app/ports/interface.cpp.
#pragma once

namespace Korvane::Gui::Ports {

// The mode of the running level. Both are false outside a level.
bool IsTutorialLevel();
bool IsChallengeLevel();

}  // namespace Korvane::Gui::Ports
