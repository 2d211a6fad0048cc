/*
 * Finds where spots and props stand, and checks that a truck can drive between the spots. PoseOf
 * turns a placement, given as a point or along a road, into a pose, so the roads and heights it
 * reads must be there before. RequireReachable floods the land from the first spot, using the same
 * test of slope, depth and border that each spot must pass itself.
 */
#include "bake/core/checks.h"
#include "bake/level/shaping/placing.h"

namespace Bake::Levels {
namespace {

constexpr float borderMargin = 14.0f;  ///< How near the game lets a truck come to the edge.
constexpr float steepestDrivable = 0.6f;
constexpr float deepestWadable = 1.2f;

bool IsDrivable(const Land& land, Vec2 place) {
    return glm::all(glm::lessThanEqual(glm::abs(place), land.size * 0.5f - borderMargin)) &&
           glm::length(land.height.SlopeAt(place)) <= steepestDrivable && land.WaterDepthAt(place) <= deepestWadable;
}

/// 1 wherever a truck can get from `start`.
Field ReachableFrom(const Land& land, Vec2 start) {
    constexpr float spacing = 2.0f;
    Field reached(land.size, spacing);
    std::vector<Int2> open{reached.IndexNear(start)};
    while (!open.empty()) {
        const Int2 index = open.back();
        open.pop_back();
        // The border test also keeps the search inside the field: a sample that fails is not
        // spread from, and the 14 m margin is wider than one 2 m step. An index may wait in `open`
        // more than once; the mark makes its later turns do nothing.
        if (reached[index] == 0.0f && IsDrivable(land, reached.PlaceOf(index))) {
            reached[index] = 1.0f;
            open.insert(open.end(), {index + Int2(1, 0), index - Int2(1, 0), index + Int2(0, 1), index - Int2(0, 1)});
        }
    }
    return reached;
}

}  // namespace

Pose PoseOf(const Placement& placement, const Land& land) {
    Require(CountGiven(placement.at, placement.road) == 1, R"(a spot or a prop has either "at" or "road")");
    Vec2 place = placement.at.value_or(Vec2());
    float heading = placement.heading;
    if (placement.road) {
        Require(land.roads.contains(*placement.road), fmt::format("there is no road \"{}\"", *placement.road));
        const Path& path = land.roads.at(*placement.road);
        RequireRange("along", placement.along, -path.Length(), path.Length());
        // A negative distance counts back from the end: -20 on a road of 300 m is 280.
        const float along = placement.along < 0.0f ? path.Length() + placement.along : placement.along;
        const Vec2 forward = path.DirectionAt(along);
        // For a road that runs towards +z, a positive `aside` leads towards +x.
        place = path.PlaceAt(along) + Vec2(forward.y, -forward.x) * placement.aside;
        heading += std::atan2(forward.x, forward.y) * radToDeg;
    }
    Require(glm::all(glm::lessThanEqual(glm::abs(place), land.size * 0.5f)),
            fmt::format("[{:.0f}, {:.0f}] lies outside the level", place.x, place.y));
    Vec3 position = land.OnGround(place);
    position.y = placement.height.value_or(position.y) + placement.lift;
    return {position, land.RotationAt(place, heading, placement.isTilted)};
}

void RequireReachable(const std::vector<Spot>& spots, const Land& land) {
    std::optional<Field> reached;
    for (const Spot& spot : spots) {
        const Vec3 position = PoseOf(spot, land).position;
        const Vec2 place(position.x, position.z);
        if (!IsDrivable(land, place)) {
            throw DataError("the spot \"{}\" is too steep, too deep in water or too near the edge", spot.name);
        }
        // Done only once the first spot has passed the test above, so that the search starts from
        // a drivable place.
        if (!reached) {
            reached = ReachableFrom(land, place);
        }
        if (reached->At(place) == 0.0f) {
            throw DataError("the spot \"{}\" cannot be reached from \"{}\"", spot.name, spots.front().name);
        }
    }
}

}  // namespace Bake::Levels
