/*
 * Answers the terrain's ports from the `TruckSide` record of the current run, and brings up what a
 * terrain test needs. A test sets fields of that record to play the truck or the level, lets the
 * terrain call the ports, and then reads the counters and lists that the calls left there. The
 * services have to be up before a level is loaded, and a level has to be loaded before it is saved
 * or given bodies.
 */
#include "terrain_test.h"

#include "app/register_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/scene/scenes.h"
#include "framework/services/quick_start.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "terrain/ports.h"

namespace Korvane::GameTerrain {

using Vek::Services::ServicesManager;

Engine::Object* Ports::FindActiveTruck() {
    return Engine::PerRun<TruckSide>().activeTruck.Get();
}

Engine::RigidBody* Ports::FindActiveTruckChassis() {
    return FindActiveTruck() ? FindActiveTruck()->Get<Engine::RigidBody>() : nullptr;
}

void Ports::RemoveWinchOfActiveTruck() {
    ++Engine::PerRun<TruckSide>().winchRemovals;
}

// The rope flag is tested as well because an unset `winchedBody` would otherwise equal a null
// `body`.
bool Ports::IsWinchConnectedTo(const Engine::RigidBody* body) {
    const TruckSide& side = Engine::PerRun<TruckSide>();
    return side.hasWinchRope && side.winchedBody.Get() == body;
}

void Ports::CreateWinchSocket(Engine::RigidBody& body, const Engine::Vec3& localPosition) {
    Engine::PerRun<TruckSide>().winchSockets.emplace_back(&body, localPosition);
}

bool Ports::IsActiveTruckHeadLightEnabled() {
    return FindActiveTruck() && Engine::PerRun<TruckSide>().isHeadLightEnabled;
}

// Counts each call made while there is a truck, even one that leaves the light as it was, so tests
// can detect needless switching.
void Ports::EnableActiveTruckHeadLight(bool enable) {
    if (FindActiveTruck()) {
        Engine::PerRun<TruckSide>().isHeadLightEnabled = enable;
        ++Engine::PerRun<TruckSide>().headLightSwitches;
    }
}

Ports::LevelClock Ports::FindLevelClock() {
    return Engine::PerRun<TruckSide>().levelClock;
}

// The handler is kept only if there is a level manager; false tells the caller that no completion
// will be announced.
bool Ports::WatchMainObjectives(const Engine::Handler<>& onCompleted) {
    TruckSide& side = Engine::PerRun<TruckSide>();
    if (side.hasLevelManager) {
        side.objectiveCompleted.Add(onCompleted);
    }
    return side.hasLevelManager;
}

bool Ports::AreAllMainObjectivesCompleted() {
    return Engine::PerRun<TruckSide>().areObjectivesCompleted;
}

std::string Ports::LevelDlcId() {
    return Engine::PerRun<TruckSide>().dlcId;
}

void Ports::AddBodyAndWheelSystems(Engine::EntityWorld&) {}

// Kept so that a test can call the functions in the parameters itself.
void Ports::SetBoundStateParameters(Engine::EntityWorld&, const DynamicBody::BoundStateParameters& parameters) {
    Engine::PerRun<TruckSide>().boundStateParameters = parameters;
}

void TerrainTest::StartServices() {
    Engine::Platform::Open({.dataFolder = TemporaryFolder() / "data"});
    Testing::UseBakedContent();
    RegisterAllTypes();
    Vek::Services::BringServicesUp();
    LoadingManager::InstantiateSingleton();
}

void TerrainTest::RestartGame() {
    RestartEngine();
    StartServices();
}

// The scene comes first and the saved file second, because the saved ruts are applied to blocks
// that must already exist. The level's scene must hold a `TerrainWorld`, since the instance is
// dereferenced.
TerrainWorld& TerrainTest::LoadLevel() {
    ServicesManager::Instance()->SetFileSaveName("");
    Engine::Scenes::LoadNow(levelName);
    ServicesManager::Instance()->SetFileSaveName(levelName);
    ServicesManager::Instance()->FileSave().Load();
    return *TerrainWorld::Instance();
}

TerrainWorld& TerrainTest::LoadLevel(const TerrainBlocks& blocks, Vec2 origin) {
    WriteLevel(blocks, origin);
    return LoadLevel();
}

void TerrainTest::SaveLevel() {
    ServicesManager::Instance()->FileSave().Save();
}

// The entity has just bounds and a state, with no rigid body behind it, so physics does not move
// it.
Engine::Entity TerrainTest::AddBody(const Engine::Bounds& bounds, DynamicBody::BoundState::State state) {
    return TerrainWorld::Instance()->World()->Create(DynamicBody::WorldBounds{bounds},
                                                     DynamicBody::BoundState{.state = state});
}

}  // namespace Korvane::GameTerrain
