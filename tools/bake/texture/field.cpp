/*
 * Computes a field as size.x by size.y floats, row by row. Evaluate fills the grid from one
 * source, then adds, multiplies and bends it; the terms and factors are fields themselves and go
 * through Evaluate at the same size. Noise and slopes are worked out for each pixel on its own,
 * while shapes are drawn copy by copy from their distance to the pixel. Places are in 0..1 across
 * the texture, so a recipe does not depend on its resolution.
 */
#include "bake/texture/field.h"

#include "bake/core/checks.h"
#include "bake/core/noise.h"
#include "engine/core/jobs.h"
#include "engine/math/random.h"

namespace Bake {
namespace {

// Brings every kind to roughly 0..1, since Sample takes 0.5 as the middle. Ridged has its crests
// where the noise crosses 0, and Billow has its creases there.
float Octave(NoiseField::Kind kind, const Vec2& point, int seed, const Int2& period) {
    using enum NoiseField::Kind;
    switch (kind) {
        case Smooth:
            return 0.5f + 0.5f * Noise(point, seed, period);
        case Ridged:
            return Square(1.0f - std::abs(Noise(point, seed, period)));
        case Billow:
            return 1.6f * std::abs(Noise(point, seed, period));
        case Pebbles:
            return 1.0f - NearestCell(point, seed, period).distance;
        case Cracks:
            return NearestCell(point, seed, period).border;
        case Patches:
            return NearestCell(point, seed, period).value;
    }
    return 0.0f;
}

float Sample(const NoiseField& noise, const Vec2& uv) {
    // In units of cells, so the period passed along with it makes the noise repeat at the
    // texture's edge.
    Vec2 point = uv * Vec2(noise.cells);
    if (noise.warp != 0.0f) {
        // The complement of a seed from 0 up is negative, which keeps both warps apart from the
        // octaves' seeds. They share the noise's period, so the warped result still tiles.
        point += noise.warp * Vec2(Noise(point, ~noise.seed, noise.cells), Noise(point, ~noise.seed - 1, noise.cells));
    }
    float sum = 0.0f;
    float power = 0.0f;
    float strength = 1.0f;
    for (int octave = 0; octave < noise.octaves; ++octave, strength *= noise.gain) {
        // The shift keeps the octaves' lattices, where noise is 0, from lining up.
        const Vec2 shifted = point * static_cast<float>(1 << octave) + 0.37f * static_cast<float>(octave);
        // Sixteen seeds for each noise are enough for the 10 octaves that Check allows, so noises
        // with neighbouring seeds share none. The period doubles with the frequency: 4 cells
        // become 16 in the third octave.
        sum += strength * (Octave(noise.kind, shifted, noise.seed * 16 + octave, noise.cells << octave) - 0.5f);
        power += Square(strength);
    }
    // Independent octaves add up by their squares, so dividing by the root keeps the contrast
    // about the same however many there are. Rare extremes are clamped.
    return Clamp01(0.5f + sum / std::sqrt(power));
}

/// Negative inside.
float DistanceTo(const Stamp& stamp, const Vec2& point) {
    const size_t count = stamp.points.size();
    // A filled shape gets a closing segment from the last point to the first. A single point
    // counts as one segment from itself to itself, which makes a dot.
    const size_t segments = stamp.filled || count == 1 ? count : count - 1;
    float distance = infinity;
    bool isInside = false;
    for (size_t index = 0; index < segments; ++index) {
        const Vec2 from = stamp.points[index];
        const Vec2 to = stamp.points[(index + 1) % count];
        const float t = from == to ? 0.0f : Clamp01(glm::dot(point - from, to - from) / LengthSquared(to - from));
        // Progress counts segments and not their lengths, so the radius changes by the same amount
        // over a short segment as over a long one.
        const float along = (static_cast<float>(index) + t) / static_cast<float>(segments);
        const float taper = (stamp.endRadius.value_or(stamp.radius) - stamp.radius) * along;
        // With a radius of 0.1 and an endRadius of 0.02, the taper is -0.04 halfway, which leaves
        // a radius of 0.06 once the full one is subtracted below.
        distance = std::min(distance, glm::distance(point, Lerp(from, to, t)) - taper);
        // Each edge crossed to the right of the point flips the answer. Comparing with > on both
        // ends counts a shared corner once and rules out level edges, whose height would be a zero
        // divisor.
        if (stamp.filled && (from.y > point.y) != (to.y > point.y)) {
            isInside ^= point.x < LerpUnclamped(from.x, to.x, (point.y - from.y) / (to.y - from.y));
        }
    }
    distance = (isInside ? -distance : distance) - stamp.radius;
    // Keeps a band that reaches inwards from the edge. With an outline of 0.1, a distance of -0.05
    // stays -0.05, but -0.2 becomes 0.1, which is outside.
    return stamp.outline > 0.0f ? std::max(distance, -distance - stamp.outline) : distance;
}

// Where and how a stamp is put down. The defaults leave it at its own coordinates.
struct Copy {
    Vec2 place;
    float degrees = 0.0f;
    float scale = 1.0f;
    float value = 1.0f;
};

// Visits only the pixels in a box around the copy and blends its value over what is there, so
// later copies cover earlier ones.
void Draw(const Stamp& stamp, const Copy& copy, Int2 size, std::vector<float>& values) {
    const float radians = copy.degrees * degToRad;
    const glm::mat2 toTexture =
        glm::mat2(std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians)) * copy.scale;
    // Pixels are taken back into the stamp's own space, so DistanceTo knows nothing of copies. The
    // scale must not be 0, or there is no inverse.
    const glm::mat2 toStamp = glm::inverse(toTexture);
    const float reach = std::max(stamp.radius, stamp.endRadius.value_or(0.0f)) * copy.scale;
    Int2 low(std::numeric_limits<int>::max());
    Int2 high(std::numeric_limits<int>::min());
    for (const Vec2& point : stamp.points) {
        // The spare 2 pixels make up for the rounding to integers and for the half pixel of soft
        // edge outside the shape.
        low = glm::min(low, Int2((copy.place + toTexture * point - reach) * Vec2(size)) - 2);
        high = glm::max(high, Int2((copy.place + toTexture * point + reach) * Vec2(size)) + 2);
    }
    // Scattered copies may hang over an edge by up to a whole texture and come in on the opposite
    // side. A lone shape is cut off at the edge.
    const Int2 overhang = stamp.scatter ? size : Int2();
    low = glm::max(low, -overhang);
    high = glm::min(high, size + overhang - 1);

