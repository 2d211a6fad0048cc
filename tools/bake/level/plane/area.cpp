/*
 * Reads a shape from a recipe and tells how far a place lies from its edge. Once the fields are
 * read, Prepare checks them and works out the box, line and axis that the distance methods need.
 * DistanceTo rules out far places by the box, then roughens the distance from DistanceToShape with
 * noise.
 */
#include "bake/level/plane/area.h"

#include "bake/core/checks.h"
#include "bake/level/plane/field.h"

namespace Bake::Levels {
namespace {

// Outside, this is the length of what lies beyond the sides; inside, minus the way to the nearest
// side. For half sides 3 and 2, offset (6, 6) gives 5 and (0, 0) gives -2.
float DistanceToBox(Vec2 offset, Vec2 half) {
    const Vec2 beyond = glm::abs(offset) - half;
    return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f);
}

/// Exact for a disc, and near enough otherwise.
float DistanceToEllipse(Vec2 offset, Vec2 radius) {
    const float scaled = glm::length(offset / radius);
    const float gradient = glm::length(offset / (radius * radius));
    // At the centre the gradient is 0 and cannot divide, so the shorter radius is used.
    return gradient > 0.0f ? scaled * (scaled - 1.0f) / gradient : -std::min(radius.x, radius.y);
}

}  // namespace

void Area::Describe(Type<Area>& type) {
    type.Field("at", &Area::at).Field("radius", &Area::radius).Field("size", &Area::size).Field("turn", &Area::turn);
    type.Field("outline", &Area::outline).Field("path", &Area::path).Field("width", &Area::width);
    type.Field("ragged", &Area::ragged).AfterRead(&Area::Prepare);
}

void Area::Prepare() {
    Require(CountGiven(radius, size, outline, path) == 1,
            R"(an area has one of "radius", "size", "outline" or "path")");
    RequireRange("ragged", ragged, 0.0f, 100.0f);
    RequireRange("width", width, 0.0f, 1000.0f);
    if (radius || size) {
        const Vec2 half = radius ? *radius : *size * 0.5f;
        Require(std::min(half.x, half.y) > 0.0f, "an area cannot be empty");
        ownX = {std::cos(turn * degToRad), -std::sin(turn * degToRad)};
        // The half diagonal reaches the corners at any turn.
        low = at - glm::length(half);
        high = at + glm::length(half);
        return;
    }
    line = Path(outline ? *outline : *path, outline.has_value());
    low = Vec2(infinity);
    high = Vec2(-infinity);
    for (const Vec2& point : line.Points()) {
        low = glm::min(low, point - width / 2.0f);
        high = glm::max(high, point + width / 2.0f);
    }
}

float Area::DistanceTo(Vec2 place, float reach) const {
    constexpr float wavelengthPerMetre = 7.0f;
    // Three octaves of Clouds sum to about 0.85 + 0.36 + 0.15 = 1.36 at most, so 1.5 times
    // `ragged` keeps this shortcut from dropping places that the wandering edge could bring within
    // reach.
    if (DistanceToBox(place - Center(), (high - low) * 0.5f) > reach + 1.5f * ragged) {
        return largestFloat;
    }
    const int seed = static_cast<int>(Center().x + 7.0f * Center().y);
    return DistanceToShape(place) + (ragged > 0.0f ? ragged * Clouds(place, ragged * wavelengthPerMetre, seed) : 0.0f);
}

float Area::DistanceToShape(Vec2 place) const {
    if (outline || path) {
        const float distance = line.NearestTo(place)->distance;
        // Half the width is taken off at the end, so a place 3 m from the line of a 10 m strip
        // gives -2.
        return (outline && line.Encloses(place) ? -distance : distance) - width / 2.0f;
    }
    const Vec2 offset(glm::dot(place - at, ownX), glm::dot(place - at, Vec2(-ownX.y, ownX.x)));
    return radius ? DistanceToEllipse(offset, *radius) : DistanceToBox(offset, *size * 0.5f);
}

}  // namespace Bake::Levels
