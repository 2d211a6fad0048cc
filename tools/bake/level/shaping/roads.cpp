// Yards and roads: their heights, their earthworks and their surfaces.
#include <algorithm>

#include "bake/level/shaping/land.h"

namespace Bake::Levels {
namespace {

constexpr float verge = 1.2f;  ///< Level ground beside the surface.

/// Brings the ground at one sample to a surface at height `level` whose edge is `distance` away.
void CutAndFill(Land& land, Int2 index, float level, float distance) {
    // Within the verge the leeway is 0, so the ground goes exactly to `level`. Beyond it the
    // allowed difference widens into a bank of roughly 1 in 2: at 5.2 m from the edge, `beyond` is
    // 4 and the ground may differ by 0.5 * 16 / 6 + 0.006 * 16, about 1.43 m.
    const float beyond = std::max(distance - verge, 0.0f);
    const float leeway = 0.5f * Square(beyond) / (beyond + 2.0f) + 0.006f * Square(beyond);
    float& ground = land.height[index];
    // What was laid earlier stays, and so do the banks that hold water in, unless the road goes right through them.
    const float isTaken = land.graded[index];
    const float isBank = SmoothStep(2.0f * waterOverlap, waterOverlap, std::abs(land.toWater[index]));
    // Under the road and its verge `beyond` is 0, so a bank is cut through in full; from 5 m
    // beyond the verge, a bank is left as it was.
    const float weight = (1.0f - isTaken) * (1.0f - isBank * SmoothStep(0.0f, 5.0f, beyond));
    const float shaped = Clamp(ground, level - leeway, level + leeway);
    // The pull fades from 24 m out to nothing at 40 m, where the callers stop, so that no step is
    // left in the ground there.
    ground = Lerp(ground, shaped, weight * SmoothStep(farAway, 0.6f * farAway, distance));
    // Marked only after `isTaken` was read, or the surface would hold off its own earthworks.
    // Where two surfaces meet, the one laid first therefore keeps its height.
    land.graded[index] = std::max(isTaken, SmoothStep(verge + 1.5f, 0.0f, distance));
}

void Cover(Land& land, Int2 index, Surface surface, float distance, float bareness, float softness) {
    constexpr float shoulder = 0.7f;
    const bool isPaved = surface == Surface::Asphalt;
    const float cover = SmoothStep(1.3f, -1.3f, distance - (isPaved ? shoulder : 0.0f));
    land.dirt[index] = std::max(land.dirt[index], cover * bareness);
    land.softness[index] = Lerp(land.softness[index], isPaved ? 0.0f : softness, SmoothStep(2.5f, -0.5f, distance));
    land.toRoad[index] = std::min(land.toRoad[index], distance);
    if (isPaved) {
        land.toAsphalt[index] = std::min(land.toAsphalt[index], distance);
    }
}

/// The heights between which a road must stay at each of its points.
struct Limits {
    std::vector<float> lowest;
    std::vector<float> highest;
};

Limits LimitsOf(const Land& land, const Road& road, const Path& path) {
    constexpr float shoreReach = 5.0f;
    Limits limits;
    for (const Vec2& place : path.Points()) {
        float& lowest = limits.lowest.emplace_back(-infinity);
        float& highest = limits.highest.emplace_back(infinity);
        const float shore = land.toWater.At(place);
        // On an earlier graded road or yard the height is pinned to what lies there, so that the
        // two join without a step.
        if (land.toRoad.At(place) < verge && land.graded.At(place) > 0.5f) {
            lowest = highest = land.height.At(place);
        } else if (shore < shoreReach) {
            // Follows the grade down from the shore to the ford's depth: at a grade of 0.1 and a
            // ford depth of 0.4, the road stays at least 0.3 m above the water 3 m before the
            // shore, and lies 0.4 m below it from 4 m in. In the water both limits are the same,
            // which fixes the height.
            lowest = land.waterSurface.At(place) + std::max(shore * road.grade, -road.fordDepth);
            highest = shore < 0.0f ? lowest : infinity;
        }
    }
    // Spreads each limit along the path at the grade, so that a pinned point already restrains the
    // points around it. Comparing the two limits at one point then tells whether a profile can
    // meet them all.
    const float rate = road.grade * path.Step();
    return {Roof(limits.lowest, rate), Floor(limits.highest, rate)};
}

/// The height of a road at each of its points: near the ground, within its limits and no steeper than its grade.
std::vector<float> Profile(const Land& land, const Road& road, const Path& path) {
    constexpr float tolerance = 0.4f;
    constexpr int easings = 6;
    const size_t count = path.Points().size();
    const Limits limits = LimitsOf(land, road, path);
    std::vector<float> heights;
    for (size_t index = 0; index < count; ++index) {
        const Vec2 place = path.Points()[index];
        if (limits.lowest[index] > limits.highest[index] + tolerance) {
            throw DataError("the road \"{}\" cannot join what it meets near [{:.0f}, {:.0f}] at a grade of {}",
                            road.name, place.x, place.y, road.grade);
        }
        heights.push_back(land.height.At(place));
    }

    // Halfway between all fill and all cut moves the least earth.
    const std::vector<float> filled = Roof(heights, road.grade * path.Step());
    std::ranges::transform(filled, Floor(heights, road.grade * path.Step()), heights.begin(),
                           [](float high, float low) { return (high + low) / 2.0f; });
    for (int easing = 0; easing < easings; ++easing) {
        Smooth(heights, road.surface == Surface::Asphalt ? 5.0f : 2.0f);
        for (size_t index = 0; index < count; ++index) {
            // Smoothing pulls the road off its limits, so they are put back in each round.
            // `highest` is applied last and wins where the limits cross by no more than the
            // tolerance.
            heights[index] = std::min(std::max(heights[index], limits.lowest[index]), limits.highest[index]);
        }
    }
    Smooth(heights, 1.0f);
    return heights;
}

}  // namespace

void LayYard(Land& land, const Yard& yard) {
    constexpr float firm = 0.1f;
    const float level = land.height.At(yard.Center());
    land.height.Each([&](Int2 index, Vec2 place) {
        if (const float distance = yard.DistanceTo(place, farAway); distance < farAway) {
            CutAndFill(land, index, level, distance);
            Cover(land, index, yard.surface, distance, yard.surface == Surface::Track ? 0.5f : 1.0f, firm);
        }
    });
}

void LayRoad(Land& land, const Road& road, int seed) {
    constexpr float soaked = 0.62f;
    const Path& path = land.roads[road.name] = Path(road.path);
    // Must come before the loop: the profile reads the heights, `toRoad` and `graded` as the
    // earlier roads and yards left them, and the loop changes all three.
    const std::vector<float> heights = road.isGraded ? Profile(land, road, path) : std::vector<float>();
    land.height.Each([&](Int2 index, Vec2 place) {
        const auto nearest = path.NearestTo(place, farAway + road.width / 2.0f);
        if (!nearest) {
            return;
        }
        float distance = nearest->distance - road.width / 2.0f;
        if (road.isGraded) {
            CutAndFill(land, index, path.Read(heights, nearest->along), distance);
        }
        if (road.surface != Surface::Asphalt) {
            distance += 0.6f * Clouds(place, 9.0f, seed, 2);
        }
        const float wetness = Clouds(place, 14.0f, seed + 1, 2) + Lerp(-0.6f, 0.6f, road.puddles);
        const float puddle = road.puddles > 0.0f ? SmoothStep(-0.15f, 0.2f, wetness) : 0.0f;
        const float median = road.surface == Surface::Track ? SmoothStep(0.9f, 0.2f, nearest->distance) : 0.0f;
        // The middle of a dry track keeps some grass, with a bareness of 1 - 0.62 = 0.38; in a
        // full puddle it is 1.
        Cover(land, index, road.surface, distance, 1.0f - 0.62f * median * (1.0f - puddle),
              Lerp(road.softness, std::max(road.softness, soaked), puddle));
    });
}

}  // namespace Bake::Levels
