// A block holds its heights as a blend of four corners and a byte of 6 cm steps, which a wheel feels as a stair. So
// the corners, the datum, are chosen to follow the roads, and a road that lies near the datum is laid right onto it.
#include "bake/level/shaping/land.h"

namespace Bake::Levels {
namespace {

/// The least-squares equations of one block, for its four corners.
struct BlockFit {
    glm::dmat4 coupling{0.0};
    glm::dvec4 pull{0.0};
};

BlockFit FitOf(const Land& land, Int2 block) {
    constexpr double openGroundWeight = 0.0005;
    constexpr double asphaltWeight = 4.0;
    BlockFit fit;
    for (Int2 texel; texel.y <= cellsPerBlock; ++texel.y) {
        for (texel.x = 0; texel.x <= cellsPerBlock; ++texel.x) {
            const Int2 index = block * cellsPerBlock + texel;
            const double onRoad = land.toRoad[index] < 0.0f ? land.graded[index] : 0.0f;
            const double weight = openGroundWeight + onRoad * (land.toAsphalt[index] < 0.0f ? asphaltWeight : 1.0);
            const glm::dvec4 shares(CornerWeights(Vec2(texel) / static_cast<float>(cellsPerBlock)));
            fit.coupling += glm::outerProduct(shares, shares * weight);
            fit.pull += shares * (weight * land.height[index]);
        }
    }
    return fit;
}

/// Moves one corner to where it fits its blocks best, given the others.
void Relax(Field& datum, Int2 index, const std::vector<BlockFit>& fits) {
    const Int2 blocks = datum.Count() - 1;
    double pull = 0.0;
    double stiffness = 0.0;
    for (int own = 0; own < 4; ++own) {
        const Int2 block = index - CornerOffset(own);
        if (block != glm::clamp(block, Int2(0), blocks - 1)) {
            continue;
        }
        const BlockFit& fit = fits[block.y * blocks.x + block.x];
        pull += fit.pull[own];
        stiffness += fit.coupling[own][own];
        for (int corner = 0; corner < 4; ++corner) {
            pull -= fit.coupling[own][corner] * datum[block + CornerOffset(corner)];
        }
    }
    datum[index] += static_cast<float>(pull / stiffness);
}

Field FitDatum(const Land& land) {
    constexpr int sweeps = 200;
    Field datum(land.size, blockSide);
    datum.Each([&](Int2 index, Vec2 place) { datum[index] = land.height.At(place); });
    const Int2 blocks = datum.Count() - 1;
    std::vector<BlockFit> fits(static_cast<size_t>(blocks.x) * blocks.y);
    Jobs::For(fits.size(), 16, [&](size_t at) { fits[at] = FitOf(land, Int2(at % blocks.x, at / blocks.x)); });
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (Int2 index; index.y <= blocks.y; ++index.y) {
            for (index.x = 0; index.x <= blocks.x; ++index.x) {
                Relax(datum, index, fits);
            }
        }
    }
    return datum;
}

}  // namespace

void SettleHeights(Land& land) {
    constexpr float mostIroning = 0.25f;
    land.datum = FitDatum(land);
    land.height.Each([&](Int2 index, Vec2 place) {
        const float datum = land.datum.At(place);
        const float above = land.height[index] - datum;
        // Fords keep their shape, or the water would not meet the road at the shore.
        const float ironing = mostIroning * land.graded[index] * SmoothStep(0.0f, 6.0f, land.toWater[index]);
        land.height[index] = datum + std::round((above - Clamp(above, -ironing, ironing)) / heightStep) * heightStep;
    });
}

}  // namespace Bake::Levels
