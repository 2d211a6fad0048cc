// The terrain's calls to later folders. They are defined in src/app/ports/.
#pragma once

#include <string>

#include "terrain/bodies/body_components.h"

namespace Engine {
template <class...>
class Handler;
class EntityWorld;
class Object;
class RigidBody;
}  // namespace Engine

namespace Korvane::GameTerrain::Ports {

/// The object of the truck that the player drives; null when there is none, or no manager of trucks.
Engine::Object* FindActiveTruck();
Engine::RigidBody* FindActiveTruckChassis();
/// Removes the winch if the active truck is the one that is winching.
void RemoveWinchOfActiveTruck();
/// Whether a winch rope is out whose far end holds `body`; null asks for a rope that holds no body.
bool IsWinchConnectedTo(const Engine::RigidBody* body);
/// Gives `body` a point on which a winch can be hooked, at `localPosition` in the body's space.
void CreateWinchSocket(Engine::RigidBody& body, const Engine::Vec3& localPosition);

/// False without an active truck.
bool IsActiveTruckHeadLightEnabled();
/// Nothing without an active truck.
void EnableActiveTruckHeadLight(bool enable);

/// What the running level says about where its clock starts.
struct LevelClock {
    enum class Mode { None, SinglePlayer, Challenge, Tutorial };
    Mode mode = Mode::None;   ///< None outside a level, and in any other kind of level.
    float playTime = 0.0f;    ///< Seconds that a single-player level has been played, as saved.
    bool hasDayTime = false;  ///< A challenge's saved state carries a time of day, which it restores itself.
};
LevelClock FindLevelClock();

/// Adds `onCompleted` to the completion of each of the running level's main objectives. False without a level.
bool WatchMainObjectives(const Engine::Handler<>& onCompleted);
bool AreAllMainObjectivesCompleted();
/// The pack of the running level; empty when there is none.
std::string LevelDlcId();

/// Appends the body and wheel systems to their groups, which all exist (see world/physics_groups.h). The active
/// blocks, the plants and the samplers are added afterwards, and so run after them.
void AddBodyAndWheelSystems(Engine::EntityWorld& world);
void SetBoundStateParameters(Engine::EntityWorld& world, const DynamicBody::BoundStateParameters& parameters);

}  // namespace Korvane::GameTerrain::Ports
