/*
 * Rounds the corners of lines, moves lines sideways, and turns them into rings with a known
 * direction. Outlines on a plane have a radius for each point and paths in space one for all, but
 * both are rounded by the same template, which sees a point and its two neighbours at a time.
 * Thickening joins two moved copies of a line. The reader at the end fills outline points from a
 * recipe.
 */
#include "bake/model/outline.h"

#include "bake/core/checks.h"

namespace Bake {
namespace {

/// Adds the corner at `tip`, or a bend in its place that starts `reach` before it and takes at most half of a side.
template <class Point>
void AddCorner(std::vector<Point>& points, const Point& before, const Point& tip, const Point& after, float reach) {
    // The ends of an open line are their own neighbours, so they come through here and stay as
    // they are.
    if (reach <= 0.0f || before == tip || after == tip) {
        points.push_back(tip);
        return;
    }
    // Just under half, so the bends at both ends of a side cannot meet: on a side of 1, two
    // reaches of 0.8 become 0.49 each and leave 0.02 between them.
    const Point from = MoveTowards(tip, before, std::min(reach, glm::distance(tip, before) * 0.49f));
    const Point to = MoveTowards(tip, after, std::min(reach, glm::distance(tip, after) * 0.49f));
    // Small or gentle bends get three points, others four.
    const int steps = reach < 0.09f || Angle(tip - before, after - tip) < 60.0f ? 2 : 3;
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        // A quadratic curve that is pulled towards the tip without touching it: its middle is a
        // quarter `from`, half `tip` and a quarter `to`.
        points.push_back(Lerp(Lerp(from, tip, t), Lerp(tip, to, t), t));
    }
}

/// The indices on either side of `index`. The end of an open line is its own neighbour.
std::pair<size_t, size_t> Neighbours(size_t index, size_t count, bool isClosed) {
    if (isClosed) {
        // Adding `count` first keeps the unsigned index from going below 0: of four points, point
        // 0 has 3 and 1 beside it.
        return {(index + count - 1) % count, (index + 1) % count};
    }
    return {std::max<size_t>(index, 1) - 1, std::min(index + 1, count - 1)};
}

}  // namespace

std::vector<Vec2> Trace(const Outline& outline, bool isClosed) {
    std::vector<Vec2> points;
    for (size_t index = 0; index < outline.size(); ++index) {
        const auto [before, after] = Neighbours(index, outline.size(), isClosed);
        AddCorner(points, outline[before].place, outline[index].place, outline[after].place, outline[index].rounding);
    }
    return points;
}

std::vector<Vec3> RoundCorners(const std::vector<Vec3>& path, float radius) {
    std::vector<Vec3> points;
    for (size_t index = 0; index < path.size(); ++index) {
        const auto [before, after] = Neighbours(index, path.size(), false);
        AddCorner(points, path[before], path[index], path[after], radius);
    }
    return points;
}

std::vector<Vec2> Offset(const std::vector<Vec2>& line, float distance, bool isClosed) {
    std::vector<Vec2> moved;
    for (size_t index = 0; index < line.size(); ++index) {
        const auto [before, after] = Neighbours(index, line.size(), isClosed);
        const Vec2 in = Normalized(line[index] - line[before]);
        const Vec2 out = Normalized(line[after] - line[index]);
        const Vec2 along = Normalized(in + out);
        // Lengthens the move at a corner so that the sides keep their distance: at a right angle
        // the factor is 1 / 0.707, about 1.41. The 0.3 stops spikes at sharp turns by limiting it
        // to 3.33.
        const float mitre = 1.0f / std::max({glm::dot(along, in), glm::dot(along, out), 0.3f});
        moved.push_back(line[index] + Vec2(along.y, -along.x) * distance * mitre);
    }
    return moved;
}

// One side runs forwards and the other backwards, so the ring does not cross itself.
std::vector<Vec2> Thicken(const std::vector<Vec2>& line, float thickness) {
    std::vector<Vec2> ring = Offset(line, thickness * 0.5f, false);
    const std::vector<Vec2> back = Offset(line, thickness * -0.5f, false);
    ring.insert(ring.end(), back.rbegin(), back.rend());
    return ring;
}

std::vector<Vec2> Anticlockwise(std::vector<Vec2> ring) {
    // Adds up twice the signed area, of which only the sign matters. An anticlockwise unit square
    // gives 2 and is left alone.
    float area = 0.0f;
    for (size_t index = 0; index < ring.size(); ++index) {
        const Vec2& next = ring[(index + 1) % ring.size()];
        area += ring[index].x * next.y - next.x * ring[index].y;
    }
    if (area < 0.0f) {
        std::ranges::reverse(ring);
    }
    return ring;
}

}  // namespace Bake

void Engine::Codec<Bake::OutlinePoint>::Read(const Json& json, Bake::OutlinePoint& point, Reader& reader) {
    std::vector<float> numbers;
    ReadValue(json, numbers, reader);
    Bake::Require(numbers.size() == 2 || numbers.size() == 3, "a point is [a, b] or [a, b, radius]");
    // Fills a missing radius with 0, which means a sharp corner.
    numbers.resize(3);
    point = {{numbers[0], numbers[1]}, numbers[2]};
}
