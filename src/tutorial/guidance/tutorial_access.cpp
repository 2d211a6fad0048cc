/*
 * Lets callers reach the tutorial manager, the script and the menu registry without holding on to
 * them. The singleton is looked up again at each call, so nothing here goes stale; where it is
 * missing the answer is null, Undefined or no action.
 */
#include "tutorial/guidance/tutorial_access.h"

#include "interface/garage/addons_menu_handler.h"
#include "interface/menus/menu_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial::Guide {

HUDButtons* Buttons() {
    const auto& tutorial = TutorialManager::Instance();
    // HasGuidance is asked first because HudButtons() returns a reference, which has no way to say
    // that there is none.
    return tutorial && tutorial->HasGuidance() ? &tutorial->HudButtons() : nullptr;
}

TutorialMenuController* Menus() {
    const auto& tutorial = TutorialManager::Instance();
    return tutorial && tutorial->HasGuidance() ? &tutorial->MenuController() : nullptr;
}

SequenceDescriptor CurrentDescriptor() {
    const auto& sequences = SequenceManager::Instance();
    return sequences ? sequences->CurrentDescriptor() : SequenceDescriptor::Undefined;
}

void Highlight(Engine::Object& target, ArrowSide side, float offset) {
    if (const auto& tutorial = TutorialManager::Instance()) {
        tutorial->Highlight(target, side, offset);
    }
}

void DestroyArrows() {
    if (const auto& tutorial = TutorialManager::Instance()) {
        tutorial->DestroyArrows();
    }
}

void CloseMenu(Gui::MenuComponent* menu) {
    if (!menu) {
        return;
    }
    if (const auto& menus = Gui::MenuManager::Instance()) {
        // The registry knows menus by the name of their object; without a registry the menu closes
        // itself.
        menus->Close(menu->Owner().Name());
    } else {
        menu->Close();
    }
}

void CloseAddonsMenu(Gui::MenuComponent* menu) {
    // A null menu ends up in CloseMenu, which ignores it.
    if (auto* addons = menu ? menu->Owner().Get<Gui::AddonsMenuHandler>() : nullptr) {
        addons->OnCloseBtnHandler();
    } else {
        CloseMenu(menu);
    }
}

}  // namespace Korvane::Tutorial::Guide
