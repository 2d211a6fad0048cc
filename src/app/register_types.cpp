/*
 * Calls the register function of each engine part, then that of the framework, then those of the
 * game's own folders, from one place and in a fixed order.
 */
#include "app/register_types.h"

#include "engine/audio/register.h"
#include "engine/input/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/ui/register.h"
#include "framework/register.h"
#include "frontend/register.h"
#include "interface/register.h"
#include "levels/register.h"
#include "progress/register.h"
#include "terrain/register.h"
#include "trucks/register.h"
#include "tutorial/register.h"

namespace Korvane {

// Nothing here finds folders by itself: a new folder's register function has to be added to this
// list by hand.
void RegisterAllTypes() {
    Engine::RegisterPhysicsTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterAudioTypes();
    Engine::RegisterInputTypes();
    Engine::RegisterUiTypes();

    Vek::RegisterFrameworkTypes();
    GameTerrain::RegisterTerrainTypes();
    Physics::Trucks::RegisterTruckTypes();
    Level::RegisterLevelTypes();
    Achievements::RegisterProgressTypes();
    Gui::RegisterInterfaceTypes();
    Gui::RegisterFrontendTypes();
    Tutorial::RegisterTutorialTypes();
}

}  // namespace Korvane
