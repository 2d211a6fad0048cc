/*
 * Gives a terrain block its water and the sound of it. AddWater stops early if the block's middle
 * is too far from water, then sets the sound, so that a dry block near a river is heard too. It
 * samples the block for the near map and, if a texel there is wet, again for the far block. Both
 * rely on MixtureAt to blend the waters and on CoverAt to fade them out past the shore.
 */
#include "bake/level/output/output.h"

namespace Bake::Levels {
namespace {

using namespace Terrain;

/// All the waters at a place, blended where they meet.
struct Mixture {
    Vec2 flow;
    float murk = 0.0f;
    const WaterBody* nearest = nullptr;
};

// Needs at least one water, since the sums are divided by the total weight.
Mixture MixtureAt(const Land& land, Vec2 place) {
    constexpr float mingling = 3.0f;
    Mixture mixture;
    float total = 0.0f;
    float most = 0.0f;
    for (const WaterBody& water : land.waters) {
        const WaterSample sample = water.sample(place, farAway);
        // Shore distance is negative inside, so a water weighs 1 at its shore, about 0.37 at 3 m
        // outside and 2.7 at 3 m inside. The clamp bounds the weight whatever the sample reports.
        const float weight = std::exp(-Clamp(sample.shore, -farAway, farAway) / mingling);
        mixture.flow += sample.flow * weight;
        mixture.murk += water.murk * weight;
        total += weight;
        if (weight > most) {
            most = weight;
            mixture.nearest = &water;
        }
    }
    return {mixture.flow / total, mixture.murk / total, mixture.nearest};
}

std::uint8_t SignedByte(float value) {
    return ToByte((128.0f + 127.5f * value) / 255.0f);
}

// Full cover lasts until half of `waterOverlap` beyond the shore, then fades to 0 at the whole of
// it, so the surface runs on into the bank.
float CoverAt(const Land& land, Vec2 place) {
    return InverseLerp(waterOverlap, waterOverlap / 2.0f, land.toWater.At(place));
}

WaterTexel TexelAt(const Land& land, Vec2 place) {
    const std::uint8_t opacity = ToByte(CoverAt(land, place));
    if (opacity == 0) {
        return {SignedByte(0.0f), SignedByte(0.0f), 0, 0};
    }
    // Water froths where it falls, and where it runs fast over shallows.
    const Vec2 flow = MixtureAt(land, place).flow;
    const float rapids = SmoothStep(0.012f, 0.04f, glm::length(land.waterSurface.SlopeAt(place, 4.0f)));
    const float shallows = SmoothStep(1.0f, 0.2f, land.WaterDepthAt(place));
    const float foam = glm::length(flow) * (0.5f * rapids + 0.6f * shallows) * (1.0f + Clouds(place, 4.0f, 0, 2));
    return {SignedByte(flow.x), SignedByte(flow.y), ToByte(foam), opacity};
}

WaterFarBlock FarBlockAt(const Land& land, Vec2 corner) {
    WaterFarBlock far;
    for (Int2 index; index.y < FarWaterHeightMap::size; ++index.y) {
        for (index.x = 0; index.x < FarWaterHeightMap::size; ++index.x) {
            const Vec2 place = corner + Vec2(index) * (blockSide / WaterSubBlock::size);
            const Vec2 slope = land.waterSurface.SlopeAt(place);
            // Softness 0.7 counts as half churned, and the larger of this and the murk is kept.
            const float churned = SmoothStep(0.5f, 0.9f, land.softness.At(place));
            far.heightMap.Set(index, land.waterSurface.At(place));
            far.normalMudAlphaMap.Set(
                index, {SignedByte(-slope.x), SignedByte(-slope.y),
                        ToByte(std::max(MixtureAt(land, place).murk, churned)), ToByte(CoverAt(land, place))});
        }
    }
    return far;
}

void AddSound(TerrainBlock& block, const Land& land, Vec2 middle) {
    for (const WaterBody& water : land.waters) {
        const WaterSample sample = water.sample(middle, farAway);
        // The flow beside a river is that of its slow edge.
        const float loudness = Clamp01(4.0f * glm::length(sample.flow)) * SmoothStep(farAway, 0.0f, sample.shore);
        // The loudest water counts alone, so two that meet do not add up.
        block.soundWater = std::max(block.soundWater, loudness);
    }
}

}  // namespace

void AddWater(TerrainBlock& block, const Level& level, Vec2 corner) {
    constexpr int side = TerrainTools::waterMapSize;
    const Land& land = level.land;
    const Vec2 middle = corner + blockSide / 2.0f;
    if (land.toWater.At(middle) >= farAway) {
        return;
    }
    AddSound(block, land, middle);

    auto water = std::make_shared<WaterBlock>();
    Image map(side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const Vec2 uv = (Vec2(column, row) + 0.5f) / static_cast<float>(side);
            const WaterTexel texel = TexelAt(land, corner + uv * blockSide);
            map.At(column, row) = Color32(texel);
            // One wet texel is enough to mark its whole sub-block.
            water->subBlock.Get(uv) |= texel.opacity != 0;
        }
    }
    if (!water->subBlock.IsEmpty()) {
        water->SetMap(map);
        water->far = FarBlockAt(land, corner);
        // A block has one clean material, that of the water with the most weight at its middle.
        water->cleanMaterial = MixtureAt(land, middle).nearest->colors;
        water->muddyMaterial = level.recipe.waters.at("muddy");
        block.water = std::move(water);
    }
}

}  // namespace Bake::Levels
