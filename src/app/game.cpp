#include "app/game.h"

#include "engine/scene/loop.h"
#include "framework/services/quick_start.h"

namespace Korvane {

void StartGame(const std::string& scene) {
    if (scene != firstScene) {
        Vek::Services::BringServicesUp();
    }
    Engine::Loop::Start(scene);
}

}  // namespace Korvane
