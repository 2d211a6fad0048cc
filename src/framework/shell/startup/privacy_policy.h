// The player's acceptance of the privacy policy. The prompt that asks for it belongs to the front end.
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

}  // namespace Korvane
