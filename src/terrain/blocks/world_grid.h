// A grid of equal cells over the ground plane.
#pragma once

#include "terrain/blocks/texel_map.h"
#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

struct WorldGrid {
    WorldGrid() = default;
    WorldGrid(Vec2 worldOrigin, Vec2 worldSize, Vec2 blockSize)
        : worldOrigin(worldOrigin),
          worldSize(worldSize),
          blockSize(blockSize),
          maxBlockIndex(Int2(glm::ceil(worldSize / blockSize)) - 1) {}

    Vec2 WorldOrigin() const { return worldOrigin; }
    Vec2 WorldSize() const { return worldSize; }
    Vec2 BlockSize() const { return blockSize; }
    Int2 BlocksCount() const { return maxBlockIndex + 1; }

    /// A point outside the grid belongs to the nearest cell.
    Int2 GetBlockIndex(Vec2 position) const {
        return Tools::SampleMap::ClampedIndex((position - worldOrigin) / blockSize, maxBlockIndex);
    }
    Vec2 GetBlockOrigin(Int2 blockIndex) const { return worldOrigin + blockSize * Vec2(blockIndex); }
    Vec2 GetBlockCenter(Int2 blockIndex) const { return worldOrigin + blockSize * 0.5f + blockSize * Vec2(blockIndex); }

    /// The offset in the cell that holds the point, as if the grid had no end.
    Vec2 WorldToBlockPosition(Vec2 worldPosition) const {
        const Vec2 offset = worldPosition - worldOrigin;
        return offset - glm::floor(offset / blockSize) * blockSize;
    }
    Vec2 WorldToBlockPosition01(Vec2 worldPosition) const { return WorldToBlockPosition(worldPosition) / blockSize; }
    Vec2 WorldToBlockPosition(Vec2 worldPosition, Int2 blockIndex) const {
        return worldPosition - GetBlockOrigin(blockIndex);
    }
    Vec2 WorldToBlockPosition01(Vec2 worldPosition, Int2 blockIndex) const {
        return WorldToBlockPosition(worldPosition, blockIndex) / blockSize;
    }

    /// The coordinate in a map whose first and last texel centres lie on the cell's edges.
    Vec2 WorldToTexrureUV(Vec2 worldPosition, int textureSize) const {
        return WorldToTexrureUV(worldPosition, GetBlockIndex(worldPosition), textureSize);
    }
    Vec2 WorldToTexrureUV(Vec2 worldPosition, Int2 blockIndex, int textureSize) const {
        const Vec2 texel = blockSize / static_cast<float>(textureSize - 1);
        return (texel * 0.5f + WorldToBlockPosition(worldPosition, blockIndex)) / (blockSize + texel);
    }

    Vec2 worldOrigin;  ///< The corner with the least x and z.
    Vec2 worldSize;
    Vec2 blockSize;
    Int2 maxBlockIndex;
};

}  // namespace Korvane::GameTerrain
