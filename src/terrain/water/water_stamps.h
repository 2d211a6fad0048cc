// The triangles with which wheels, the horn and gurgles disturb the water. Each job appends to one list and touches
// nothing else, so it may run on any thread.
#pragma once

#include <span>
#include <vector>

#include "engine/math/random.h"
#include "terrain/bodies/wheel_components.h"
#include "terrain/substance/substance_data.h"
#include "terrain/water/simulation_texel.h"

namespace Korvane::GameTerrain {

struct FoamExplosionParameters {
    Vec3 position;
    float scale = 0.0f;  ///< 0 is none. The patch has a radius of 2 + 2 x this, in metres.
};

namespace WaterStamps {

/// What is smaller than this leaves no stamp.
constexpr float leastStrength = 1e-4f;

struct Wheel {
    DynamicBody::WheelSize size;
    DynamicBody::WheelPhysics physics;
    DynamicBody::WheelPhysicsDirections frame;
    WaterData water;
    MudData mud;
};

/// Where a job puts its triangles.
struct Canvas {
    /// Strictly inside.
    bool Contains(const Vec3& point) const;
    SimulationVertex CaclVertex(const Vec3& point, const SimulationTexel& texel) const;

    Vec4 bounds;  ///< The simulated span: its least world x and z, then its greatest.
    std::vector<SimulationVertex>& vertices;
};

/// A bow wave ahead of each wheel, and a trough behind it.
void CalculateHeightJob(std::span<const Wheel> wheels, const Canvas& canvas);
void CalculateFoamJob(std::span<const Wheel> wheels, const Canvas& canvas);
/// A ring around each wheel, in which the water runs away from it.
void CalculateDynamicFlowJob(std::span<const Wheel> wheels, const Canvas& canvas);
void CalculateFoamEffectsJob(const FoamExplosionParameters& explosion, std::span<const Vec3> gurgles,
                             Engine::RandomStream random, const Canvas& canvas);

}  // namespace WaterStamps

}  // namespace Korvane::GameTerrain
