// How wheels and scraping bodies dig into the terrain.
#include "engine/physics/height_field_collider.h"
#include "terrain/blocks/terrain_tools.h"
#include "terrain/mud/mud_compute_system.h"
#include "terrain/world/terrain_world.h"
#include "trucks/vehicle/truck_collision.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;
using namespace GameTerrain;

constexpr int rutMapSide = 25;
constexpr int fullyRutted = 255;
// LowerCollider hands its heights on in this order, x fastest, as a patch two samples wide, so
// reordering the corners would swap heights in the collider.
const std::array<Int2, 4> cellCorners{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

bool IsInsideBlock(const Vec2& uv) {
    return uv.x >= 0.0f && uv.y >= 0.0f && uv.x <= 1.0f && uv.y <= 1.0f;
}

// Leaves the result unclamped: a unit of 1.4 gives 357, which no press can beat in Yields, where a
// press is clamped to 255 first.
int NearestByte(float unit) {
    return static_cast<int>(std::floor(unit * 255.0f + 0.5f));
}

/// How much of a press, in bytes of depth, the materials that take no ruts hold off.
int Armour(const TerrainBlock& block, int overlay, int dirt) {
    const float bare = 1.0f - static_cast<float>(overlay) / 255.0f;
    // The factor of 16 makes even a thin cover decisive: an overlay of 16 out of 255 that takes no
    // ruts gives 256, more than the deepest press of 255. Grass and dirt share what the overlay
    // leaves bare, split by the dirt byte.
    int armour = block.overlayMaterial.isExtrudable ? 0 : 16 * overlay;
    if (!block.grassMaterial.isExtrudable) {
        armour += static_cast<int>(bare * 16.0f * static_cast<float>(255 - dirt));
    }
    if (!block.dirtMaterial.isExtrudable) {
        armour += static_cast<int>(bare * 16.0f * static_cast<float>(dirt));
    }
    return armour;
}

/// Whether a press would go deeper than the rut that is there, by the margin that hard ground asks for.
bool Yields(const TerrainBlock& block, const Vec2& uv, float factor) {
    const BaseMapTexel texel = block.baseMap.Get(uv);
    const int overlay = block.overlayAlphaMap.IsEmpty() ? 0 : block.overlayAlphaMap.Get(uv);
    const float rut = block.extrudeMap.IsEmpty() ? 0.0f : block.extrudeMap.Get(uv) / 255.0f;

    // Tint counts from 51 up to 204. Without an overlay, hardness stays within 0 to 0.1; with one,
    // it runs from 0.7 to 1.
    const float byTint = Clamp01((texel.tint / 255.0f - 0.2f) / 0.6f);
    const float hardness = 1.0f - (overlay != 0 ? std::min(byTint, 0.3f) : std::max(byTint, 0.9f));
    const float depth = texel.extruded == fullyRutted ? factor : factor - 0.8f * hardness;
    // Without overlay or armour, ground of tint 0 has hardness 0.1: a press of 0.5 leaves 0.42,
    // byte 107, against byte 10 where there is no rut, so it yields.
    return NearestByte(Clamp01(depth)) - Armour(block, overlay, texel.dirt) > NearestByte(rut + 0.4f * hardness);
}

/// Presses the texel under `uv` and the three beyond it, and says whether any got deeper.
bool Deepen(TerrainBlock& block, const Vec2& uv, float factor) {
    const Vec2 texelSize = block.extrudeMap.TexelSize();
    const Vec2 base = glm::floor(uv * Vec2(block.extrudeMap.Size())) * texelSize;
    bool hasChanged = false;
    for (const Int2& corner : cellCorners) {
        const Vec2 offset = Vec2(corner) * texelSize;
        if (IsInsideBlock(base + offset)) {
            // The middle of the texel, since its edge can round into the neighbour.
            const Vec2 middle = base + offset + texelSize * 0.5f;
            const float amount = factor * (1.0f - offset.x) * (1.0f - offset.y);
            std::uint8_t newDepth = 0;
            // The |= still calls ExtrudeAt after a texel has changed, where || would skip the
            // remaining corners.
            hasChanged |= block.ExtrudeAt(newDepth, middle, amount, corner == Int2() ? 1 : 0);
        }
    }
    return hasChanged;
}

// Must run after Deepen, since it reads the new depths back from the blocks. Each corner looks up
// its own block, because a cell at a block's edge can have corners in the neighbour.
void LowerCollider(const TerrainWorld& terrain, const Vec2& position) {
    const WorldGrid& grid = terrain.HeightMapGrid();
    const Int2 cell = grid.GetBlockIndex(position);
    std::array<float, cellCorners.size()> heights;
    for (size_t index = 0; index < heights.size(); ++index) {
        Vec2 uv;
        const TerrainBlock& block = terrain.GetBlockAndUV(grid.GetBlockOrigin(cell + cellCorners[index]), uv);
        const float height = block.GetHeightInterpolated(uv) - block.GetExtrudeInterpolated(uv);
        heights[index] = (height - TerrainTools::heightMapOffset) / terrain.HeightMap().Scale().y;
    }
    terrain.HeightMap().SetHeights(cell.x, cell.y, 2, heights);
}

}  // namespace

void TruckCollisionBase::ProcessTerrainCollision(const Vec3& position, float factor) {
    const TerrainWorld* terrain = TerrainWorld::Instance().Get();
    if (!terrain) {
        return;
    }
    const Vec2 place(position.x, position.z);
    Vec2 uv;
    TerrainBlock& block = terrain->GetBlockAndUV(place, uv);
    if (!IsInsideBlock(uv) || !Yields(block, uv, factor)) {
        return;
    }
    // Made only after the tests above, so a press that does not yield costs no map. Ground that
    // the base map already holds as fully rutted does not start one either.
    if (block.extrudeMap.IsEmpty() && block.baseMap.Get(uv).extruded != fullyRutted) {
        block.extrudeMap = TexelMap<std::uint8_t>(Int2(rutMapSide));
    }
    if (EntityWorld* world = terrain->World()) {
        world->GetOrCreateSystem<MudComputeSystem>().AddBaseMapExtrudePosition(position);
    }
    if (!block.extrudeMap.IsEmpty() && Deepen(block, uv, factor)) {
        LowerCollider(*terrain, place);
    }
}

}  // namespace Korvane::Physics::Trucks
