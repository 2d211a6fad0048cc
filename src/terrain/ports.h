// The terrain's calls to later folders. They are defined in src/app/ports/.
#pragma once

#include "terrain/bodies/body_components.h"

namespace Engine {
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

/// Appends the body and wheel systems to their groups, which all exist (see world/physics_groups.h). The active
/// blocks, the plants and the samplers are added afterwards, and so run after them.
void AddBodyAndWheelSystems(Engine::EntityWorld& world);
void SetBoundStateParameters(Engine::EntityWorld& world, const DynamicBody::BoundStateParameters& parameters);

}  // namespace Korvane::GameTerrain::Ports
