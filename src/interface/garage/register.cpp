/*
 * Makes the garage's add-ons menu and its cards known to the engine's type registry.
 */
#include "interface/garage/register.h"

#include "engine/scene/registry.h"
#include "interface/garage/addons_menu_handler.h"

namespace Korvane::Gui {

void RegisterGarageTypes() {
    Engine::RegisterTypes<AddonsMenuHandler, AddonCard>();
}

}  // namespace Korvane::Gui
