// A small landscape to look at and to drive on: 128 m of hills with a dirt road along x = 0, which runs through a mud
// field around the origin, and an asphalt road along x = 24.
#pragma once

#include "engine/render/scene/camera.h"
#include "terrain/blocks/terrain_block.h"

namespace Korvane::GameTerrain::Meadow {

constexpr Vec2 origin{-64.0f, -64.0f};
constexpr float height = 4.0f;  ///< Of the level ground between the hills.

/// Any beyond the first eight lie towards greater x and z.
TerrainBlocks Blocks(int blocksPerSide = 8);

/// Adds daylight too.
Engine::Camera& AddCamera();
Engine::Image Shot(Engine::Camera& camera, const Vec3& position, const Vec3& lookAt, std::string_view name);

}  // namespace Korvane::GameTerrain::Meadow
