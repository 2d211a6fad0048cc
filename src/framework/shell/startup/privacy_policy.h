// The player's acceptance of the privacy policy, and the button that gives it.
#pragma once

#include "engine/scene/prelude.h"

namespace Korvane {

/// Whether the player has accepted the privacy policy: the bool "PrivacyPolicyShowed" of the device store.
struct PrivacyPolicyTools {
    static constexpr std::string_view showedKey = "PrivacyPolicyShowed";

    static bool IsShowed();
    /// Stores the acceptance at once, so that a crash right after it does not ask again.
    static void SetShowed();
};

/// On the privacy policy menu: its accept button stores the acceptance and closes the menu.
class PrivacyPolicyMenuHandler : public Engine::Component {
public:
    static constexpr std::string_view menuName = "PrivacyPolicyMenu";

    static void Describe(Engine::Type<PrivacyPolicyMenuHandler>& type) {
        type.Method("Accept", &PrivacyPolicyMenuHandler::Accept);
    }

    void Accept();
};

}  // namespace Korvane
