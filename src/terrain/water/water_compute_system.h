// Prepares, on worker threads, the stamps for each step of the water's simulation. `WaterSystem` waits for them and
// draws them.
#pragma once

#include <array>

#include "engine/ecs/world.h"
#include "terrain/water/water_stamps.h"

namespace Korvane::GameTerrain {

class WaterSystem;

class WaterComputeSystem final : public Engine::System {
public:
    using System::System;

    /// The next step spends it, or drops it if there is no water near. A later call before then replaces it.
    void SetFoamExplosion(const FoamExplosionParameters& explosion) { foamExplosionParameters = explosion; }
    /// Queues a fleck of foam near a world point for the next step.
    void AddFoamGurgles(const Vec3& position) { foamGurgles[foamGurglesIndex].push_back(position); }

    /// After an update, wait for this before reading the triangle lists. They are empty between steps.
    Engine::JobGroup& Dependency() { return dependency; }
    const std::vector<SimulationVertex>& DynamicFlowVertices() const { return dynamicFlowVertices; }
    const std::vector<SimulationVertex>& HeightVertices() const { return heightVertices; }
    const std::vector<SimulationVertex>& FoamVertices() const { return foamVertices; }

private:
    using Wheels = std::vector<WaterStamps::Wheel>;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { dependency.Wait(); }

    Vec4 SpanBounds() const;
    Wheels CopyActiveWheels();
    void ScheduleJobs(const Vec4& bounds);

    WaterSystem* waterSystem = nullptr;
    Engine::Query<const DynamicBody::WheelSize, const DynamicBody::WheelPhysics,
                  const DynamicBody::WheelPhysicsDirections, const DynamicBody::WheelState, const WaterData,
                  const MudData>
        query{World()};
    std::vector<SimulationVertex> dynamicFlowVertices;
    std::vector<SimulationVertex> heightVertices;
    std::vector<SimulationVertex> foamVertices;
    FoamExplosionParameters foamExplosionParameters;
    std::array<std::vector<Vec3>, 2> foamGurgles;  ///< A job reads the one while the other takes new points.
    int foamGurglesIndex = 0;
    Engine::RandomStream seeds;
    Engine::JobGroup dependency;
};

}  // namespace Korvane::GameTerrain
