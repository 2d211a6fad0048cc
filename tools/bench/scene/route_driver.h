// A steady driver for the measured scenes: it follows a closed loop of points on the ground with the pad's stick and
// triggers, as a player would, gets itself out when it sticks, and fills up at the depot on each lap.
#pragma once

#include <span>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Physics::Trucks {
class Truck;
}

namespace Korvane::Bench {

class RouteDriver {
public:
    /// The loop closes from its last point back to its first.
    RouteDriver(Physics::Trucks::Truck& truck, std::vector<Engine::Vec2> loop, float metresASecond);

    /// Sets the controls for the coming frame of `frameSeconds`.
    void Steer(float frameSeconds);
    void LetGo();

    /// Where it is along the loop, in points; it grows on from lap to lap.
    long long Progress() const { return laps * static_cast<long long>(points.size()) + static_cast<long long>(at); }
    /// Times it backed off for another go, and times that failed and it was put further along.
    int Retries() const { return retries; }
    int Recoveries() const { return recoveries; }

private:
    Engine::Vec2 Position() const;
    Engine::Vec2 Point(size_t index) const { return points[index % points.size()]; }
    void PutFurtherAlong();

    Physics::Trucks::Truck* truck;
    std::vector<Engine::Vec2> points;
    float wanted;
    size_t at = 0;
    long long laps = 0;
    Engine::Vec2 before;
    // Getting unstuck: how long it has gained no point, and how long it still backs off.
    float stalledSeconds = 0.0f;
    float reversingSeconds = 0.0f;
    long long stalledAt = 0;
    int triesHere = 0;
    int retries = 0;
    int recoveries = 0;
};

/// The roads of `level` by name, joined end to start: each from its point nearest the last one's end, forwards or
/// backwards, to its far end. Throws `Error` for a road that the level lacks.
std::vector<Engine::Vec2> JoinRoads(std::string_view level, std::span<const std::pair<const char*, bool>> roads);

/// Bends the loop through the trees that stand between `nearest` and `farthest` metres from it, at most one for each
/// `spacing` metres, so that driving it fells them. Returns the number of trees aimed at.
int SwerveThroughTrees(std::vector<Engine::Vec2>& loop, size_t from, size_t to, float nearest, float farthest,
                       float spacing);

}  // namespace Korvane::Bench
