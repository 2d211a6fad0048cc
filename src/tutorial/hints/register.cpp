/*
 * Hands the hint components to the engine's registry; the shared bases TutorialHintViewer and
 * FoldingHintViewer are not listed, only the final classes built on them.
 */
#include "tutorial/hints/register.h"

#include "engine/scene/registry.h"
#include "tutorial/hints/animated_hints_manager.h"
#include "tutorial/hints/hints_controller.h"

namespace Korvane::Tutorial {

void RegisterHintTypes() {
    using Engine::RegisterTypes;
    RegisterTypes<TutorialArrow, TutorialHint, AnimatedHintsManager>();
    RegisterTypes<TextHintData, AnimatedHintViewer, ObjectiveHintViewer, RestoreHintViewer, HintsController>();
}

}  // namespace Korvane::Tutorial
