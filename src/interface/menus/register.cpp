/*
 * Hands the menu component types to the engine's registry in one call; a new one must join this
 * list.
 */
#include "interface/menus/register.h"

#include "engine/scene/registry.h"
#include "interface/menus/android_back_button.h"
#include "interface/menus/menu_manager.h"
#include "interface/menus/message_menu_handler.h"

namespace Korvane::Gui {

void RegisterMenuTypes() {
    Engine::RegisterTypes<MenuManager, MenuComponent, MessageMenuHandler, AndroidBackButton>();
}

}  // namespace Korvane::Gui
