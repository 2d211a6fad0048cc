// A field is one number for each pixel, mostly 0..1: a noise, a slope or stamped shapes, and sums and products of
// those. Places are (u, v) in 0..1 from the bottom left. Noise and scattered shapes tile.
#pragma once

#include "engine/serial/codecs.h"

namespace Bake {

using namespace Engine;

struct NoiseField {
    enum class Kind {
        Smooth,
        Ridged,   ///< Sharp crests.
        Billow,   ///< Sharp creases.
        Pebbles,  ///< 1 in the middle of each cell.
        Cracks,   ///< 0 on the borders between cells.
        Patches,  ///< One value for each cell.
    };

    static void Describe(Type<NoiseField>& type);
    void Check();

    Kind kind = Kind::Smooth;
    Int2 cells{4};  ///< Features across and up; unequal ones give streaks.
    int octaves = 1;
    float gain = 0.5f;  ///< The strength of each octave beside the one before.
    float warp = 0.0f;  ///< How far it is smeared by another noise, in cells.
    int seed = 0;
};

/// Copies of a shape, which is then drawn about (0, 0). They wrap round the edges.
struct Scatter {
    static void Describe(Type<Scatter>& type);

    int count = 1;
    Rect area{Vec2(0.0f), Vec2(1.0f)};
    std::optional<Int2> grid;  ///< Columns and rows in `area`, in place of `count` random places.
    Vec2 turn;                 ///< This and the next two are ranges to pick from. Degrees, anticlockwise.
    Vec2 scale{1.0f};
    Vec2 value{1.0f};
    int seed = 0;
};

/// 1 within `radius` of a point, a line through several or, if `filled`, a polygon.
struct Stamp {
    static void Describe(Type<Stamp>& type);
    void Check();

    std::vector<Vec2> points{Vec2(0.5f)};
    bool filled = false;
    float radius = 0.0f;
    std::optional<float> endRadius;  ///< A line tapers to this.
    float softness = 0.0f;           ///< It fades over this width inside its edge.
    float outline = 0.0f;            ///< Above 0, only a rim this wide is drawn.
    std::optional<Scatter> scatter;
};

struct Field {
    static void Describe(Type<Field>& type);
    void Check();

    // At most one source; without any the field is 1.
    std::optional<NoiseField> noise;
    std::optional<std::array<Vec2, 2>> slope;  ///< From 0 at one place to 1 at the other.
    std::optional<Stamp> shape;

    // Then, in this order:
    std::vector<Field> plus;
    std::vector<Field> times;
    std::optional<Curve> curve;  ///< Maps the result.
};

/// Row by row from the bottom.
std::vector<float> Evaluate(const Field& field, Int2 size);

}  // namespace Bake
