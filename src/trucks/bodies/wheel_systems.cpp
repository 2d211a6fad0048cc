/*
 * Carries data between each wheel and its entity: mud and water samples go in, and motion,
 * directions and an activity flag come out. The init systems first add the missing records,
 * without which the update queries skip the wheel.
 */
#include "trucks/bodies/wheel_systems.h"

#include "terrain/world/physics_groups.h"

namespace Korvane::DynamicBody {

void WheelPhysicsInitSystem::OnUpdate() {
    // This call comes first because the second query asks for WheelPhysics. A wheel that has both
    // records matches neither query, so its values are not reset.
    queryBase.AddToAll<WheelPhysics>();
    queryDirections.AddToAll<WheelPhysicsDirections>();
}

void WheelPhysicsUpdateSystem::OnUpdate() {
    wheels.Each([](const WheelRef& wheel, WheelPhysics& physics, WheelPhysicsDirections& directions,
                   const GameTerrain::MudData& mud, const GameTerrain::WaterData& water) {
        // The samples go in before UpdatePhysics and the results are read after it, so the records
        // describe this step.
        wheel->Mud() = mud;
        wheel->Water() = water;
        wheel->UpdatePhysics();
        physics = {wheel->WheelLinVel(), wheel->WheelAngVel(), wheel->PressureMass()};
        directions = {wheel->WheelOrg(), wheel->WheelDir(), wheel->WheelSusp(), wheel->WheelAxle()};
    });
}

void WheelStateUpdateSystem::OnUpdate() {
    wheels.Each([](WheelState& state, const WheelPhysics& physics) {
        // Both speeds have to exceed 0.01 in either direction: a locked wheel sliding at 2 with no
        // spin is not active.
        state.active = std::abs(physics.linearVelocity) > 0.01f && std::abs(physics.angularVelocity) > 0.01f;
    });
}

void WheelRendererUpdateSystem::OnUpdate() {
    wheels.Each([](const WheelRef& wheel) { wheel->UpdateRenderer(); });
}

void AddWheelSystems(Engine::EntityWorld& world) {
    auto& beforePhysics = world.GetOrCreateSystem<GameTerrain::BeforePhysicsSystemGroup>();
    beforePhysics.Add<WheelPhysicsInitSystem>();
    beforePhysics.Add<WheelStateInitSystem>();
    auto& beginPhysics = world.GetOrCreateSystem<GameTerrain::BeginPhysicsSystemGroup>();
    beginPhysics.Add<WheelPhysicsUpdateSystem>();
    beginPhysics.Add<WheelStateUpdateSystem>();
    world.Simulation().Add<WheelRendererUpdateSystem>();
}

}  // namespace Korvane::DynamicBody
