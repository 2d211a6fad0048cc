/*
 * Makes the tutorial's types known to the engine's registry in one call, RegisterTutorialTypes, so
 * that scene content can use them. The script, controller and trigger types are listed here, while
 * the hints and handlers folders add theirs through RegisterHintTypes and RegisterHandlerTypes.
 */
#include "tutorial/register.h"

#include "engine/scene/registry.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/handlers/register.h"
#include "tutorial/hints/register.h"
#include "tutorial/script/sequence_manager.h"
#include "tutorial/triggers/checkpoint_handler.h"
#include "tutorial/triggers/tutorial_locator_handler.h"
#include "tutorial/triggers/tutorial_trigger.h"

namespace Korvane::Tutorial {

void RegisterTutorialTypes() {
    using Engine::RegisterTypes;
    RegisterTypes<SequenceManager, Sequence, SequenceActionStage, SequenceAnimationHintStage, SequencePopUpStage,
                  SequenceHintStage>();
    RegisterTypes<TutorialManager>();
    RegisterTypes<CheckPointHandler, TutorialLocatorHandler, TutorialTrigger, TutorialLockedTruckTrigger>();
    RegisterHintTypes();
    RegisterHandlerTypes();
}

}  // namespace Korvane::Tutorial
