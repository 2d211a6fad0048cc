#include "terrain/ports.h"

namespace Korvane::GameTerrain::Ports {

Engine::Object* FindActiveTruck() {
    return nullptr;
}

Engine::RigidBody* FindActiveTruckChassis() {
    return nullptr;
}

void RemoveWinchOfActiveTruck() {}

void AddBodyAndWheelSystems(Engine::EntityWorld&) {}

void SetBoundStateParameters(Engine::EntityWorld&, const DynamicBody::BoundStateParameters&) {}

}  // namespace Korvane::GameTerrain::Ports
