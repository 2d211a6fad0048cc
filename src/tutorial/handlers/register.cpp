/*
 * Enters ActionHandler, the one type listed here, in the engine's type registry.
 */
#include "tutorial/handlers/register.h"

#include "engine/scene/registry.h"
#include "tutorial/handlers/action_handler.h"

namespace Korvane::Tutorial {

void RegisterHandlerTypes() {
    Engine::RegisterTypes<ActionHandler>();
}

}  // namespace Korvane::Tutorial
