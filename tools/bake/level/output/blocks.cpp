/*
 * Cuts the shaped land into terrain blocks. MakeBlocks fills them in parallel, each job writing to
 * its own blocks and only reading the level. AddGround stores heights as byte steps over a tilted
 * base, AddBog adds ruts, AddAsphalt an overlay and AddWater the water; the last three leave their
 * part unset where there is nothing to show. The layers are chosen after that, because the overlay
 * depends on what AddAsphalt did.
 */
#include <algorithm>

#include "bake/level/output/output.h"

namespace Bake::Levels {
namespace {

using namespace Terrain;

/// The game blends a block's corners at the middles of its texels, so the blend never quite reaches them. These lie
/// that much farther out, which puts the edge texels on the datum that the neighbours share.
Vec4 CornersOf(const Field& datum, Int2 block) {
    // Half a cell, as a share of the block. With 8 cells it is 1/16, so corners of 0 m and 16 m
    // along one side become -1 m and 17 m.
    constexpr float margin = 0.5f / cellsPerBlock;
    const Vec4 shared(datum[block], datum[block + Int2(1, 0)], datum[block + Int2(0, 1)], datum[block + 1]);
    const auto at = [&](float u, float v) { return glm::dot(shared, CornerWeights({u, v})); };
    // Runs round the block, while `shared` goes row by row, so the last two corners change places.
    return {at(-margin, -margin), at(1 + margin, -margin), at(1 + margin, 1 + margin), at(-margin, 1 + margin)};
}

// Heights become whole steps above the datum, counted from the block's lowest one. If they run
// from -3 to 10, the map holds 0 to 13 and the corners drop by 3 steps.
void AddGround(TerrainBlock& block, const Land& land, Int2 blockIndex) {
    const Int2 first = blockIndex * cellsPerBlock;
    const auto stepsAt = [&](Int2 index) {
        const float above = land.height[index] - land.datum.At(land.height.PlaceOf(index));
        return static_cast<int>(std::lround(above / heightStep));
    };
    int lowest = stepsAt(first);
    int highest = lowest;
    Vec2 dampness;  // A sum of softness, and of the dirt that weighs it.
    // Both ends are included, so neighbouring blocks read the same samples along their common
    // edge.
    for (Int2 index = first; index.y <= first.y + cellsPerBlock; ++index.y) {
        for (index.x = first.x; index.x <= first.x + cellsPerBlock; ++index.x) {
            lowest = std::min(lowest, stepsAt(index));
            highest = std::max(highest, stepsAt(index));
            dampness += Vec2(land.softness[index], 1.0f) * land.dirt[index];
        }
    }
    if (highest - lowest > 255) {
        const Vec2 place = land.height.PlaceOf(first) + blockSide / 2.0f;
        throw DataError("the ground around [{}, {}] is too rugged for one block", place.x, place.y);
    }

    Image map(TerrainTools::baseMapTextureSize, TerrainTools::baseMapTextureSize);
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const Int2 index = first + glm::min(Int2(column, row), cellsPerBlock);
            map.At(column, row) = Color32(BaseMapTexel(static_cast<std::uint8_t>(stepsAt(index) - lowest),
                                                       ToByte(land.dirt[index]), ToByte(land.softness[index]), 0));
        }
    }
    block.SetBaseMap(map);
    block.corners = CornersOf(land.datum, blockIndex) + static_cast<float>(lowest) * heightStep;

    constexpr float dampestDusty = 0.33f;
    block.grassMaterial = {.wheelTrack = 0.6f, .isExtrudable = true};
    // Dust needs a mean softness, weighed by dirt, of at most 0.33. Multiplying instead of
    // dividing lets a block without dirt pass as 0 <= 0.
    block.dirtMaterial = {
        .wheelTrack = 1.0f, .isExtrudable = true, .isGenerateDust = dampness.x <= dampestDusty * dampness.y};
}

/// Tyres grip all ground alike, and sink only into ruts. So soft ground is one wide rut from the start, which lies
/// hidden under its surface.
void AddBog(TerrainBlock& block, const Land& land, Int2 blockIndex) {
    constexpr float firmest = 0.5f;
    TexelMap<std::uint8_t> ruts(Int2{TerrainTools::extrudeMapSize});
    for (int row = 0; row <= cellsPerBlock; ++row) {
        for (int column = 0; column <= cellsPerBlock; ++column) {
            const Int2 index = blockIndex * cellsPerBlock + Int2(column, row);
            const float unevenness = 1.0f + 0.45f * Clouds(land.height.PlaceOf(index), 4.0f, 0, 2);
            // Softness 0.5 leaves no rut, 0.75 half the bog's depth and 1 all of it, before the
            // unevenness.
            const float depth = land.bogDepth[index] * InverseLerp(firmest, 1.0f, land.softness[index]) * unevenness;
            ruts.Set(Int2(column, row), ToByte(depth / TerrainTools::maxExtrudeDepth));
        }
    }
    if (std::ranges::max(ruts.Texels()) > 0) {
        block.extrudeMap = ruts;
    }
}

void AddAsphalt(TerrainBlock& block, const Land& land, Vec2 corner) {
    constexpr int side = TerrainTools::overlayMapTextureSize;
    constexpr float ramp = 1.0f;  // Metres from the edge to all or nothing.
    Image map(side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            // Dividing by side - 1 puts the outer texels right on the block's edges, where the
            // neighbour samples the same places.
            const float distance = land.toAsphalt.At(corner + Vec2(column, row) * (blockSide / (side - 1)));
            map.At(column, row) = Color32(OverlayMapTexel(ToByte(InverseLerp(ramp, -ramp, distance)), 0, 0));
        }
    }
    // A map left blank is not stored, and MakeBlocks then gives the block no overlay layer.
    if (map != Image(side, side)) {
        block.SetOverlayMap(map);
        block.overlayMaterial = {.isGameAsphalt = true};
    }
}

}  // namespace

TerrainBlocks MakeBlocks(const Level& level, Layers layers) {
    const Land& land = level.land;
    const Field woods = level.flora.shade.Blurred(blockSide);
    TerrainBlocks blocks(land.datum.Count() - 1);
    const std::vector<Int2> indices = blocks.Indices();
    Jobs::For(indices.size(), 8, [&](size_t at) {
        TerrainBlock& block = blocks[indices[at]];
        const Vec2 corner = land.datum.PlaceOf(indices[at]);
        AddGround(block, land, indices[at]);
        AddBog(block, land, indices[at]);
        AddAsphalt(block, land, corner);
        AddWater(block, level, corner);
        block.grass = layers[0];
        block.dirt = layers[1];
        block.overlay = block.overlayMapTexture ? layers[2] : nullptr;
        // A mean shade of 0.25 gives half the forest sound, and 0.5 or more gives all of it.
        block.soundForest = Clamp01(2.0f * woods.At(corner + blockSide / 2.0f));
    });
    return blocks;
}

}  // namespace Bake::Levels
