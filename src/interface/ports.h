// What the interface asks of the rest of the game. Defined in src/app/ports/interface.cpp.
#pragma once

namespace Korvane::Gui::Ports {

// The mode of the running level. Both are false outside a level.
bool IsTutorialLevel();
bool IsChallengeLevel();
/// A level played in hard mode.
bool IsHardLevel();

/// Opens the map over the level, which goes on meanwhile.
void ShowMap();
/// Hides the HUD and opens the pause menu.
void ShowPauseMenu();

}  // namespace Korvane::Gui::Ports
