// The ground as the game asks for it, and as bodies feel it.
#include "engine/core/jobs.h"
#include "engine/scene/scenes.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::GameTerrain {

// The uv is output only and is made for maps of baseMapSize texels. The block comes back as a
// mutable reference although the method is const, so a caller can change the terrain through it.
TerrainBlock& TerrainWorld::GetBlockAndUV(Vec2 position, Vec2& uv) const {
    const Int2 index = GetBlockIndex(position);
    uv = blocksGrid.WorldToTexrureUV(position, index, TerrainTools::baseMapSize);
    return GetBlock(index);
}

// Unlike GetBlockAndUV it takes no map size into account: the result is the plain position within
// the block. The water lookup uses this one, the height and normal lookups the other.
TerrainBlock& TerrainWorld::GetBlockAndUVSimple(Vec2 position, Vec2& uv) const {
    const Int2 index = GetBlockIndex(position);
    uv = blocksGrid.WorldToBlockPosition01(position, index);
    return GetBlock(index);
}

float TerrainWorld::GetHeight(Vec2 position) const {
    Vec2 uv;
    const TerrainBlock& block = GetBlockAndUV(position, uv);
    return block.GetHeight(uv);
}

float TerrainWorld::GetHeightInterpolated(Vec2 position) const {
    Vec2 uv;
    const TerrainBlock& block = GetBlockAndUV(position, uv);
    return block.GetHeightInterpolated(uv);
}

Vec3 TerrainWorld::GetNormal(Vec2 position) const {
    Vec2 uv;
    const TerrainBlock& block = GetBlockAndUV(position, uv);
    return block.GetNormal(uv);
}

float TerrainWorld::GetWaterHeight(Vec2 position) const {
    Vec2 uv;
    const TerrainBlock& block = GetBlockAndUVSimple(position, uv);
    return block.GetWaterHeight(uv, true);
}

// Depth of the water over the ground: water at 12.5 over ground at 11 gives 1.5. Where the ground
// is the higher of the two, the result is negative.
float TerrainWorld::GetWaterLevel(Vec2 position) const {
    return GetWaterHeight(position) - GetHeight(position);
}

// Must run before UpdateTerrainHeights and SetUpMud, since both use the collider and the grid that
// are set here.
void TerrainWorld::PrepareHeightMap() {
    heightMap = Owner().GetScene()->Top().GetInChildren<Engine::HeightFieldCollider>();
    if (!heightMap) {
        throw Engine::Error("the level's scene has no HeightFieldCollider");
    }
    // Unless the scene says otherwise, the collider gets one sample for each texel of the blocks.
    if (heightMap->Resolution() == Int2(2)) {
        // Neighbouring blocks share their border samples, hence one cell fewer than texels. With
        // maps of 5 texels and 3 blocks in a row that makes 3 * 4 + 1 = 13 samples, spaced a
        // quarter of a block apart.
        constexpr int cellsPerBlock = TerrainTools::baseMapSize - 1;
        heightMap->Resize(blocksGrid.BlocksCount() * cellsPerBlock + 1,
                          XAY(blocksGrid.blockSize / static_cast<float>(cellsPerBlock), 1.0f));
    }
    heightMap->Owner().SetPosition(XAY(blocksGrid.worldOrigin, 0.0f));
    // Read after any resize, so that one grid cell stands for one sample of the collider as it now
    // is.
    heightMapGrid = WorldGrid(blocksGrid.worldOrigin, Vec2(heightMap->Resolution()), XZ(heightMap->Scale()));
}

void TerrainWorld::UpdateTerrainHeights() {
    constexpr size_t rowsPerJob = 16;
    const Int2 samples = heightMap->Resolution();
    const float metresPerUnit = heightMap->Scale().y;
    // The cast comes before the product, so the multiplication is done in size_t and not in int.
    std::vector<float> heights(static_cast<size_t>(samples.x) * samples.y);
    // Each row writes only its own stretch of the array, so the jobs need no lock among
    // themselves.
    Engine::Jobs::For(samples.y, rowsPerJob, [&](size_t row) {
        for (int column = 0; column < samples.x; ++column) {
            Vec2 uv;
            const TerrainBlock& block = GetBlockAndUV(heightMapGrid.GetBlockOrigin(Int2(column, row)), uv);
            // The collider gets the ground without its extrusion. A height of 12 with an extrusion
            // of 0.5 gives 11.5; with an offset of 1.5 and 2 metres per unit, the stored value
            // would be 5.
            const float surface = block.GetHeightInterpolated(uv) - block.GetExtrudeInterpolated(uv);
            heights[row * samples.x + column] = (surface - TerrainTools::heightMapOffset) / metresPerUnit;
        }
    });
    heightMap->SetHeights(0, 0, samples.x, heights);
}

}  // namespace Korvane::GameTerrain
