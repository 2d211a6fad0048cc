/*
 * Answers what the ground is like at a point of one block, and presses ruts into it. A height is a
 * byte from the base map on top of a surface spanned by the four corner heights, while ruts lie in
 * a map of their own. `SetBaseMap` must come before any height is read, since an empty base map
 * throws. The interpolated getters go through the index getters, whose clamping repeats the edge
 * texels for neighbours beyond the map. The grid class at the end keeps blocks and index list in
 * one x-major order.
 */
#include "terrain/blocks/terrain_block.h"

#include "framework/tools/math.h"

namespace Korvane::GameTerrain {
namespace {

using Tools::Math::ByteToFloat;

constexpr Int2 mapSize{TerrainTools::baseMapSize, TerrainTools::baseMapSize};
static_assert(TerrainTools::extrudeMapSize == TerrainTools::baseMapSize);

Int2 ClampToMap(Int2 index) {
    return glm::clamp(index, Int2(0), mapSize - 1);
}

template <class Sample>
float Interpolate(Vec2 uv, Sample&& sample) {
    Int2 base;
    Vec2 delta;
    Tools::Math::CalculateBiFilterCoords(uv, mapSize, base, delta);
    return Tools::Math::BiFilter(delta.x, delta.y, sample(base), sample(base + Int2(1, 0)), sample(base + Int2(0, 1)),
                                 sample(base + Int2(1, 1)));
}

float HeightOf(const BaseMapTexel& texel, Vec2 uv, const Vec4& corners) {
    return TerrainTools::UnpackBlockHeight(ByteToFloat(texel.height), uv, corners, TerrainTools::maxTerrainBlockHeight);
}

/// The first and the last tenth of the byte's range count as all one layer.
float LayerWeight(std::uint8_t value) {
    // Bytes up to 25 give 0, those from 230 on give 1, and 128 gives about 0.5.
    return Engine::Clamp01((ByteToFloat(value) - 0.1f) / 0.8f);
}

void BlendTowards(MaterialParams& params, const TerrainBlockMaterial& material, float weight, bool isDominant) {
    params.generateDust = Engine::Lerp(params.generateDust, material.isGenerateDust ? 1.0f : 0.0f, weight);
    params.generateDebris = Engine::Lerp(params.generateDebris, material.isExtrudable ? 1.0f : 0.0f, weight);
    params.wheelTrackAlpha = Engine::Lerp(params.wheelTrackAlpha, material.wheelTrack, weight);
    if (isDominant) {
        params.isOnGameAsphalt = material.isGameAsphalt;
    }
}

/// Cuts off the fraction. The result saturates far beyond a byte's range, so that a wild strength cannot overflow.
int Truncate(float value) {
    constexpr float limit = 65536.0f;
    // Casting NaN to int is undefined, so it is caught before the cast.
    return std::isnan(value) ? 0 : static_cast<int>(Engine::Clamp(value, -limit, limit));
}

void RequireSide(const Engine::Image& image, int side, std::string_view what) {
    if (image.width != side || image.height != side) {
        throw Engine::DataError("the {} is {} x {}, not {} x {}", what, image.width, image.height, side, side);
    }
}

}  // namespace

float TerrainBlock::GetHeight(Vec2 uv) const {
    // `UnpackBlockHeight` extrapolates beyond the corners, so the coordinate is clamped for its
    // sake too, not just for the texel lookup.
    const Vec2 clamped = glm::clamp(uv, 0.0f, 1.0f);
    return HeightOf(baseMap.Get(clamped), clamped, corners);
}

float TerrainBlock::GetHeight(Int2 index) const {
    const Int2 clamped = ClampToMap(index);
    return HeightOf(baseMap.Get(clamped), baseMap.IndexToUV(clamped), corners);
}

float TerrainBlock::GetHeightInterpolated(Vec2 uv) const {
    return Interpolate(uv, [this](Int2 index) { return GetHeight(index); });
}

float TerrainBlock::GetExtrude(Vec2 uv) const {
    return extrudeMap.IsEmpty() ? 0.0f : TerrainTools::UnpackExtrude(extrudeMap.Get(uv));
}

float TerrainBlock::GetExtrude(Int2 index) const {
    return extrudeMap.IsEmpty() ? 0.0f : TerrainTools::UnpackExtrude(extrudeMap.Get(ClampToMap(index)));
}

float TerrainBlock::GetExtrudeInterpolated(Vec2 uv) const {
    return extrudeMap.IsEmpty() ? 0.0f : Interpolate(uv, [this](Int2 index) { return GetExtrude(index); });
}

Vec3 TerrainBlock::GetNormal(Vec2 uv) const {
    // Half a texel back leads to the texel whose centre lies at or before the point: 0.53 becomes
    // 0.51 * 25 = 12.75, so texel 12 with its centre at 0.5. The cap at 23 leaves a real neighbour
    // at index + 1; without it the last texel would be compared with itself and look flat.
    const Int2 index = glm::min(baseMap.UVToIndex(uv - baseMap.TexelSize() * 0.5f), mapSize - 2);
    const float here = GetHeight(index);
    // The filter expects heights two texels apart, but these are one apart, so it gets half of 16
    // / 25 = 0.64 m. A rise of 0.64 m per texel then gives (-2, 2) before normalizing, which is 45
    // degrees.
    const Vec2 halfTexel = Vec2(TerrainTools::blockSize) / Vec2(mapSize) * 0.5f;
    return TerrainTools::FilterNormalFromHeights(here, here, GetHeight(index + Int2(1, 0)),
                                                 GetHeight(index + Int2(0, 1)), halfTexel);
}

MaterialParams TerrainBlock::GetMaterialParams(Vec2 uv) const {
    MaterialParams params;
    // Full weight replaces the defaults. Dirt and then the overlay are laid over the result, so
    // the order of the calls matters.
    BlendTowards(params, grassMaterial, 1.0f, true);
    const std::uint8_t dirtiness = baseMap.Get(uv).dirt;
    BlendTowards(params, dirtMaterial, LayerWeight(dirtiness), dirtiness > 128);
    if (!overlayAlphaMap.IsEmpty()) {
        const float weight = LayerWeight(overlayAlphaMap.Get(uv));
        BlendTowards(params, overlayMaterial, weight, weight > 0.5f);
    }
    return params;
}

float TerrainBlock::GetWaterHeight(Vec2 uv, bool isUseBaseHeight) const {
    const float dry = isUseBaseHeight ? GetHeightInterpolated(uv) : Engine::lowestFloat;
    if (!water) {
        return dry;
    }
    const Int2 cell = water->subBlock.UVToIndex(uv);
    if (water->subBlock.Get(cell) == 0) {
        return dry;
    }
    const FarWaterHeightMap& heights = water->far.heightMap;
    const Vec2 inCell = uv * static_cast<float>(WaterSubBlock::size) - Vec2(cell);
    // Water heights belong to the corners of the cells, so the height map is read one column and
    // one row beyond the cell.
    const float front = Engine::LerpUnclamped(heights.Get(cell), heights.Get(cell + Int2(1, 0)), inCell.x);
    const float back = Engine::LerpUnclamped(heights.Get(cell + Int2(0, 1)), heights.Get(cell + 1), inCell.x);
    const float surface = Engine::LerpUnclamped(front, back, inCell.y);
    return surface >= dry ? surface : dry;  // False for NaN.
}

bool TerrainBlock::ExtrudeAt(std::uint8_t& newExtrudeValue, Vec2 uv, float value, int minExtrude) {
    constexpr int leastOpenGroundLimit = 32;
    constexpr int mostOverlayLimit = 64;
    const int tint = baseMap.Get(uv).tint;
    const bool isOverlaid = !overlayAlphaMap.IsEmpty() && overlayAlphaMap.Get(uv) != 0;
    // An overlay caps the tint's limit at 64, while open ground yields to at least 32 whatever its
    // tint.
    const int limit = isOverlaid ? std::min(tint, mostOverlayLimit) : std::max(tint, leastOpenGroundLimit);

    std::uint8_t& depth = extrudeMap.Get(uv);
    // The ground gives less the deeper the rut already is. With depth 0, tint 0, no overlay and a
    // `value` of 5, `give` is 1 and `softness` about 1.5, so `wanted` is 7 bytes.
    const float give = Engine::Square(1.0f - ByteToFloat(depth));
    const float softness = 4.0f * static_cast<float>(limit) / 255.0f + 1.0f;
    const int wanted = std::max(minExtrude, Truncate(give * softness * value));
    // A strong press may go beyond the ground's limit: a `value` of 5 reaches 5 * 32 + 16 = 176.
    // The result never exceeds 255, so the cast below cannot wrap.
    const int deepest = std::max(limit, std::min(Truncate(value * 32.0f) + 16, 255));
    // Negative where the rut is already deeper than this press can reach; the depth then stays as
    // it is.
    const int step = std::min(wanted, deepest - depth);
    if (step >= 1) {
        depth = static_cast<std::uint8_t>(depth + step);
    }
    newExtrudeValue = depth;
    return step >= 1;
}

void TerrainBlock::SetBaseMap(const Engine::Image& image) {
    RequireSide(image, TerrainTools::baseMapTextureSize, "base map");
    baseMapTexture = TerrainTools::CreateMapTexture(image);
    // Copies of a block share their texels, so a fresh map leaves earlier copies unchanged.
    baseMap = TexelMap<BaseMapTexel>(mapSize);
    for (int row = 0; row < mapSize.y; ++row) {
        for (int column = 0; column < mapSize.x; ++column) {
            baseMap.Set(Int2(column, row), BaseMapTexel(image.At(column, row)));
        }
    }
}

void TerrainBlock::SetMudMap(const Engine::Image& image) {
    RequireSide(image, TerrainTools::mudMapTextureSize, "mud map");
    mudMapTexture = TerrainTools::CreateMapTexture(image);
}

void TerrainBlock::SetOverlayMap(const Engine::Image& image) {
    RequireSide(image, TerrainTools::overlayMapTextureSize, "overlay map");
    overlayMapTexture = TerrainTools::CreateMapTexture(image);
    overlayAlphaMap = TexelMap<std::uint8_t>(Int2(TerrainTools::overlayMapTextureSize));
    // The copy itself checks no bounds. It relies on the size check above, as the target holds
    // just 16 x 16 texels.
    std::ranges::transform(image.pixels, overlayAlphaMap.Texels().begin(),
                           [](Color32 color) { return OverlayMapTexel(color).alpha; });
}

void TerrainBlock::Dispose() {
    baseMapTexture = mudMapTexture = overlayMapTexture = nullptr;
    baseMapRenderTexture = mudMapRenderTexture = nullptr;
    if (water && water->mapTexture) {
        // The water block is shared, so this drops its texture even if another owner keeps the
        // block.
        water->mapTexture = nullptr;
        water = nullptr;
    }
    grass = dirt = overlay = nullptr;
}

// Copies of `fill` share its texel maps and pointers. If it has an extrude map, a rut in one block
// shows up in all of them.
TerrainBlocks::TerrainBlocks(Int2 size, const TerrainBlock& fill)
    : size(size), blocks(static_cast<size_t>(size.x) * size.y, fill) {}

TerrainBlocks::TerrainBlocks(Int2 size, std::vector<TerrainBlock> blocks) : size(size), blocks(std::move(blocks)) {
    // `this->` is needed, because the plain name means the parameter, which has been moved from.
    if (this->blocks.size() != static_cast<size_t>(size.x) * size.y) {
        throw Engine::Error("{} blocks do not make a grid of {} x {}", this->blocks.size(), size.x, size.y);
    }
}

std::vector<Int2> TerrainBlocks::Indices() const {
    std::vector<Int2> indices;
    for (int x = 0; x < size.x; ++x) {
        for (int z = 0; z < size.y; ++z) {
            indices.emplace_back(x, z);
        }
    }
    return indices;
}

size_t TerrainBlocks::OffsetOf(Int2 index) const {
    // Checking the offset alone would not do: in a grid of 2 x 3, (0, 4) gives offset 4, which
    // belongs to block (1, 1).
    if (!Contains(index)) [[unlikely]] {
        throw Engine::Error("block ({}, {}) lies outside the grid of {} x {}", index.x, index.y, size.x, size.y);
    }
    return static_cast<size_t>(index.x) * size.y + index.y;
}

}  // namespace Korvane::GameTerrain
