/*
 * Passes calls on to the animated hints manager, if there is one.
 */
#include "tutorial/script/stage_hints.h"

#include "tutorial/hints/animated_hints_manager.h"

namespace Korvane::Tutorial::StageHints {

void Show(HintStage stage) {
    if (const auto& hints = AnimatedHintsManager::Instance()) {
        hints->ShowHint(stage);
    }
}

void Hide(HintStage stage, const Engine::Handler<>& onHidden) {
    if (const auto& hints = AnimatedHintsManager::Instance()) {
        hints->HideHint(stage, onHidden);
    } else if (onHidden) {
        // With no manager nothing has to fade, but the callback still runs, at once, so a caller
        // waiting for it can go on.
        onHidden();
    }
}

void HideCurrentImmediate() {
    if (const auto& hints = AnimatedHintsManager::Instance()) {
        hints->HideCurrentImmediate();
    }
}

}  // namespace Korvane::Tutorial::StageHints
