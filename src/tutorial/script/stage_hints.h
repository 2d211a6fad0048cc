// How the script's hint stages reach the animated hints. Without a hint manager in the scene a hint shows nothing,
// and hiding it is over at once.
#pragma once

#include "engine/core/event.h"
#include "tutorial/script/tutorial_enums.h"

namespace Korvane::Tutorial::StageHints {

void Show(HintStage stage);
/// `onHidden` runs when the hint's hide animation ends, or at once when it is not showing or is already hiding.
void Hide(HintStage stage, const Engine::Handler<>& onHidden = {});
void HideCurrentImmediate();

}  // namespace Korvane::Tutorial::StageHints
