/*
 * Without a services manager the policy reads as not yet accepted, while storing the acceptance
 * needs one and saves the store right away.
 */
#include "framework/shell/startup/privacy_policy.h"

#include "framework/services/services_manager.h"

namespace Korvane {

using Vek::Services::ServicesManager;

bool PrivacyPolicyTools::IsShowed() {
    const auto& services = ServicesManager::Instance();
    return services && services->Save().GetBool(showedKey);
}

void PrivacyPolicyTools::SetShowed() {
    Vek::Services::ISaveService& store = ServicesManager::Instance()->Save();
    store.SetBool(showedKey, true);
    store.Save();
}

}  // namespace Korvane
