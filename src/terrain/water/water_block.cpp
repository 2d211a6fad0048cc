/*
 * Answers look-ups of flow and mud in one block's water and loads its water map. GetFlow reads the
 * map that SetMap fills, while GetMud reads the far map, which SetMap leaves alone.
 */
#include "terrain/water/water_block.h"

#include "framework/tools/math.h"
#include "terrain/blocks/terrain_tools.h"

namespace Korvane::GameTerrain {

bool WaterBlock::GetFlow(float u, float v, Vec3& flow) const {
    // NaN has its own test and becomes 1, since a clamp built on comparisons may let it through.
    const auto clamp = [](float value) { return std::isnan(value) ? 1.0f : Engine::Clamp01(value); };
    const auto unpack = [](std::uint8_t value) {
        // Subtracting the value of byte 128 makes that byte exactly no flow.
        return (Tools::Math::ByteToFloat(value) - Tools::Math::ByteToFloat(128)) * 2.0f;
    };
    const WaterTexel& texel = map.Get(Vec2(clamp(u), clamp(v)));
    const bool isWet = texel.opacity != 0;
    flow = isWet ? Vec3(unpack(texel.flowX), 0.0f, unpack(texel.flowY)) : Vec3();
    return isWet;
}

float WaterBlock::GetMud(float u, float v) const {
    constexpr float step = FarWaterTexelMap::texelSize;
    // Leaves room for the offsets below, so that uv + step does not pass 1.
    const Vec2 uv = glm::clamp(Vec2(u, v), step, 1.0f - step);
    const auto mudAt = [&](Vec2 offset) { return static_cast<float>(far.normalMudAlphaMap.Get(uv + offset).mud); };
    return Tools::Math::BiFilter(uv.x, uv.y, mudAt({0.0f, 0.0f}), mudAt({step, 0.0f}), mudAt({0.0f, step}),
                                 mudAt({step, step}));
}

void WaterBlock::SetMap(const Engine::Image& image) {
    mapTexture = TerrainTools::CreateMapTexture(image);
    map = Tools::SampleMap::TexelMap<WaterTexel>(Int2(image.width, image.height));
    std::ranges::transform(image.pixels, map.Texels().begin(), [](Color32 color) { return WaterTexel(color); });
}

}  // namespace Korvane::GameTerrain