    // Distances are in the stamp's space, so a copy at half scale needs twice the value to cover
    // the same half pixel.
    const float halfPixel = 0.5f / (static_cast<float>(std::max(size.x, size.y)) * copy.scale);
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            const float distance = DistanceTo(stamp, toStamp * ((Vec2(x, y) + 0.5f) / Vec2(size) - copy.place));
            // Adding the size keeps the remainder from being negative: at a width of 256, x = -3
            // lands on 253.
            float& value = values[(y + size.y) % size.y * size.x + (x + size.x) % size.x];
            // The edges run from high to low, so cover is 0 from half a pixel outside and grows to
            // 1 inwards. Softness eats into the shape and does not widen it.
            value = Lerp(value, copy.value, SmoothStep(halfPixel, -halfPixel - stamp.softness, distance));
        }
    }
}

std::vector<Copy> CopiesOf(const Scatter& scatter) {
    RandomStream random(scatter.seed);
    const auto pick = [&](const Vec2& range) { return random.Range(range.x, range.y); };
    std::vector<Copy> copies;
    for (int index = 0; index < (scatter.grid ? scatter.grid->x * scatter.grid->y : scatter.count); ++index) {
        // Drawn even if a grid replaces it, so each copy keeps its turn, scale and value when a
        // grid is added.
        Vec2 place{random.Value(), random.Value()};
        if (scatter.grid) {
            // The middle of each cell, row by row: in a grid of 4 by 2, index 5 gives (0.375,
            // 0.75).
            place = (Vec2(index % scatter.grid->x, index / scatter.grid->x) + 0.5f) / Vec2(*scatter.grid);
        }
        copies.push_back({scatter.area.min + place * scatter.area.size, pick(scatter.turn), pick(scatter.scale),
                          pick(scatter.value)});
    }
    return copies;
}

