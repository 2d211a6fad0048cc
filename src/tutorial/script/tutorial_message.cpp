/*
 * Takes the tutorial's message box off the screen and then clears its button handlers, doing
 * nothing when the scene has no menu manager.
 */
#include "tutorial/script/tutorial_message.h"

#include "interface/menus/menu_manager.h"
#include "interface/menus/message_menu_handler.h"

namespace Korvane::Tutorial {

void DismissTutorialMessage() {
    const auto& menus = Gui::MenuManager::Instance();
    if (!menus) {
        return;
    }
    menus->HideTutorialMessage();
    if (auto* box = menus->GetMenuHandler<Gui::MessageMenuHandler>(Gui::MenuManager::tutorialMessageName)) {
        box->ResetHandlers();
    }
}

}  // namespace Korvane::Tutorial
