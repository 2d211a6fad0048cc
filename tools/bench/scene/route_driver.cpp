/*
 * Drives a truck round a closed list of ground points through the analogue input feed, and builds
 * such lists from a level's roads. JoinRoads makes the list, SwerveThroughTrees may bend it in
 * place, and RouteDriver then takes it over, so any bending has to come before the driver is made.
 * Steer, called once a frame, first moves `at` forward along the points and then does one of three
 * things: goes on backing off, deals with a stall, or steers towards a point ahead. `at` and
 * `laps` together give the progress by which a stall is judged.
 */
#include "route_driver.h"

#include <algorithm>
#include <cstdio>
#include <ranges>

#include "bake/level/routes.h"
#include "engine/ecs/query.h"
#include "engine/ecs/world.h"
#include "engine/input/feed.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "terrain/plants/plant_components.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_tools.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Bench {

using namespace Engine;

namespace {

constexpr float stalledLimit = 12.0f;  ///< Game seconds without a point gained before it backs off.
constexpr float reversingTime = 3.0f;  ///< Seconds of backing off before another go.
constexpr int triesBeforeMoving = 3;   ///< At one place, before it is put further along.
constexpr size_t movedOnPoints = 8;    ///< How far along it is then put, in points of about 2 m.
constexpr float treeHeight = 4.0f;     ///< Metres from which a plant counts as a tree.

// The stick has a separate channel for each side and neither goes negative: a wheel of -0.4 gives
// 0.4 left and 0 right.
void SetPedals(float wheel, float accelerate, float brake) {
    InputFeed::SetAnalog("pad left stick left", std::max(-wheel, 0.0f));
    InputFeed::SetAnalog("pad left stick right", std::max(wheel, 0.0f));
    InputFeed::SetAnalog("pad right trigger", accelerate);
    InputFeed::SetAnalog("pad left trigger", brake);
}

// Measures to the points themselves, not to the lines between them, over `from` up to but not
// including `to`. An empty range returns infinity and leaves `*nearest` untouched, so callers set
// it beforehand; on a tie the earlier point wins.
float DistanceToLoop(Vec2 point, std::span<const Vec2> loop, size_t from, size_t to, size_t* nearest) {
    float best = infinity;
    for (size_t index = from; index < to; ++index) {
        const float distance = glm::distance(point, loop[index]);
        if (distance < best) {
            best = distance;
            *nearest = index;
        }
    }
    return best;
}

}  // namespace

// Keeps a pointer to the truck, which must outlive the driver. The whole loop is searched here, so
// the truck may start anywhere along it.
RouteDriver::RouteDriver(Physics::Trucks::Truck& truck, std::vector<Vec2> loop, float metresASecond)
    : truck(&truck), points(std::move(loop)), wanted(metresASecond) {
    if (points.size() < 2) {
        throw Error("a route needs two points or more");
    }
    before = Position();
    size_t nearest = 0;
    DistanceToLoop(before, points, 0, points.size(), &nearest);
    at = nearest;
}

Vec2 RouteDriver::Position() const {
    return XZ(truck->Owner().Position());
}

// `frameSeconds` must be above zero, since speed is the distance moved since the last call divided
// by it.
void RouteDriver::Steer(float frameSeconds) {
    const Vec2 position = Position();
    const float speed = glm::distance(position, before) / frameSeconds;
    before = position;
    // Only forwards, a few points at a time, so that a loop that comes back near itself is not cut short.
    size_t ahead = at;
    // The current point is the one to beat, so `at` stays put when the truck rolls back and moves
    // on by six points at most in a call.
    float best = glm::distance(position, Point(at));
    for (size_t step = 1; step <= 6; ++step) {
        const float distance = glm::distance(position, Point(at + step));
        if (distance < best) {
            best = distance;
            ahead = at + step;
        }
    }
    // `ahead` is not wrapped yet, which is how a finished lap shows: with 100 points, going from
    // 98 to 101 adds a lap and leaves `at` at 1, so Progress runs on from 98 to 101.
    if (ahead >= points.size()) {
        // Round at the depot again, where it fills up as a player would at the station.
        ++laps;
        truck->Fuel().SetCurrent(truck->Fuel().Capacity());
    }
    at = ahead % points.size();

    // Returning here keeps the time spent reversing out of the stall count. The frame in which the
    // time runs out selects first gear with the pedals released.
    if (reversingSeconds > 0.0f) {
        reversingSeconds -= frameSeconds;
        truck->SetGear(reversingSeconds > 0.0f ? -1 : 1);
        SetPedals(0.0f, reversingSeconds > 0.0f ? 0.6f : 0.0f, 0.0f);
        return;
    }
    // It takes two points to count as moving on: from 40, reaching 41 lets the stall clock run and
    // 42 resets it.
    if (Progress() > stalledAt + 1) {
        stalledAt = Progress();
        stalledSeconds = 0.0f;
        triesHere = 0;
    } else {
        stalledSeconds += frameSeconds;
        if (stalledSeconds > stalledLimit) {
            stalledSeconds = 0.0f;
            std::fprintf(stderr, "stuck at (%.0f, %.0f)\n", position.x, position.y);
            // The first three stalls at a place each start a reversal; the fourth moves the truck.
            if (++triesHere > triesBeforeMoving) {
                PutFurtherAlong();
            } else {
                ++retries;
                reversingSeconds = reversingTime;
            }
            return;
        }
    }

    // Aim further ahead the faster it goes, and slow down for bends.
    const float reach = std::max(6.0f, 1.5f * wanted);
    size_t aim = at;
    // The second condition ends the search after one lap when the whole loop lies within reach.
    while (glm::distance(Point(aim), position) < reach && aim < at + points.size()) {
        ++aim;
    }
    const Vec2 target = Point(aim) - position;
    const float turn = SignedAngle(XAY(XZ(truck->Owner().Forward())), XAY(target), Axis::up);
    const float wheel = Clamp(turn / 25.0f, -1.0f, 1.0f);
    // A bend of 45 degrees or more halves the speed: wanting 5 m/s, it aims for 2.5.
    const float goal = wanted * (1.0f - 0.5f * Clamp01(std::abs(turn) / 45.0f));
    // At the goal speed the throttle rests at 0.3 and it closes 0.6 m/s above. Braking starts 1
    // m/s above the goal, so the two never overlap.
    SetPedals(wheel, Clamp01((goal - speed) * 0.5f + 0.3f), Clamp01((speed - goal - 1.0f) * 0.5f));
}

