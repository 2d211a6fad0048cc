// One grass and one dirt texture cover a level, so all its variety of colour comes from this map.
#include "bake/level/output/output.h"

namespace Bake::Levels {
namespace {

constexpr Color unchanged{0.5f, 0.5f, 0.5f};
constexpr Color dirtToAsphalt{0.38f, 0.42f, 0.55f};

/// `prominence` is how far the place stands above the land around it.
Color MeadowAt(const Level& level, Vec2 place, float prominence) {
    const Ground& ground = level.recipe.ground;
    const int seed = level.recipe.seed + 40;
    const float nearWater = SmoothStep(18.0f, 2.0f, level.land.toWater.At(place));
    const float dryness =
        0.5f + 0.55f * Clouds(place, 48.0f, seed, 4) + 0.35f * std::tanh(prominence) - 0.35f * nearWater;
    return Lerp(ground.lush, ground.dry, dryness) * (1.0f + 0.09f * Clouds(place, 8.0f, seed + 1));
}

Color TintAt(const Level& level, Vec2 place, float prominence) {
    const Land& land = level.land;
    const Color earth = Lerp(unchanged, level.recipe.ground.rock, land.rock.At(place)) *
                        (1.0f + 0.08f * Clouds(place, 13.0f, level.recipe.seed + 42));
    Color tint = Lerp(MeadowAt(level, place, prominence), earth, SmoothStep(0.3f, 0.7f, land.dirt.At(place)));
    tint = Lerp(tint, level.recipe.ground.forest, level.flora.shade.At(place));
    // Far away the asphalt is not drawn, and the dirt under it stands in.
    tint = Lerp(tint, dirtToAsphalt, SmoothStep(0.5f, -0.5f, land.toAsphalt.At(place)));
    const float openSky = 1.0f + 0.1f * std::tanh(std::min(prominence, 0.0f) / 2.0f);

    const float overWater = land.height.At(place) - land.waterSurface.At(place);
    const float damp = SmoothStep(0.45f, 0.05f, overWater) * SmoothStep(5.0f, 2.0f, land.toWater.At(place));
    return (tint * openSky).WithAlpha(1.0f - 0.8f * damp);
}

}  // namespace

Image MakeTintMap(const Level& level) {
    const Field surroundings = level.land.height.Blurred(18.0f);
    Image map(static_cast<int>(level.land.size.x), static_cast<int>(level.land.size.y));
    Jobs::For(map.height, 8, [&](size_t row) {
        for (int column = 0; column < map.width; ++column) {
            const Vec2 place = Vec2(column, row) + 0.5f - level.land.size * 0.5f;
            const float prominence = level.land.height.At(place) - surroundings.At(place);
            map.At(column, static_cast<int>(row)) = ToColor32(TintAt(level, place, prominence));
        }
    });
    return map;
}

std::string TintMapPath(const Level& level) {
    return level.name + "/tint.png";
}

}  // namespace Bake::Levels
