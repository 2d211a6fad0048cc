/*
 * Registers the panel's two component types and the DebugObject marker with the engine.
 */
#include "debug/register.h"

#include "debug/cheats_menu_handler.h"
#include "debug/debug_parameters.h"
#include "engine/scene/registry.h"

namespace Korvane::Cheats {

void RegisterDebugTypes() {
    Engine::RegisterTypes<CheatsMenuHandler, CheatsButtonHandler, DebugObject>();
}

}  // namespace Korvane::Cheats
