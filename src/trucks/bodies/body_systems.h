// The systems that keep each body's entity current, and freeze or switch off the bodies far from the player.
#pragma once

#include "engine/ecs/world.h"
#include "terrain/bodies/body_components.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::DynamicBody {

class UpdateLocalToWorldSystem final : public Engine::System {
public:
    using System::System;

private:
    void OnUpdate() override;

    Engine::Query<Engine::Ref<Engine::Object>, LocalToWorld> bodies =
        MakeQuery<Engine::Ref<Engine::Object>, LocalToWorld>();
};

class UpdateWorldBoundsSystem final : public Engine::System {
public:
    using System::System;

private:
    void OnUpdate() override;

    Engine::Query<WorldBounds, LocalBounds, LocalToWorld> bodies = MakeQuery<WorldBounds, LocalBounds, LocalToWorld>();
};

class BoundStateUpdateSystem final : public Engine::System {
public:
    using ParametersType = BoundStateParameters;
    using System::System;

    const ParametersType& Parameters() const { return parameters; }
    void SetParameters(ParametersType value) { parameters = std::move(value); }

private:
    using Truck = Physics::Trucks::Truck;
    using TruckTrailer = Physics::Trucks::TruckTrailer;
    using Unfrozen = Engine::Without<BoundStateDisable>;

    void OnUpdate() override;
    void OnDestroy() override { parameters = {}; }
    void ApplyToTruck(Truck& truck, BoundState& bound, BoundPlantExtent& plants) const;
    /// A hitched trailer keeps its object and bodies whatever its state: its truck decides for both.
    void ApplyToTrailer(TruckTrailer& trailer, BoundState& bound, BoundPlantExtent& plants) const;
    /// Marks a body that moves, and says whether its state is another than the one last applied.
    bool Settle(const Engine::RigidBody& body, BoundState& bound, BoundPlantExtent& plants) const;

    ParametersType parameters;
    float minMovingStateSpeedSqr = 1.0f;
    float levelLoadTime = Engine::Time::Now();  ///< The world is made when the level wakes.
    Engine::Query<BoundState, WorldBounds> bodies = MakeQuery<BoundState, WorldBounds>(Unfrozen());
    Engine::Query<Engine::Ref<Truck>, BoundState, BoundPlantExtent> trucks =
        MakeQuery<Engine::Ref<Truck>, BoundState, BoundPlantExtent>(Unfrozen());
    Engine::Query<Engine::Ref<TruckTrailer>, BoundState, BoundPlantExtent> trailers =
        MakeQuery<Engine::Ref<TruckTrailer>, BoundState, BoundPlantExtent>(Unfrozen());
};

/// Appends the three in the order in which they must run.
void AddBodySystems(Engine::SystemGroup& simulation);

}  // namespace Korvane::DynamicBody
