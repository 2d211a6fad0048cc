// The water of one block, as the level's file gives it. None of this changes while the game runs.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/render/assets/texture.h"
#include "terrain/blocks/texel_map.h"
#include "terrain/vectors.h"

namespace Korvane::GameTerrain {

/// In memory the A, R, G, B of the water map. A flow byte is 128 + 127.5 times a value in -1..1.
struct WaterTexel {
    WaterTexel() = default;
    WaterTexel(std::uint8_t flowX, std::uint8_t flowY, std::uint8_t foam, std::uint8_t opacity)
        : opacity(opacity), flowX(flowX), flowY(flowY), foam(foam) {}
    explicit WaterTexel(Color32 color) : WaterTexel(color.r, color.g, color.b, color.a) {}
    explicit operator Color32() const { return {flowX, flowY, foam, opacity}; }
    explicit operator Vec4() const { return Engine::ToColor(Color32(*this)).Rgba(); }

    std::uint8_t opacity = 0;  ///< 0 where there is no water.
    std::uint8_t flowX = 0;
    std::uint8_t flowY = 0;  ///< Along world z.
    std::uint8_t foam = 0;
};

/// The base of the texels whose four bytes are a colour's r, g, b, a as they stand.
template <class Texel>
struct ColorOrderTexel {
    static Texel FromColor(Color32 color) { return std::bit_cast<Texel>(color); }
    explicit operator Color32() const { return std::bit_cast<Color32>(static_cast<const Texel&>(*this)); }
    explicit operator Vec4() const { return Engine::ToColor(Color32(*this)).Rgba(); }
    bool operator==(const ColorOrderTexel&) const = default;
};

struct FarWaterTexel : ColorOrderTexel<FarWaterTexel> {
    FarWaterTexel() = default;
    FarWaterTexel(std::uint8_t normalX, std::uint8_t normalY, std::uint8_t mud, std::uint8_t alpha)
        : normalX(normalX), normalY(normalY), mud(mud), alpha(alpha) {}
    bool operator==(const FarWaterTexel&) const = default;

    std::uint8_t normalX = 0;
    std::uint8_t normalY = 0;
    std::uint8_t mud = 0;  ///< From the clean material to the muddy one.
    std::uint8_t alpha = 0;
};

// The far maps have their samples on the corners of the 4 x 4 cells.
using FarWaterTexelMap = Tools::SampleMap::FixedTexelMap<FarWaterTexel, 5>;
using FarWaterHeightMap = Tools::SampleMap::FixedTexelMap<float, 5>;
/// A byte that is not 0 marks a cell that holds water.
using WaterSubBlock = Tools::SampleMap::FixedTexelMap<std::uint8_t, 4>;

struct WaterFarBlock {
    FarWaterTexelMap normalMudAlphaMap;  ///< If this is all zero, the heights are not written to the file.
    FarWaterHeightMap heightMap;         ///< World y of the surface.
};

/// Finer maps, all of one square size or all empty. They are kept with the block, but nothing draws them.
struct WaterNearBlock {
    struct Normal01Texel : ColorOrderTexel<Normal01Texel> {
        std::uint8_t normal0X = 0, normal0Y = 0, normal1X = 0, normal1Y = 0;
    };
    struct Normal32Texel : ColorOrderTexel<Normal32Texel> {
        std::uint8_t normal3X = 0, normal3Y = 0, normal2X = 0, normal2Y = 0;
    };
    struct MudTexel : ColorOrderTexel<MudTexel> {
        std::uint8_t mud0 = 0, mud1 = 0, mud3 = 0, mud2 = 0;
    };

    Tools::SampleMap::TexelMap<Normal01Texel> normal01Map;
    Tools::SampleMap::TexelMap<Normal32Texel> normal32Map;
    Tools::SampleMap::TexelMap<MudTexel> mudMap;
};

struct WaterBlockMaterial {
    Color32 diffuse;
    Color32 foam;
    Color32 refraction;
    Color32 scatter;
    Color32 reflected;
    Color32 substance;
    float tintBias = 0.0f;
    float tintDepth = 0.0f;  ///< Metres; the shader divides by the two depths.
    float opacityBias = 0.0f;
    float opacityDepth = 0.0f;
};

struct WaterBlock {
    /// Takes a block coordinate without margin. Where there is no water it is false and `flow` is zero.
    bool GetFlow(float u, float v, Vec3& flow) const;
    /// The far map's mud bytes at a block coordinate, blended with those of the texels beyond it in u and in v. The
    /// coordinate keeps a texel from the edges and is itself the weight of the blend. Nothing draws or feels it yet.
    float GetMud(float u, float v) const;
    /// Sets `mapTexture` together with `map`.
    void SetMap(const Engine::Image& image);

    std::shared_ptr<Engine::Texture> mapTexture;
    WaterBlockMaterial cleanMaterial;
    WaterBlockMaterial muddyMaterial;
    WaterFarBlock far;
    WaterNearBlock near;
    WaterSubBlock subBlock;
    Tools::SampleMap::TexelMap<WaterTexel> map;
};

}  // namespace Korvane::GameTerrain