std::vector<float> EvaluateSource(const Field& field, Int2 size) {
    // Shapes are painted onto 0. A field with no source is 1 everywhere, so its factors pass
    // through unchanged and its terms are added to 1.
    std::vector<float> values(static_cast<size_t>(size.x) * size.y, field.shape ? 0.0f : 1.0f);
    if (field.shape) {
        for (const Copy& copy : field.shape->scatter ? CopiesOf(*field.shape->scatter) : std::vector<Copy>(1)) {
            Draw(*field.shape, copy, size, values);
        }
    } else if (field.noise || field.slope) {
        // Can run in parallel because each index writes only its own value. Copies are drawn one
        // after another, since they overlap.
        Jobs::For(values.size(), 16384, [&](size_t index) {
            const Vec2 uv = (Vec2(index % size.x, index / size.x) + 0.5f) / Vec2(size);
            if (field.noise) {
                values[index] = Sample(*field.noise, uv);
            } else {
                const auto& [from, to] = *field.slope;
                // Projects the pixel onto the line: 0 at `from`, 1 at `to`, and level beyond them.
                values[index] = Clamp01(glm::dot(uv - from, to - from) / LengthSquared(to - from));
            }
        });
    }
    return values;
}

}  // namespace

void NoiseField::Describe(Type<NoiseField>& type) {
    using T = NoiseField;
    type.Field("kind", &T::kind).Field("cells", &T::cells).Field("octaves", &T::octaves).Field("gain", &T::gain);
    type.Field("warp", &T::warp).Field("seed", &T::seed).AfterRead(&T::Check);
}

void NoiseField::Check() {
    RequireRange("cells", std::min(cells.x, cells.y), 1, 4096);
    // The upper limit also keeps Sample's shifts in range: 4096 cells in the tenth octave are
    // 2097152, well within an int.
    RequireRange("octaves", octaves, 1, 10);
}

void Scatter::Describe(Type<Scatter>& type) {
    using T = Scatter;
    type.Field("count", &T::count).Field("area", &T::area).Field("grid", &T::grid).Field("turn", &T::turn);
    type.Field("scale", &T::scale).Field("value", &T::value).Field("seed", &T::seed);
}

void Stamp::Describe(Type<Stamp>& type) {
    using T = Stamp;
    type.Field("points", &T::points).Field("filled", &T::filled).Field("radius", &T::radius);
    type.Field("endRadius", &T::endRadius).Field("softness", &T::softness).Field("outline", &T::outline);
    type.Field("scatter", &T::scatter).AfterRead(&T::Check);
}

void Stamp::Check() {
    Require(!points.empty(), "a shape needs a point");
    // Draw inverts a matrix with this scale and divides by it.
    Require(!scatter || (scatter->scale.x > 0.0f && scatter->scale.y > 0.0f), "a scatter's scale must be above 0");
}

void Field::Describe(Type<Field>& type) {
    type.Field("noise", &Field::noise).Field("slope", &Field::slope).Field("shape", &Field::shape);
    type.Field("plus", &Field::plus).Field("times", &Field::times).Field("curve", &Field::curve);
    type.AfterRead(&Field::Check);
}

void Field::Check() {
    Require(CountGiven(noise, slope, shape) <= 1, "give only one of \"noise\", \"slope\" and \"shape\"");
    // Equal places would make the slope's squared length 0, and it is a divisor.
    Require(!slope || slope->front() != slope->back(), "a slope needs two different places");
}

// The order counts: a source of 0.3 with a term of 0.4 and a factor of 0.5 gives 0.35. Sums are
// not clamped, so the curve may be asked for values above 1, and so may the caller.
std::vector<float> Evaluate(const Field& field, Int2 size) {
    std::vector<float> values = EvaluateSource(field, size);
    for (const Field& term : field.plus) {
        std::ranges::transform(values, Evaluate(term, size), values.begin(), std::plus());
    }
    for (const Field& factor : field.times) {
        std::ranges::transform(values, Evaluate(factor, size), values.begin(), std::multiplies());
    }
    if (field.curve) {
        std::ranges::transform(values, values.begin(), [&](float value) { return field.curve->Evaluate(value); });
    }
    return values;
}

}  // namespace Bake
