/*
 * Reads, slopes and blurs a grid of samples, and makes layered noise. At blends the four samples
 * around a place, and SlopeAt compares two such readings along each axis. Blurred chains four
 * passes of BoxBlurred, each of which reads one field and writes another, so its lines can run in
 * parallel.
 */
#include "bake/level/plane/field.h"

#include "bake/core/noise.h"

namespace Bake::Levels {
namespace {

Field BoxBlurred(const Field& source, Int2 step, int reach) {
    const Int2 across(step.y, step.x);
    const auto lengthAlong = [&](Int2 axis) { return source.Count().x * axis.x + source.Count().y * axis.y; };
    Field result = source;
    Jobs::For(lengthAlong(across), 32, [&](size_t line) {
        const Int2 start = across * static_cast<int>(line);
        double sum = 0.0;
        // The window starts one sample short; the loop below adds the next before each division
        // and drops the oldest after it. Indices past the edge read the edge sample, so the
        // divisor stays the same.
        for (int offset = -reach; offset < reach; ++offset) {
            sum += source[start + step * offset];
        }
        for (int offset = 0; offset < lengthAlong(step); ++offset) {
            sum += source[start + step * (offset + reach)];
            result[start + step * offset] = static_cast<float>(sum / (2 * reach + 1));
            sum -= source[start + step * (offset - reach)];
        }
    });
    return result;
}

}  // namespace

// The last sample lies on the far edge, hence the extra one: 512 m at a spacing of 2 m gives 257.
Field::Field(Vec2 size, float spacing, float fill)
    : origin(size * -0.5f),
      spacing(spacing),
      count(Int2(glm::round(size / spacing)) + 1),
      values(static_cast<size_t>(count.x) * count.y, fill) {}

float Field::At(Vec2 place) const {
    const Vec2 position = glm::clamp((place - origin) / spacing, Vec2(0.0f), Vec2(count - 1));
    const Int2 cell(position);
    const Vec4 weights = CornerWeights(position - Vec2(cell));
    float sum = 0.0f;
    for (int corner = 0; corner < 4; ++corner) {
        sum += weights[corner] * (*this)[cell + CornerOffset(corner)];
    }
    return sum;
}

Vec2 Field::SlopeAt(Vec2 place, float reach) const {
    const Vec2 east(reach, 0.0f);
    const Vec2 north(0.0f, reach);
    return Vec2(At(place + east) - At(place - east), At(place + north) - At(place - north)) / (2.0f * reach);
}

Field Field::Blurred(float radius) const {
    // Two rounds share the radius: 18 m at a spacing of 1 m gives a reach of 9, a window of 19
    // samples, run twice each way.
    const int reach = std::max(1, static_cast<int>(std::lround(radius / spacing / 2.0f)));
    const auto once = [&](const Field& field) { return BoxBlurred(BoxBlurred(field, {1, 0}, reach), {0, 1}, reach); };
    return once(once(*this));
}

float Clouds(Vec2 place, float size, int seed, int octaves) {
    Vec2 point = place / size;
    float strength = 0.85f;
    float sum = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave is turned and shifted, or all would be 0 on the same lattice.
        point = Vec2(0.8f * point.x - 0.6f * point.y, 0.6f * point.x + 0.8f * point.y) + Vec2(0.37f, 0.61f);
        // Seeds are spread 16 apart, so up to 16 octaves share none with the next seed.
        sum += strength * Noise(point, seed * 16 + octave);
        point *= 2.1f;
        strength *= 0.42f;
    }
    return sum;
}

}  // namespace Bake::Levels
