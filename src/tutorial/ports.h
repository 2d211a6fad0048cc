// What the tutorial asks of the folders that come after it. Defined in src/app/ports/tutorial.cpp.
#pragma once

namespace Korvane::Tutorial::Ports {

// Analytics

/// The tutorial's progress event: -1 when it starts, -2 when it ends, 0 when it is left, otherwise the number of the
/// stage that starts.
void SendTutorialStep(int step);
/// The tutorial's completion event: true when it ended normally, false when the player left it.
void SendTutorialCompletion(bool isSuccess);

}  // namespace Korvane::Tutorial::Ports
