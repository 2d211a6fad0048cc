/*
 * Turns a few knots into points spaced evenly along a smooth curve, and answers questions about
 * that line. The constructor traces the curve finely and then resamples it at one `step`, so that
 * a distance along the path is a point index times `step`; NearestTo and Read both count on this.
 * The free functions below work on one value per point, so their radius and rate are per point,
 * not per metre.
 */
#include "bake/level/plane/path.h"

#include <algorithm>

#include "bake/core/checks.h"

namespace Bake::Levels {
namespace {

constexpr float wantedStep = 2.0f;
constexpr size_t stepsPerStretch = 12;

/// Many points of a curve whose tangents are scaled to each span, so that uneven knots make no loops.
std::vector<Vec2> Trace(std::span<const Vec2> knots, bool isClosed) {
    constexpr int pointsPerSpan = 48;
    const int count = static_cast<int>(knots.size());
    // A closed line wraps round, and adding `count` first keeps index -1 from giving a negative
    // remainder. An open one stays at its end knots.
    const auto knot = [&](int index) { return knots[isClosed ? (index + count) % count : Clamp(index, 0, count - 1)]; };
    const auto heading = [&](int index) {
        return Normalized(Normalized(knot(index + 1) - knot(index)) + Normalized(knot(index) - knot(index - 1)));
    };
    std::vector<Vec2> trace{knots.front()};
    for (int span = 0; span < (isClosed ? count : count - 1); ++span) {
        const Vec2 from = knot(span);
        const Vec2 to = knot(span + 1);
        const float pull = glm::distance(from, to) * 0.36f;
        Require(pull > 0.0f, "a line has the same point twice in a row");
        // Both spans at a knot use the same heading there, so the curve passes through it without
        // a corner.
        const Vec2 leaving = from + heading(span) * pull;
        const Vec2 arriving = to - heading(span + 1) * pull;
        // Starts at 1 because the span's first point is already there as the end of the span
        // before.
        for (int point = 1; point <= pointsPerSpan; ++point) {
            const float t = static_cast<float>(point) / pointsPerSpan;
            const float s = 1.0f - t;
            trace.push_back(s * s * s * from + 3.0f * s * t * (s * leaving + t * arriving) + t * t * t * to);
        }
    }
    return trace;
}

std::vector<float> Negated(std::vector<float> values) {
    std::ranges::transform(values, values.begin(), std::negate());
    return values;
}

}  // namespace

Path::Path(std::span<const Vec2> knots, bool isClosed) {
    Require(knots.size() >= (isClosed ? 3 : 2), "a line needs two points, and an outline three");
    const std::vector<Vec2> trace = Trace(knots, isClosed);
    std::vector<float> lengths{0.0f};
    for (size_t index = 1; index < trace.size(); ++index) {
        lengths.push_back(lengths.back() + glm::distance(trace[index - 1], trace[index]));
    }
    // Rounding up keeps the step at 2 m or less: 101 m gives 51 steps of about 1.98 m, and so 52
    // points.
    const int steps = static_cast<int>(std::ceil(lengths.back() / wantedStep));
    step = lengths.back() / static_cast<float>(steps);
    size_t next = 1;
    for (int index = 0; index < steps; ++index) {
        const float along = step * static_cast<float>(index);
        while (lengths[next] < along) {
            ++next;
        }
        points.push_back(Lerp(trace[next - 1], trace[next], InverseLerp(lengths[next - 1], lengths[next], along)));
    }
    // The end is copied rather than searched for, so that rounding in `along` cannot push `next`
    // past the trace.
    points.push_back(trace.back());
}

std::optional<Path::Nearest> Path::NearestTo(Vec2 place, float reach) const {
    const size_t last = points.size() - 1;
    const float stretchRadius = step * stepsPerStretch / 2.0f;
    const auto squaredToMiddle = [&](size_t first) {
        return LengthSquared(place - points[std::min(first + stepsPerStretch / 2, last)]);
    };
    float nearestMiddle = infinity;
    for (size_t first = 0; first < last; first += stepsPerStretch) {
        nearestMiddle = std::min(nearestMiddle, squaredToMiddle(first));
    }
    // The middles lie on the path, and no point of a stretch is farther from its middle than half
    // the stretch's length. If the nearest middle is 20 m away and the step is 2 m, a stretch
    // whose middle is over 20 + 12 = 32 m away cannot hold the nearest point.
    const float worthSearching = Square(std::min(reach, std::sqrt(nearestMiddle)) + stretchRadius);

    float least = infinity;
    float along = 0.0f;
    for (size_t first = 0; first < last; first += stepsPerStretch) {
        if (squaredToMiddle(first) > worthSearching) {
            continue;
        }
        for (size_t index = first; index < std::min(first + stepsPerStretch, last); ++index) {
            const Vec2 segment = points[index + 1] - points[index];
            const float t = Clamp01(glm::dot(place - points[index], segment) / LengthSquared(segment));
            if (const float squared = LengthSquared(place - points[index] - segment * t); squared < least) {
                least = squared;
                along = (static_cast<float>(index) + t) * step;
            }
        }
    }
    return least <= Square(reach) ? std::optional(Nearest{std::sqrt(least), along}) : std::nullopt;
}

bool Path::Encloses(Vec2 place) const {
    bool isInside = false;
    for (size_t index = 1; index < points.size(); ++index) {
        const Vec2 from = points[index - 1];
        const Vec2 to = points[index];
        // Counts crossings of a ray towards +x. The half-open test counts a corner shared by two
        // segments once, and skips level segments, for which InverseLerp would have no span.
        if ((from.y > place.y) != (to.y > place.y)) {
            isInside ^= place.x < Lerp(from.x, to.x, InverseLerp(from.y, to.y, place.y));
        }
    }
    return isInside;
}

void Smooth(std::vector<float>& values, float radius) {
    const size_t last = values.size() - 1;
    // The passes grow with the square of the radius because repeated averaging spreads only with
    // the square root of their number. One pass turns 0, 4, 0 into 1, 2, 1.
    for (int pass = 0; pass < static_cast<int>(std::ceil(radius * radius)); ++pass) {
        float previous = values.front();
        for (size_t index = 0; index <= last; ++index) {
            const float mean = (previous + 2.0f * values[index] + values[std::min(index + 1, last)]) / 4.0f;
            // The left neighbour is already overwritten, so its old value is carried along in
            // `previous`.
            previous = std::exchange(values[index], mean);
        }
    }
}

std::vector<float> Roof(std::vector<float> values, float rate) {
    // One sweep carries each peak forwards, the next backwards. With a rate of 3, the values 0,
    // 10, 0, 0 become 0, 10, 7, 4 and then 7, 10, 7, 4.
    for (size_t index = 1; index < values.size(); ++index) {
        values[index] = std::max(values[index], values[index - 1] - rate);
    }
    for (size_t index = values.size() - 1; index-- > 0;) {
        values[index] = std::max(values[index], values[index + 1] - rate);
    }
    return values;
}

std::vector<float> Floor(std::vector<float> values, float rate) {
    // Upside down, the highest line below is the lowest line above: 0, 10, 0 with a rate of 3
    // gives 0, 3, 0.
    return Negated(Roof(Negated(std::move(values)), rate));
}

}  // namespace Bake::Levels
