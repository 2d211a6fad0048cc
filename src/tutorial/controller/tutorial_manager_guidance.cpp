// What the controller makes for the guidance at set-up: the HUD button registry, the menu guidance and the
// stay-on-route warning beside the pedals.
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/guidance/hud_buttons.h"
#include "tutorial/guidance/tutorial_menu_controller.h"

namespace Korvane::Tutorial {

using namespace Engine;

// Defined here, where HUDButtons and TutorialMenuController are complete types; the header only
// declares them, and unique_ptr needs the full type to destroy them.
TutorialManager::TutorialManager() = default;
TutorialManager::~TutorialManager() = default;

HUDButtons& TutorialManager::HudButtons() const {
    // Callers that may run before the set-up ask HasGuidance first, as the checkpoint restore
    // does.
    if (!hudButtons) {
        throw Error("the tutorial controller has not set up its HUD guidance yet");
    }
    return *hudButtons;
}

TutorialMenuController& TutorialManager::MenuController() const {
    if (!menuController) {
        throw Error("the tutorial controller has not set up its menu guidance yet");
    }
    return *menuController;
}

void TutorialManager::SetupGuidance() {
    hudButtons = std::make_unique<HUDButtons>();
    hudButtons->Initialize();
    // Takes the registry, so that is made and initialized first. Declared after it in the class,
    // this is destroyed before it.
    menuController = std::make_unique<TutorialMenuController>(*this, *hudButtons);
}

void TutorialManager::SetupRouteWarning() {
    const Gui::HudButton* accelerate = hudButtons ? hudButtons->AccelerateBtn() : nullptr;
    Object* parent = accelerate ? accelerate->Owner().Parent() : nullptr;
    // Without a warning, FadeWarningTo returns at once, so the route corridor may go on calling.
    if (!stayOnRouteWarningTemplate || !parent) {
        return;
    }
    Object& warning = Instantiate(*stayOnRouteWarningTemplate, {.parent = parent});
    stayOnRouteWarning = warning.Get<Ui::CanvasGroup>();
}

}  // namespace Korvane::Tutorial
