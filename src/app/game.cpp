#include "app/game.h"

#include "engine/scene/loop.h"
#include "framework/services/quick_start.h"
#include "framework/shell/settings/settings_manager.h"

namespace Korvane {

void StartGame(const std::string& scene) {
    if (scene != firstScene) {
        Vek::Services::BringServicesUp();
    }
    Engine::Loop::Start(scene);
    if (scene != firstScene && SettingsManager::Instance()) {
        SettingsManager::Instance()->MuteSoundGroupOnLoad(false);  // As the end of a load would have.
    }
}

}  // namespace Korvane
