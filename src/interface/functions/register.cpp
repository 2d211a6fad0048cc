/*
 * Registers the ring's handler, its entries and the truck markers with the engine in one call.
 */
#include "interface/functions/register.h"

#include "engine/scene/registry.h"
#include "interface/functions/additional_functions_menu_handler.h"

namespace Korvane::Gui {

void RegisterFunctionTypes() {
    Engine::RegisterTypes<AdditionalFunctionsMenuHandler, AdditionalFunctionUIElement, Selector>();
}

}  // namespace Korvane::Gui
