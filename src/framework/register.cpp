#include "framework/register.h"

#include "engine/scene/loop.h"
#include "engine/scene/registry.h"
#include "framework/services/localization/localization_receiver.h"
#include "framework/services/services_manager.h"

namespace Vek {

void RegisterFrameworkTypes() {
    Engine::RegisterTypes<Services::LocalizationAssetSingleton>();
    Engine::Loop::BeforeFirstScene().Add(&Services::ServicesManager::InstantiateSingleton);
    Engine::Loop::BeforeFirstScene().Add(&Services::ServicesManager::InitLocalNotification);
}

}  // namespace Vek
