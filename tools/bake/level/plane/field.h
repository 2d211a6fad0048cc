// A number for every point of a level, kept at the corners of square cells. A `Vec2` place is world (x, z).
#pragma once

#include <vector>

#include "engine/core/jobs.h"
#include "engine/math/math.h"

namespace Bake::Levels {

using namespace Engine;

class Field {
public:
    Field() = default;
    /// Covers `size` metres about the origin, from edge to edge.
    Field(Vec2 size, float spacing, float fill = 0.0f);

    Int2 Count() const { return count; }
    float Spacing() const { return spacing; }
    Vec2 PlaceOf(Int2 index) const { return origin + Vec2(index) * spacing; }
    Int2 IndexNear(Vec2 place) const { return Clamped(Int2(glm::round((place - origin) / spacing))); }

    /// An index or a place beyond the edge stands for the nearest one on it.
    float& operator[](Int2 index) { return values[OffsetOf(Clamped(index))]; }
    float operator[](Int2 index) const { return values[OffsetOf(Clamped(index))]; }
    float At(Vec2 place) const;
    /// The rise for each metre along x and z, between points `reach` to either side.
    Vec2 SlopeAt(Vec2 place, float reach = 1.0f) const;

    /// Each value spread over about `radius` metres.
    Field Blurred(float radius) const;

    /// Calls `visit(index, place)` for every sample, on many threads.
    template <class Visit>
    void Each(Visit&& visit) const {
        constexpr size_t rowsPerJob = 8;
        Jobs::For(count.y, rowsPerJob, [&](size_t row) {
            for (Int2 index(0, row); index.x < count.x; ++index.x) {
                visit(index, PlaceOf(index));
            }
        });
    }

private:
    Int2 Clamped(Int2 index) const { return glm::clamp(index, Int2(0), count - 1); }
    size_t OffsetOf(Int2 index) const { return static_cast<size_t>(index.y) * count.x + index.x; }

    Vec2 origin;
    float spacing = 1.0f;
    Int2 count;
    std::vector<float> values;
};

/// The weights of the corners (0, 0), (1, 0), (0, 1) and (1, 1) at a point of a unit square.
inline Vec4 CornerWeights(Vec2 t) {
    return {(1.0f - t.x) * (1.0f - t.y), t.x * (1.0f - t.y), (1.0f - t.x) * t.y, t.x * t.y};
}

/// The corner that a weight of `CornerWeights` belongs to.
inline Int2 CornerOffset(int corner) {
    return {corner % 2, corner / 2};
}

/// Noise of about -1..1 whose largest features are `size` metres across.
float Clouds(Vec2 place, float size, int seed, int octaves = 3);

}  // namespace Bake::Levels
