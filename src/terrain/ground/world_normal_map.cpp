/*
 * Turns the heights of all blocks into one normal texture, with a texel for every second cell of
 * the base maps. Each normal comes from averaged heights that are looked up across block borders.
 * Publish hands the texture and its world mapping to the shaders as globals, and Withdraw removes
 * the texture.
 */
#include "terrain/ground/world_normal_map.h"

#include "engine/core/jobs.h"
#include "engine/render/assets/property_block.h"
#include "engine/render/graphics.h"

namespace Korvane::GameTerrain::WorldNormalMap {
namespace {

constexpr Engine::PropertyId mapId = "_WorldNormalMap";
constexpr int cellsPerBlock = TerrainTools::baseMapSize - 1;
constexpr int cellsPerTexel = 2;

/// `sample` counts the texels of the base maps through the whole level.
float HeightAt(const TerrainBlocks& blocks, Int2 sample) {
    // Neighbours share their edge samples. With 128 cells to a block, sample 128 of a single block
    // divides to block 1, is clamped to 0 and reads that block's last texel.
    const Int2 block = glm::clamp(sample / cellsPerBlock, Int2(0), blocks.Size() - 1);
    return blocks[block].GetHeight(sample - block * cellsPerBlock);
}

Vec3 SmoothNormalAt(const TerrainBlocks& blocks, Int2 sample, Vec2 cellSize) {
    const auto meanOfThree = [&](Int2 offset) {
        const Int2 middle = sample + offset * cellsPerTexel;
        // Swapping the axes gives a step at right angles to the offset, so each mean runs along
        // the side it stands for.
        const Int2 across(offset.y, offset.x);
        return (HeightAt(blocks, middle - across) + HeightAt(blocks, middle) + HeightAt(blocks, middle + across)) / 3;
    };
    return TerrainTools::FilterNormalFromHeights(meanOfThree({0, -1}), meanOfThree({-1, 0}), meanOfThree({1, 0}),
                                                 meanOfThree({0, 1}), cellSize * static_cast<float>(cellsPerTexel));
}

}  // namespace

void Publish(const TerrainBlocks& blocks, const WorldGrid& grid) {
    constexpr size_t rowsPerJob = 16;
    // The extra texel is the level's far edge: two blocks of 128 cells need 129 texels.
    const Int2 size = blocks.Size() * (cellsPerBlock / cellsPerTexel) + 1;
    const Vec2 cellSize = grid.blockSize / static_cast<float>(cellsPerBlock);
    Engine::Image image(size.x, size.y);
    Engine::Jobs::For(size.y, rowsPerJob, [&](size_t row) {
        for (int column = 0; column < size.x; ++column) {
            const Vec3 packed = SmoothNormalAt(blocks, Int2(column, row) * cellsPerTexel, cellSize) * 0.5f + 0.5f;
            image.At(column, static_cast<int>(row)) = Engine::ToColor32({packed.x, packed.y, packed.z, 1.0f});
        }
    });

    // A texel is two cells wide. The half texel in the offset puts the world origin on the centre
    // of the first texel, not on its corner.
    const Vec2 scale = 1.0f / (cellSize * Vec2(size * cellsPerTexel));
    Engine::Graphics::Globals().SetTexture(mapId, TerrainTools::CreateMapTexture(image));
    Engine::Graphics::Globals().SetVector("_WorldNormalMap_ST",
                                          Vec4(scale, 0.5f / Vec2(size) - grid.worldOrigin * scale));
}

void Withdraw() {
    Engine::Graphics::Globals().Remove(mapId);
}

}  // namespace Korvane::GameTerrain::WorldNormalMap
