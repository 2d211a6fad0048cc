// The tutorial's message box, as the script and the controller use it.
#pragma once

namespace Korvane::Tutorial {

/// Hides the box, if it shows, and drops the handlers of its button: a box that the tutorial takes away unanswered
/// must not answer for the stage that opened it when a later box is answered.
void DismissTutorialMessage();

}  // namespace Korvane::Tutorial
