/*
 * Registers the physics tools, the localization singleton and the shell's types at once, but only
 * queues the creation of the services manager and its notification set-up, which wait until just
 * before the first scene.
 */
#include "framework/register.h"

#include "engine/scene/loop.h"
#include "engine/scene/registry.h"
#include "framework/services/localization/localization_receiver.h"
#include "framework/services/services_manager.h"
#include "framework/shell/register.h"
#include "framework/tools/physics/register.h"

namespace Vek {

void RegisterFrameworkTypes() {
    Korvane::Tools::Physics::RegisterPhysicsTools();
    Engine::RegisterTypes<Services::LocalizationAssetSingleton>();
    Engine::Loop::BeforeFirstScene().Add(&Services::ServicesManager::InstantiateSingleton);
    Engine::Loop::BeforeFirstScene().Add(&Services::ServicesManager::InitLocalNotification);
    Korvane::RegisterShellTypes();
}

}  // namespace Vek
