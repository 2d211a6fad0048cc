#include "framework/services/quick_start.h"

#include "engine/platform/platform.h"
#include "engine/scene/loop.h"
#include "framework/services/localization/localization_receiver.h"
#include "framework/services/services_manager.h"

namespace Vek::Services {

void BringServicesUp() {
    ServicesManager::InstantiateSingleton();
    LocalizationAssetSingleton::InstantiateWithShippedTable();
    Engine::Loop::RunFrame(Engine::Time::step);  // Its first frame loads the device store and starts the sign-in.
    Engine::Platform::FinishRequests();

    ICloudSaveService& progress = ServicesManager::Instance()->CloudSave();
    progress.Load();
    Engine::Platform::FinishRequests();
    // Nobody is there to choose between two cloud versions, so both stay and the device's copy is played.
    progress.AbandonConflict();
    Engine::Platform::FinishRequests();
}

}  // namespace Vek::Services
