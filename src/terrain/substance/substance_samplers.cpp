/*
 * Measures how deep a wheel sinks into the mud and water of the block under its centre, from that
 * block's maps alone.
 */
#include "terrain/substance/substance_samplers.h"

#include "framework/tools/extensions/vector_extentions.h"

namespace Korvane::GameTerrain {

MudData SampleMud(const TerrainBlocks& blocks, const WorldGrid& grid, const Vec3& center, float radius) {
    constexpr float leastRut = 1.0f / 255.0f;
    const Int2 index = grid.GetBlockIndex(XZ(center));
    const TerrainBlock& block = blocks[index];
    const float bottom = center.y - radius;
    if (block.extrudeMap.IsEmpty()) {
        // Without a rut map the depth stays 0, which reads as no mud.
        return {.height = bottom};
    }
    const Vec2 uv = grid.WorldToTexrureUV(XZ(center), index, TerrainTools::baseMapSize);
    const float extrude = block.GetExtrudeInterpolated(uv);
    const float height = block.GetHeightInterpolated(uv);
    // A faint rut still reports its extrude, but with depth 0 the forces ignore it.
    return {.height = height, .depth = extrude > leastRut ? std::max(height - bottom, 0.0f) : 0.0f, .extrude = extrude};
}

WaterData SampleWater(const TerrainBlocks& blocks, const WorldGrid& grid, const Vec3& center, float radius) {
    const Int2 index = grid.GetBlockIndex(XZ(center));
    const TerrainBlock& block = blocks[index];
    const Vec2 uv = grid.WorldToBlockPosition01(XZ(center), index);
    WaterData data{.height = block.GetWaterHeight(uv, false)};
    // HasWater must be tested first, since water is dereferenced next. Where GetFlow fails the
    // depth stays 0, so only the height is filled in.
    if (block.HasWater() && block.water->GetFlow(uv.x, uv.y, data.velocity)) {
        data.depth = data.height - (center.y - radius);
    }
    return data;
}

}  // namespace Korvane::GameTerrain