void RouteDriver::LetGo() {
    SetPedals(0.0f, 0.0f, 0.0f);
}

// `at` is left alone: the next calls to Steer catch up, first by six points and then by the other
// two.
void RouteDriver::PutFurtherAlong() {
    ++recoveries;
    triesHere = 0;
    const Vec2 place = Point(at + movedOnPoints);
    // The point after gives the direction to face. Vec2's y holds the world's z, so atan2(x, y) is
    // 0 along z and 90 degrees along x.
    const Vec2 heading = Point(at + movedOnPoints + 1) - place;
    const float height = GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated(place) + 0.5f;
    Physics::Trucks::TruckTools::MoveTruck(*truck, XAY(place, height),
                                           FromEuler({0.0f, glm::degrees(std::atan2(heading.x, heading.y)), 0.0f}),
                                           true, false);
    // Otherwise the next Steer would take the jump for speed: 16 m in a thirtieth of a second is
    // 480 m/s.
    before = place;
}

std::vector<Vec2> JoinRoads(std::string_view level, std::span<const std::pair<const char*, bool>> roads) {
    const auto routes = Bake::Levels::Routes::Load(level);
    std::vector<Vec2> loop;
    for (const auto& [name, isBackwards] : roads) {
        const auto found = routes.roads.find(name);
        if (found == routes.roads.end() || found->second.points.size() < 2) {
            throw Error("the level \"{}\" has no road \"{}\"", level, name);
        }
        std::vector<Vec2> road;
        std::ranges::transform(found->second.points, std::back_inserter(road),
                               [](const Vec3& point) { return XZ(point); });
        // Reversed before the nearest point is sought, so that what is kept runs on to the right
        // end.
        if (isBackwards) {
            std::ranges::reverse(road);
        }
        size_t start = 0;
        if (!loop.empty()) {
            DistanceToLoop(loop.back(), road, 0, road.size(), &start);
        }
        // Points before `start` are dropped; the first road goes in whole, as there is nothing to
        // join it to.
        loop.insert(loop.end(), road.begin() + static_cast<std::ptrdiff_t>(start), road.end());
    }
    return loop;
}

int SwerveThroughTrees(std::vector<Vec2>& loop, size_t from, size_t to, float nearest, float farthest, float spacing) {
    struct Tree {
        size_t index;
        Vec2 place;
    };
    std::vector<Tree> trees;
    Query<const GameTerrain::PlantComponent, const GameTerrain::PlantWorldBounds>(*EntityWorld::Default())
        .Each([&](const GameTerrain::PlantComponent& plant, const GameTerrain::PlantWorldBounds& bounds) {
            if (bounds.value.Size().y < treeHeight) {
                return;  // Grass, ferns and bushes bend out of the way.
            }
            const Vec2 place = XZ(plant.position.Value());
            size_t index = 0;
            const float distance = DistanceToLoop(place, loop, from, to, &index);
            if (distance >= nearest && distance <= farthest) {
                trees.push_back({index, place});
            }
        });
    // The spacing test below compares with the last chosen tree alone, so the trees must come in
    // loop order.
    std::ranges::sort(trees, {}, [](const Tree& tree) { return tree.index; });
    // Each chosen tree pulls the points within a few metres of its nearest one towards it, the nearest all the way.
    constexpr int pull = 5;
    // A spacing of 24 m gives 12 points, more than the two pulls of 5 between neighbouring trees,
    // so no point is bent twice.
    const auto gap = static_cast<size_t>(spacing / 2.0f);  // The points are about 2 m apart.
    int aimed = 0;
    size_t last = 0;
    for (const Tree& tree : trees) {
        if (aimed > 0 && tree.index < last + gap) {
            continue;
        }
        for (int offset = -pull; offset <= pull; ++offset) {
            // Signed, so that tree 2 with offset -5 gives -3 and is skipped instead of wrapping
            // round to a huge index.
            const auto index = static_cast<std::ptrdiff_t>(tree.index) + offset;
            if (index >= static_cast<std::ptrdiff_t>(from) && index < static_cast<std::ptrdiff_t>(to)) {
                // The weight is 1 at the tree's own point, 5/6 one point away and 1/6 at five,
                // which eases the path in and out.
                const float weight = 1.0f - static_cast<float>(std::abs(offset)) / static_cast<float>(pull + 1);
                Vec2& point = loop[static_cast<size_t>(index)];
                point = glm::mix(point, tree.place, weight);
            }
        }
        last = tree.index;
        ++aimed;
    }
    return aimed;
}

}  // namespace Korvane::Bench
