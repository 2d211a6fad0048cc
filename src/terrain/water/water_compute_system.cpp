/*
 * Turns wheels, gurgles and a foam explosion into triangle lists on worker threads, once for each
 * simulation step. An update waits for the earlier jobs, empties the lists and, if water is
 * active, starts three jobs that each fill a list of their own. Effects queued between steps stay
 * until the next step spends or drops them.
 */
#include "terrain/water/water_compute_system.h"

#include "terrain/water/water_system.h"

namespace Korvane::GameTerrain {

using namespace DynamicBody;

void WaterComputeSystem::OnCreate() {
    RunAlways();
    waterSystem = &World().GetOrCreateSystem<WaterSystem>();
    for (auto* vertices : {&dynamicFlowVertices, &heightVertices, &foamVertices}) {
        vertices->reserve(1024);
    }
    for (std::vector<Vec3>& gurgles : foamGurgles) {
        gurgles.reserve(128);
    }
}

void WaterComputeSystem::OnUpdate() {
    // The jobs append to these lists, so clearing them while one still ran would be a data race.
    dependency.Wait();
    dynamicFlowVertices.clear();
    heightVertices.clear();
    foamVertices.clear();
    if (!waterSystem->IsSimulationFrame()) {
        return;
    }
    if (waterSystem->HasActiveWater()) {
        // SpanBounds reads the position, so it has to be updated first.
        waterSystem->UpdateSimulationPosition();
        ScheduleJobs(SpanBounds());
    }
    foamExplosionParameters = {};
    // After a swap in ScheduleJobs this empties the list that the step before last filled, not the
    // one a job is now reading. Without a swap it drops what is still queued.
    foamGurgles[foamGurglesIndex].clear();
}

Vec4 WaterComputeSystem::SpanBounds() const {
    const Vec2 corner(waterSystem->GetSimulationData().positionData);
    return {corner, corner + Vec2(TerrainTools::blockSize * waterSystem->GetBlocksSpan().Counts())};
}

WaterComputeSystem::Wheels WaterComputeSystem::CopyActiveWheels() {
    Wheels wheels;
    query.Each([&](const WheelSize& size, const WheelPhysics& physics, const WheelPhysicsDirections& frame,
                   const WheelState& state, const WaterData& water, const MudData& mud) {
        if (state.active) {
            wheels.push_back({size, physics, frame, water, mud});
        }
    });
    return wheels;
}

void WaterComputeSystem::ScheduleJobs(const Vec4& bounds) {
    // A copy, since nobody waits in a frame in which the span leaves the water. The last job to end frees it.
    const auto wheels = std::make_shared<const Wheels>(CopyActiveWheels());
    const std::span<const Vec3> gurgles = foamGurgles[foamGurglesIndex];
    const bool hasEffects = !gurgles.empty() || foamExplosionParameters.scale > WaterStamps::leastStrength;
    if (hasEffects) {
        foamGurglesIndex = (foamGurglesIndex + 1) % 2;
    }

    dependency.Run([=, this] { WaterStamps::CalculateHeightJob(*wheels, {bounds, heightVertices}); });
    // The effects share the job of the wheels' foam because both append to foamVertices. The seed
    // is drawn before the job starts, so no job touches seeds.
    dependency.Run([=, this, explosion = foamExplosionParameters, random = Engine::RandomStream(seeds.Next())] {
        WaterStamps::CalculateFoamJob(*wheels, {bounds, foamVertices});
        if (hasEffects) {
            WaterStamps::CalculateFoamEffectsJob(explosion, gurgles, random, {bounds, foamVertices});
        }
    });
    dependency.Run([=, this] { WaterStamps::CalculateDynamicFlowJob(*wheels, {bounds, dynamicFlowVertices}); });
}

}  // namespace Korvane::GameTerrain
