// One 16 x 16 m square of a level's ground, and the array of them all.
#pragma once

#include "framework/tools/values/bool.h"
#include "terrain/blocks/terrain_tools.h"
#include "terrain/blocks/texel_map.h"
#include "terrain/blocks/texels.h"
#include "terrain/water/water_block.h"

namespace Korvane::GameTerrain {

using Tools::SampleMap::TexelMap;

struct TerrainBlockMaterial {
    float wheelTrack = 0.0f;   ///< The strength of the marks that wheels leave.
    Tools::Bool isExtrudable;  ///< It takes ruts and throws debris.
    Tools::Bool isGenerateDust;
    Tools::Bool isGameAsphalt;  ///< It counts as a road.
};

/// The blend of a block's three materials at one point. The numbers are 0..1.
struct MaterialParams {
    float generateDust = 0.0f;
    float generateDebris = 0.0f;
    float wheelTrackAlpha = 0.0f;
    bool isOnGameAsphalt = false;
};

/// A `uv` runs from 0 to 1 along world x and z, and any value is safe. Texel k of the 25-texel maps lies at
/// (k + 0.5) / 25, so a world point needs the margin that `WorldGrid::WorldToTexrureUV` gives it.
struct TerrainBlock {
    // World y of the ground without its ruts: at the nearest texel, at a texel, and between texels.
    float GetHeight(Vec2 uv) const;
    float GetHeight(Int2 index) const;
    float GetHeightInterpolated(Vec2 uv) const;

    // The depth of ruts in metres, likewise.
    float GetExtrude(Vec2 uv) const;
    float GetExtrude(Int2 index) const;
    float GetExtrudeInterpolated(Vec2 uv) const;

    Vec3 GetNormal(Vec2 uv) const;
    MaterialParams GetMaterialParams(Vec2 uv) const;

    bool HasWater() const { return water != nullptr; }
    /// Takes a `uv` without margin. Where it is dry this is the ground if `isUseBaseHeight`, else the lowest float.
    float GetWaterHeight(Vec2 uv, bool isUseBaseHeight) const;

    /// Deepens the rut at one texel by a press of strength `value`, by at least `minExtrude` bytes if there is room.
    /// Says whether it got deeper. The extrude map must not be empty.
    bool ExtrudeAt(std::uint8_t& newExtrudeValue, Vec2 uv, float value, int minExtrude);

    // These set a texture, and its copy on the CPU if it has one. They throw `DataError` for a wrong size.
    void SetBaseMap(const Engine::Image& image);
    void SetMudMap(const Engine::Image& image);
    void SetOverlayMap(const Engine::Image& image);

    // The map that is drawn into, or else the one that was loaded.
    std::shared_ptr<Engine::Texture> NewestBaseMap() const {
        return baseMapRenderTexture ? baseMapRenderTexture : baseMapTexture;
    }
    std::shared_ptr<Engine::Texture> NewestMudMap() const {
        return mudMapRenderTexture ? mudMapRenderTexture : mudMapTexture;
    }

    /// Lets go of all textures and of the water. The heights can still be read.
    void Dispose();

    Vec4 overlayTexcoordData;  ///< Places the overlay layer's texture; only the ground's shader reads it.
    Vec4 corners;              ///< World y at the uv (0, 0), (1, 0), (1, 1) and (0, 1).
    float soundForest = 0.0f;
    float soundWater = 0.0f;
    Vec2 soundWaterOffset;

    TerrainBlockMaterial grassMaterial;
    TerrainBlockMaterial dirtMaterial;
    TerrainBlockMaterial overlayMaterial;
    // From the terrain world's table of layers. Any may be null.
    std::shared_ptr<Engine::Texture> grass;
    std::shared_ptr<Engine::Texture> dirt;
    std::shared_ptr<Engine::Texture> overlay;

    std::shared_ptr<Engine::Texture> baseMapTexture;
    std::shared_ptr<Engine::Texture> mudMapTexture;      ///< May be null.
    std::shared_ptr<Engine::Texture> overlayMapTexture;  ///< May be null.
    TexelMap<std::uint8_t> extrudeMap;                   ///< The ruts; may be empty.
    std::shared_ptr<WaterBlock> water;

    // From the first rut on, these are drawn into and stand in for the two textures.
    std::shared_ptr<Engine::RenderTexture> baseMapRenderTexture;
    std::shared_ptr<Engine::RenderTexture> mudMapRenderTexture;

    TexelMap<BaseMapTexel> baseMap;
    TexelMap<std::uint8_t> overlayAlphaMap;  ///< May be empty.
    bool needSave = false;                   ///< It differs from the level's file.
};

/// A level's blocks, `blocks[Int2(x, z)]`. They lie x-major: all z of x = 0 come first. Systems share the array by a
/// `std::shared_ptr`, since their world outlives the level by a frame.
class TerrainBlocks {
public:
    TerrainBlocks() = default;
    explicit TerrainBlocks(Int2 size, const TerrainBlock& fill = {});
    TerrainBlocks(Int2 size, std::vector<TerrainBlock> blocks);

    Int2 Size() const { return size; }
    bool Contains(Int2 index) const { return index.x >= 0 && index.y >= 0 && index.x < size.x && index.y < size.y; }
    /// Every index, in the order of the blocks.
    std::vector<Int2> Indices() const;

    /// These throw for an index outside the array.
    TerrainBlock& operator[](Int2 index) { return blocks[OffsetOf(index)]; }
    const TerrainBlock& operator[](Int2 index) const { return blocks[OffsetOf(index)]; }

    auto begin() { return blocks.begin(); }
    auto end() { return blocks.end(); }
    auto begin() const { return blocks.begin(); }
    auto end() const { return blocks.end(); }

private:
    size_t OffsetOf(Int2 index) const;

    Int2 size;
    std::vector<TerrainBlock> blocks;
};

}  // namespace Korvane::GameTerrain
