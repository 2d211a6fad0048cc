/*
 * Makes repeatable noise by hashing lattice cells together with a seed. Both Noise functions blend
 * gradients from the corners around a point, and NearestCell scatters one point per cell. Wrapping
 * a cell before it is hashed is what makes the plane versions repeat.
 */
#include "bake/core/noise.h"

namespace Bake {
namespace {

using namespace Engine;

std::uint32_t Hash(const Int3& cell, int seed) {
    std::uint32_t hash = 0x9e3779b9u;
    // Unsigned overflow wraps by definition, so the mixing gives the same bits everywhere.
    for (const int word : {seed, cell.x, cell.y, cell.z}) {
        hash = (hash ^ static_cast<std::uint32_t>(word)) * 0x7feb352du;
        hash = (hash ^ hash >> 15) * 0x846ca68bu;
        hash ^= hash >> 16;
    }
    return hash;
}

/// Each component in -1..1.
Vec3 HashVector(const Int3& cell, int seed) {
    const std::uint32_t hash = Hash(cell, seed);
    // Takes three separate fields of 10 bits; 0 becomes -1 and 1023 becomes 1.
    return Vec3(hash & 1023, hash >> 10 & 1023, hash >> 20 & 1023) / 511.5f - 1.0f;
}

Int3 Wrap(const Int2& cell, const Int2& period) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 with length
    // 4 gives -1, then 3.
    const auto wrap = [](int value, int length) { return length > 0 ? (value % length + length) % length : value; };
    return {wrap(cell.x, period.x), wrap(cell.y, period.y), 0};
}

/// The share of a lattice point in a place at `offset` from it.
template <glm::length_t N>
float Weight(const glm::vec<N, float>& offset) {
    float weight = 1.0f;
    for (int axis = 0; axis < N; ++axis) {
        const float t = 1.0f - std::abs(offset[axis]);
        // A smooth fade from 1 at the lattice point to 0 one unit away, with 0.5 halfway, so no
        // seam shows between cells.
        weight *= t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    }
    return weight;
}

}  // namespace

float Hash01(const Int3& cell, int seed) {
    // A float holds 24 bits exactly, so the result cannot round up to 1.
    return static_cast<float>(Hash(cell, seed) >> 8) * 0x1p-24f;
}

float Noise(const Vec3& point, int seed) {
    float sum = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` choose the axes: 5 steps along x and z. The floor comes before the
        // cast, which would round -0.3 to 0 instead of -1.
        const Int3 cell = Int3(glm::floor(point)) + Int3(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vec3 offset = point - Vec3(cell);
        sum += Weight(offset) * glm::dot(HashVector(cell, seed), offset);
    }
    return sum * 1.7f;
}

float Noise(const Vec2& point, int seed, const Int2& period) {
    float sum = 0.0f;
    for (int corner = 0; corner < 4; ++corner) {
        const Int2 cell = Int2(glm::floor(point)) + Int2(corner & 1, corner >> 1);
        const Vec2 offset = point - Vec2(cell);
        // Only the hash sees the wrapped cell; the offset needs the real one.
        sum += Weight(offset) * glm::dot(Vec2(HashVector(Wrap(cell, period), seed)), offset);
    }
    return sum * 1.7f;
}

Cell NearestCell(const Vec2& point, int seed, const Int2& period) {
    Cell nearest{infinity};
    float second = infinity;
    for (int neighbour = 0; neighbour < 9; ++neighbour) {
        const Int2 cell = Int2(glm::floor(point)) + Int2(neighbour % 3 - 1, neighbour / 3 - 1);
        const Vec3 random = HashVector(Wrap(cell, period), seed);
        // Each point stays from 0.08 to 0.92 within its cell. One next door can still be nearer,
        // so all nine cells are tried.
        const float distance = glm::distance(point, Vec2(cell) + 0.5f + Vec2(random) * 0.42f);
        // Must come before `nearest` changes, as a beaten nearest becomes the second. Distances
        // 0.5, 0.3 and 0.4 end with 0.3 nearest, 0.4 second and a border of 0.1.
        second = std::min(second, std::max(distance, nearest.distance));
        if (distance < nearest.distance) {
            nearest = {distance, 0.0f, random.z * 0.5f + 0.5f};
        }
    }
    nearest.border = second - nearest.distance;
    return nearest;
}

}  // namespace Bake
