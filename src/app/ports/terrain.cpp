/*
 * Answers the terrain code's requests about trucks, the winch and the level by passing them on to
 * the truck, winch, level and simulation code. Nothing is kept here between calls: the active
 * truck and the current level are looked up afresh each time, so a change of either is seen at the
 * next call. An absent truck or level gives null, false, an empty value or no action.
 */
#include "engine/scene/templates.h"
#include "levels/core/level_manager.h"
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

bool IsWinchConnectedTo(const Engine::RigidBody* body) {
    const auto& manager = Trucks::WinchManager::Instance();
    return manager && manager->CheckConnectedBody(body);
}

void CreateWinchSocket(Engine::RigidBody& body, const Engine::Vec3& localPosition) {
    const auto& manager = Trucks::WinchManager::Instance();
    if (!manager || !manager->WinchSocketTemplate()) {
        return;  // A scene without a winch, such as the main menu's backdrop.
    }
    // The socket starts out as a child of the body's object and is initialised only after that, so
    // InitializeSocket meets a socket that is already in the scene.
    Trucks::WinchSocket& socket = Engine::Instantiate(*manager->WinchSocketTemplate(), {.parent = &body.Owner()});
    manager->InitializeSocket(socket, localPosition, &body, nullptr, false);
}

bool IsActiveTruckHeadLightEnabled() {
    const Trucks::Truck* truck = Trucks::FindActiveTruck();
    return truck && truck->IsHeadLightEnabled();
}

void EnableActiveTruckHeadLight(bool enable) {
    if (Trucks::Truck* truck = Trucks::FindActiveTruck()) {
        truck->EnableHeadLight(enable);
    }
}

// Fills in only what a mode has to offer: the play time for single player, the day-time flag for a
// challenge, the mode alone for a tutorial. Without a level the result is a default LevelClock.
LevelClock FindLevelClock() {
    Level::LevelConfiguration* level = Level::CurrentLevel();
    if (!level) {
        return {};
    }
    switch (level->Mode()) {
        case Level::LevelMode::SinglePlayer:
            return {.mode = LevelClock::Mode::SinglePlayer, .playTime = level->Status().Time()};
        case Level::LevelMode::Challenge: {
            // The cast is unchecked, so it relies on the Challenge mode being reported only by a
            // ChallengeConfiguration.
            auto& challenge = static_cast<Level::ChallengeConfiguration&>(*level);
            return {.mode = LevelClock::Mode::Challenge,
                    .hasDayTime = challenge.ChallengeState().DayTime() != Level::ChallengeConfiguration::noDayTime};
        }
        case Level::LevelMode::Tutorial:
            return {.mode = LevelClock::Mode::Tutorial};
    }
    return {};
}

// False means that there was no level to subscribe to. Nothing is remembered for a later level, so
// the caller has to ask again. onCompleted runs for one objective at a time and isn't told which;
// AreAllMainObjectivesCompleted tells whether that was the last.
bool WatchMainObjectives(const Engine::Handler<>& onCompleted) {
    Level::LevelConfiguration* level = Level::CurrentLevel();
    if (!level) {
        return false;
    }
    // The handler keeps its own owner, so it is skipped once the watcher is gone.
    level->MainObjectives().OnObjectiveCompleted.Add(
        Engine::Handler<Level::MainObjective>([onCompleted] { onCompleted(); }));
    return true;
}

bool AreAllMainObjectivesCompleted() {
    Level::LevelConfiguration* level = Level::CurrentLevel();
    return level && level->MainObjectives().IsAllCompleted();
}

std::string LevelDlcId() {
    const Level::LevelConfiguration* level = Level::CurrentLevel();
    return level ? level->DlcId() : std::string();
}

void AddBodyAndWheelSystems(Engine::EntityWorld& world) {
    AddBodySystems(world.Simulation());
    AddWheelSystems(world);
}

void SetBoundStateParameters(Engine::EntityWorld& world, const BoundStateParameters& parameters) {
    // The system is created if the world has none yet, so parameters can be set before anything
    // else has asked for it.
    world.GetOrCreateSystem<BoundStateUpdateSystem>().SetParameters(parameters);
}

}  // namespace Korvane::GameTerrain::Ports
