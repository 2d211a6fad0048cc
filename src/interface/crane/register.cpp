/*
 * Registers the crane panel's component type with the engine's scene type registry.
 */
#include "interface/crane/register.h"

#include "engine/scene/registry.h"
#include "interface/crane/crane_menu_handler.h"

namespace Korvane::Gui {

void RegisterCraneTypes() {
    Engine::RegisterTypes<CraneMenuHandler>();
}

}  // namespace Korvane::Gui
