// A smooth line over the ground plane.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace Bake::Levels {

using namespace Engine;

class Path {
public:
    struct Nearest {
        float distance = 0.0f;
        float along = 0.0f;  ///< Metres from the start.
    };

    Path() = default;
    /// A curve through all of `knots`, of which there are two or more. A closed one returns to the first.
    explicit Path(std::span<const Vec2> knots, bool isClosed = false);

    /// Evenly spaced, about 2 m apart.
    const std::vector<Vec2>& Points() const { return points; }
    float Step() const { return step; }
    float Length() const { return step * static_cast<float>(points.size() - 1); }

    /// Reads `values`, one for each point, between the points.
    template <class T>
    T Read(const std::vector<T>& values, float along) const {
        const float position = Clamp(along / step, 0.0f, static_cast<float>(values.size() - 1));
        const size_t index = std::min(static_cast<size_t>(position), values.size() - 2);
        return Lerp(values[index], values[index + 1], position - static_cast<float>(index));
    }
    Vec2 PlaceAt(float along) const { return Read(points, along); }
    Vec2 DirectionAt(float along) const { return Normalized(PlaceAt(along + step) - PlaceAt(along - step)); }

    /// Nothing if the path stays farther away than `reach`.
    std::optional<Nearest> NearestTo(Vec2 place, float reach = infinity) const;
    /// For a closed path.
    bool Encloses(Vec2 place) const;

private:
    std::vector<Vec2> points;
    float step = 1.0f;
};

/// Evens out values along a path over about `radius` points. What never rose, or rose no faster than some rate, still
/// does not.
void Smooth(std::vector<float>& values, float radius);

/// The lowest line that lies nowhere under `values` and changes by at most `rate` from point to point.
std::vector<float> Roof(std::vector<float> values, float rate);
/// The highest such line that lies nowhere over them.
std::vector<float> Floor(std::vector<float> values, float rate);

}  // namespace Bake::Levels
