#include "terrain/ports.h"
#include "trucks/bodies/body_systems.h"
#include "trucks/bodies/wheel_systems.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::GameTerrain::Ports {

using namespace DynamicBody;
namespace Trucks = Physics::Trucks;

Engine::Object* FindActiveTruck() {
    const Trucks::Truck* truck = Trucks::FindActiveTruck();
    return truck ? &truck->Owner() : nullptr;
}

Engine::RigidBody* FindActiveTruckChassis() {
    const Trucks::Truck* truck = Trucks::FindActiveTruck();
    return truck ? &truck->Chassis() : nullptr;
}

void RemoveWinchOfActiveTruck() {
    const Trucks::Truck* truck = Trucks::FindActiveTruck();
    if (truck && truck->IsWinch()) {
        Trucks::WinchManager::Instance()->RemoveWinch();
    }
}

bool IsWinchConnectedTo(const Engine::RigidBody*) {
    return false;
}

void CreateWinchSocket(Engine::RigidBody&, const Engine::Vec3&) {}

bool IsActiveTruckHeadLightEnabled() {
    const Trucks::Truck* truck = Trucks::FindActiveTruck();
    return truck && truck->IsHeadLightEnabled();
}

void EnableActiveTruckHeadLight(bool enable) {
    if (Trucks::Truck* truck = Trucks::FindActiveTruck()) {
        truck->EnableHeadLight(enable);
    }
}

// Levels have no modes, objectives or packs yet: the clock starts at the scene's hour.
LevelClock FindLevelClock() {
    return {};
}

bool WatchMainObjectives(const Engine::Handler<>&) {
    return false;
}

bool AreAllMainObjectivesCompleted() {
    return false;
}

std::string LevelDlcId() {
    return {};
}

void AddBodyAndWheelSystems(Engine::EntityWorld& world) {
    AddBodySystems(world.Simulation());
    AddWheelSystems(world);
}

void SetBoundStateParameters(Engine::EntityWorld& world, const BoundStateParameters& parameters) {
    world.GetOrCreateSystem<BoundStateUpdateSystem>().SetParameters(parameters);
}

}  // namespace Korvane::GameTerrain::Ports
