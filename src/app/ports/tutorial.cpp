#include "framework/services/services_manager.h"
#include "tutorial/ports.h"

namespace Korvane::Tutorial::Ports {

// Until the game has its own analytics events, the tutorial's two go to the outside services as they stand.

void SendTutorialStep(int step) {
    Vek::Services::ServicesManager::Instance()->Analytics().LogSpecificEvent("DevToDev_Tutorial", {{"step", step}});
}

void SendTutorialCompletion(bool isSuccess) {
    Vek::Services::ServicesManager::Instance()->Analytics().LogSpecificEvent("af_tutorial_completion",
                                                                             {{"af_success", isSuccess}});
}

}  // namespace Korvane::Tutorial::Ports
