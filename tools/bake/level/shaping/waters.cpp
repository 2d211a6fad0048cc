/*
 * Plans each pond and river as a function that tells shore, level, depth and flow at a place, then
 * finds one water height for each block corner. PlanWaters adds the ponds first and hands each
 * river the waters before it, so that the river can settle to their levels where they meet.
 * WaterSurface asks the same functions, through SurfaceAt, for the heights at the corners.
 */
#include "bake/level/shaping/waters.h"

#include <algorithm>

#include "bake/core/checks.h"
#include "bake/level/shaping/land.h"

namespace Bake::Levels {
namespace {

constexpr float bankHeight = 0.7f;

/// The bed falls away from the shore and levels out `shelf` metres in.
float DepthAt(float shore, float deepest, float shelf) {
    // With a depth of 2 and a shelf of 9, it is 1.5 halfway in, at a shore of -4.5, and 2 from -9
    // on. On land the clamp makes it 0.
    return deepest * (1.0f - Square(1.0f - Clamp01(-shore / shelf)));
}

float NaturalLevel(const Pond& pond, const Field& ground) {
    std::vector<float> heights;
    for (Int2 index; index.y < ground.Count().y; ++index.y) {
        for (index.x = 0; index.x < ground.Count().x; ++index.x) {
            if (std::abs(pond.DistanceTo(ground.PlaceOf(index), 1.0f)) < 1.0f) {
                heights.push_back(ground[index]);
            }
        }
    }
    Require(!heights.empty(), R"(a pond without a shore in the level needs a "level")");
    std::ranges::sort(heights);
    // Taken a fifth of the way up the sorted shore heights, so that neither a single dip nor a
    // high bank sets the level. Of 50 heights, the one at index 10 counts.
    return heights[heights.size() / 5] - bankHeight;
}

WaterBody PlanPond(const Pond& pond, const Field& ground) {
    const float level = pond.level ? *pond.level : NaturalLevel(pond, ground);
    const auto sample = [pond, level](Vec2 place, float reach) {
        const float shore = pond.DistanceTo(place, reach);
        return WaterSample{shore, level, DepthAt(shore, pond.depth, 3.0f + 3.0f * pond.depth)};
    };
    return {.isStill = true, .murk = pond.murk, .sample = sample};
}

/// One for each point of the path. They never rise.
std::vector<float> RiverLevels(const Path& path, const Field& ground, const std::vector<WaterBody>& earlier) {
    constexpr float leastFall = 0.002f;
    constexpr float mostFall = 0.035f;  // Over a block, a steeper surface would visibly lean across its bed.
    constexpr float meetingReach = 10.0f;
    const size_t count = path.Points().size();
    std::vector<float> levels(count);
    std::vector<float> lowest(count, -infinity);
    std::vector<float> highest(count, infinity);
    for (size_t index = 0; index < count; ++index) {
        const Vec2 place = path.Points()[index];
        levels[index] = ground.At(place) - bankHeight;
        if (index > 0) {
            levels[index] = std::min(levels[index], levels[index - 1] - leastFall * path.Step());
        }
        for (const WaterBody& other : earlier) {
            if (const WaterSample met = other.sample(place, meetingReach); met.shore < meetingReach) {
                lowest[index] = highest[index] = met.level;
            }
        }
    }
    // Lets a steep drop begin further upstream: at a rate of 1, levels of 10, 10, 10, 5 become 8,
    // 7, 6, 5.
    levels = Floor(levels, mostFall * path.Step());
    Smooth(levels, 8.0f);
    lowest = Roof(lowest, mostFall * path.Step());
    highest = Floor(highest, mostFall * path.Step());
    for (size_t index = count - 1; index-- > 0;) {
        // As a river may not rise, it must already stand as high as the limits further down, such
        // as that of a pond at its mouth.
        lowest[index] = std::max(lowest[index], lowest[index + 1]);
    }
    float previous = infinity;
    for (size_t index = 0; index < count; ++index) {
        // `highest` and `previous` are applied after `lowest`, so the river does not rise even
        // where the limits conflict.
        previous = levels[index] = std::min({std::max(levels[index], lowest[index]), highest[index], previous});
    }
    return levels;
}

WaterBody PlanRiver(const River& river, const Field& ground, const std::vector<WaterBody>& earlier, int seed) {
    const Path path(river.path);
    const auto sample = [river, path, seed, levels = RiverLevels(path, ground, earlier)](Vec2 place, float reach) {
        // The reach counts from the shore but the path measures from the middle of the river, so
        // the width is added.
        const auto nearest = path.NearestTo(place, reach + river.width);
        if (!nearest) {
            return WaterSample();
        }
        const float half = river.width * (0.5f + 0.16f * Clouds(place, 12.0f + river.width, seed));
        const float shore = nearest->distance - half;
        const float pace = Lerp(0.3f, 1.0f, SmoothStep(0.0f, -0.7f * half, shore));
        // The shelf is no wider than half the river, or the middle would not get its full depth.
        return WaterSample{shore, path.Read(levels, nearest->along),
                           DepthAt(shore, river.depth, std::min(half, 2.0f + 3.0f * river.depth)),
                           path.DirectionAt(nearest->along) * river.speed * pace};
    };
    return {.murk = river.murk, .sample = sample};
}

/// Whether it wets any of the four blocks around a corner.
bool Needs(const WaterBody& water, Vec2 corner) {
    constexpr int steps = 8;
    for (Int2 step(-steps); step.y <= steps; ++step.y) {
        for (step.x = -steps; step.x <= steps; ++step.x) {
            if (water.sample(corner + Vec2(step) * (blockSide / steps), waterOverlap).shore < waterOverlap) {
                return true;
            }
        }
    }
    return false;
}

float SurfaceAt(const std::vector<WaterBody>& waters, Vec2 corner) {
    const WaterBody* owner = nullptr;
    float level = 0.0f;
    Vec2 blend;  // A sum of levels, and of their weights.
    for (const WaterBody& water : waters) {
        const WaterSample sample = water.sample(corner, infinity);
        // Nearness counts by the fourth power: levels of 10 at 10 m and 20 at 20 m blend to about
        // 10.6. The distance is held to at least 1 m, so that a corner at the shore does not
        // divide by 0.
        blend += Vec2(sample.level, 1.0f) / Square(Square(std::max(sample.shore, 1.0f)));
        // The distance is tested first because Needs may take 17 * 17 = 289 samples.
        if (sample.shore > 2.0f * blockSide || !Needs(water, corner)) {
            continue;
        }
        // The first water that needs the corner sets its level. A later river may differ from it
        // by 0.8 m, and a later pond by 0.02 m, before that is an error.
        if (!owner) {
            owner = &water;
            level = sample.level;
        } else if (std::abs(sample.level - level) > (water.isStill ? 0.02f : 0.8f)) {
            throw DataError("{} and {} are too near each other at [{}, {}] for levels of {:.2f} and {:.2f}",
                            owner->name, water.name, corner.x, corner.y, level, sample.level);
        }
    }
    return owner ? level : blend.x / blend.y;
}

}  // namespace

std::vector<WaterBody> PlanWaters(const Recipe& recipe, const Field& ground) {
    std::vector<WaterBody> waters;
    const auto add = [&](WaterBody water, std::string name, const std::string& colors) {
        for (const std::string& needed : {colors, std::string("muddy")}) {
            Require(recipe.waters.contains(needed), fmt::format(R"({} needs "{}" among the "waters")", name, needed));
        }
        water.name = std::move(name);
        water.colors = recipe.waters.at(colors);
        waters.push_back(std::move(water));
    };
    for (int index = 0; const Pond& pond : recipe.ponds) {
        add(PlanPond(pond, ground), fmt::format("ponds[{}]", index++), pond.water);
    }
    for (int index = 0; const River& river : recipe.rivers) {
        add(PlanRiver(river, ground, waters, recipe.seed + 20), fmt::format("rivers[{}]", index++), river.water);
    }
    return waters;
}

Field WaterSurface(const std::vector<WaterBody>& waters, Vec2 size) {
    Field surface(size, blockSide);
    // Without waters the loop is skipped, as SurfaceAt would divide 0 by 0.
    for (Int2 index; index.y < surface.Count().y && !waters.empty(); ++index.y) {
        for (index.x = 0; index.x < surface.Count().x; ++index.x) {
            surface[index] = SurfaceAt(waters, surface.PlaceOf(index));
        }
    }
    return surface;
}

}  // namespace Bake::Levels
