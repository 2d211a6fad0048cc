/*
 * Handles the two clicks of the privacy policy menu: accepting records it as shown and closes the
 * menu, while closing only hides the close button and clears the toggle.
 */
#include "frontend/main_menu/privacy_policy_menu_handler.h"

#include "framework/shell/startup/privacy_policy.h"
#include "interface/menus/menu_manager.h"

namespace Korvane::Gui {

void PrivacyPolicyMenuHandler::Describe(Engine::Type<PrivacyPolicyMenuHandler>& type) {
    type.Field("privacyPolicyToggle", &PrivacyPolicyMenuHandler::privacyPolicyToggle)
        .Field("closeButton", &PrivacyPolicyMenuHandler::closeButton)
        .Method("OnClickAccept", &PrivacyPolicyMenuHandler::OnClickAccept)
        .Method("OnClickClose", &PrivacyPolicyMenuHandler::OnClickClose);
}

void PrivacyPolicyMenuHandler::OnClickAccept() {
    PrivacyPolicyTools::SetShowed();
    MenuManager::Instance()->Close(Owner().Name());
}

// This records nothing and leaves the menu open; of the two handlers, only OnClickAccept closes
// it.
void PrivacyPolicyMenuHandler::OnClickClose() {
    if (closeButton) {
        closeButton->SetActive(false);
    }
    if (privacyPolicyToggle) {
        privacyPolicyToggle->SetToggled(false);
    }
}

}  // namespace Korvane::Gui
