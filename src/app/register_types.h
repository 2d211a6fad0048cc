// The one list of everything that the game is made of.
#pragma once

namespace Korvane {

/// Makes every folder's content types and start-up hooks known to this run. It starts nothing.
void RegisterAllTypes();

}  // namespace Korvane
