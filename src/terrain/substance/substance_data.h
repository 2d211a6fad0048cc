// The samples of mud and of water under a wheel: components of its entity, written in each physics step.
#pragma once

#include <concepts>

#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

/// What the forces read of either sample. Lengths are metres, the velocity is m/s.
template <class T>
concept ISubstanceData = requires(const T& data) {
    { data.IsExist() } -> std::same_as<bool>;
    { data.Height() } -> std::same_as<float>;
    { data.Depth() } -> std::same_as<float>;
    { data.Extrude() } -> std::same_as<float>;
    { data.Velocity() } -> std::same_as<Vec3>;
};

struct MudData {
    bool IsExist() const { return depth != 0.0f; }
    float Height() const { return height; }
    float Depth() const { return depth; }
    float Extrude() const { return extrude; }
    Vec3 Velocity() const { return {}; }

    float height = 0.0f;   ///< World y of the unrutted ground under the wheel's centre.
    float depth = 0.0f;    ///< How far the wheel's lowest point lies below that; 0 where there is no rut.
    float extrude = 0.0f;  ///< The depth of the rut.
};

struct WaterData {
    bool IsExist() const { return depth != 0.0f; }
    float Height() const { return height; }
    float Depth() const { return depth; }
    float Extrude() const { return 0.0f; }
    Vec3 Velocity() const { return velocity; }

    float height = 0.0f;  ///< World y of the surface; the lowest float on a dry block.
    float depth = 0.0f;   ///< The surface less the wheel's lowest point: negative above the water, 0 beside it.
    Vec3 velocity;        ///< The flow; its y is 0.
};

static_assert(ISubstanceData<MudData> && ISubstanceData<WaterData>);

}  // namespace Korvane::GameTerrain
