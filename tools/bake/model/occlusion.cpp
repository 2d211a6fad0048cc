// Parts run into each other, so a corner is often buried and would come out black. The shade is therefore measured all
// over each face, buried places are left out, and a corner takes the mean of the places around it.

#include "bake/model/occlusion.h"

#include <map>

#include "bake/model/ray_tree.h"
#include "engine/core/jobs.h"

namespace Bake {
namespace {

constexpr int raysPerPlace = 16;
// A triangle of half a square metre gets 30 places. The upper limit is reached at two thirds of a
// square metre, and even the smallest triangle gets two.
constexpr float placesPerSquareMetre = 60.0f;
constexpr int mostPlacesPerTriangle = 40;

/// Point number `index` of a sequence that covers the unit square evenly.
Vec2 EvenPoint(int index) {
    // The remainder keeps the product small enough for a float to have an exact enough fraction.
    // Point 1 is about (0.255, 0.070).
    return glm::fract(0.5f + Vec2(0.7548777f, 0.5698403f) * static_cast<float>(index % 4096));
}

// Pieces that are not shaded are left out, so they cast no shade on others either. The tree has
// its own copy of the positions.
RayTree TreeOf(const std::vector<Piece>& pieces) {
    std::vector<RayTree::Triangle> triangles;
    for (const Piece& piece : pieces) {
        for (const Face& face : piece.faces) {
            for (const Int3& corners : piece.isShaded ? face.Triangles() : std::vector<Int3>()) {
                const auto at = [&](int corner) { return face.corners[corners[corner]].position; };
                triangles.push_back({at(0), at(1), at(2)});
            }
        }
    }
    return RayTree(std::move(triangles));
}

// Nothing in it changes after construction, so threads can share one, each writing to the colours
// of its own piece. It keeps a reference to the settings, which must outlive it.
class Shader {
public:
    Shader(const std::vector<Piece>& pieces, const Occlusion& occlusion) : tree(TreeOf(pieces)), occlusion(occlusion) {}

    // Works in two passes, because corners of different faces can share a sum, which is complete
    // only after the last face. The sequence starts anew for each piece, so the result does not
    // depend on the order of the threads.
    void Shade(Piece& piece) const {
        Sums sums;
        int sequence = 0;
        for (const Face& face : piece.faces) {
            for (const Int3& corners : face.Triangles()) {
                Measure({&face.corners[corners.x], &face.corners[corners.y], &face.corners[corners.z]}, sums, sequence);
            }
        }
        for (Face& face : piece.faces) {
            for (Corner& corner : face.corners) {
                const Vec2 sum = sums[KeyOfCorner(corner)];
                // With a strength of 0.5 and a mean shade of 0.4 the colour is multiplied by 0.8,
                // and alpha stays. A corner without any weight counts as fully shaded.
                corner.color *= Vec4(Vec3(1.0f - occlusion.strength * (sum.y > 0.0f ? sum.x / sum.y : 1.0f)), 1.0f);
            }
        }
    }

private:
    using Key = std::pair<PlaceKey, PlaceKey>;
    using Sums = std::map<Key, Vec2>;  ///< Weighted shade, and weight.

    // Scaling the normal down lets nearly equal ones share a key: a difference of 0.1 counts like
    // a distance of 0.001 between places. The two sides of a hard edge keep separate sums.
    static Key KeyOfCorner(const Corner& corner) { return {KeyOf(corner.position), KeyOf(corner.normal * 0.01f)}; }

    void Measure(const std::array<const Corner*, 3>& corners, Sums& sums, int& sequence) const {
        const Mat3 points(corners[0]->position, corners[1]->position, corners[2]->position);
        const Vec3 across = glm::cross(points[1] - points[0], points[2] - points[0]);
        const float area = glm::length(across) * 0.5f;
        const int places = Clamp(static_cast<int>(area * placesPerSquareMetre), 2, mostPlacesPerTriangle);
        // A triangle without area is skipped, as its normal could not be normalised.
        for (int place = 0; place < places && area > 0.0f; ++place) {
            Vec2 pair = EvenPoint(++sequence);
            // Folds the far half of the square back into the triangle: (0.8, 0.6) becomes (0.2,
            // 0.4), so the shares are 0.4, 0.2 and 0.4.
            pair = pair.x + pair.y > 1.0f ? 1.0f - pair : pair;
            const Vec3 shares(1.0f - pair.x - pair.y, pair);
            const auto [shade, exposure] = ShadeAt(points * shares, glm::normalize(across), sequence);
            for (int corner = 0; corner < 3; ++corner) {
                // The square favours the nearest corner. Dividing the area among the places makes
                // a triangle count by its size, not by how many places it got.
                const float weight = Square(shares[corner]) * exposure * area / static_cast<float>(places);
                sums[KeyOfCorner(*corners[corner])] += Vec2(shade, 1.0f) * weight;
            }
        }
    }

    /// The shade in 0..1, and how much the place counts: next to nothing if it is inside something.
    std::pair<float, float> ShadeAt(const Vec3& point, const Vec3& normal, int sequence) const {
        const Quat frame = LookRotation(normal);
        const Plane ground{Axis::up, -occlusion.ground.value_or(-infinity)};
        float shade = 0.0f;
        int fromBehind = 0;
        for (int number = 0; number < raysPerPlace; ++number) {
            // Each place uses its own run of 16 points; place 2 takes 32 to 47.
            const Vec2 pair = EvenPoint(sequence * raysPerPlace + number);
            const Vec2 disc = Vec2(std::cos(2.0f * pi * pair.y), std::sin(2.0f * pi * pair.y)) * std::sqrt(pair.x);
            // Lifting an even disc onto the hemisphere sends more rays near the normal, as light
            // from there counts for more. The small step off the surface keeps rays from hitting
            // their own triangle.
            const Ray ray{point + normal * 0.002f, frame * Vec3(disc, std::sqrt(1.0f - pair.x))};
            // The ground is not in the tree. It shortens the reach instead, and a miss then comes
            // back as a hit at that distance.
            const RayTree::Hit hit = tree.Cast(ray, std::min(ground.Raycast(ray).value_or(infinity), occlusion.reach));
            // Something at half the reach gives 0.75, and a full miss gives 0.
            shade += 1.0f - Square(hit.distance / occlusion.reach);
            fromBehind += hit.isFromBehind;
        }
        // With 9 of 16 rays meeting the backs of triangles, the place is taken to be inside a
        // body. Its weight is not 0, so a corner with only buried places still has a mean.
        return {shade / raysPerPlace, fromBehind * 2 > raysPerPlace ? 0.01f : 1.0f};
    }

    RayTree tree;
    const Occlusion& occlusion;
};

}  // namespace

void Shade(std::vector<Piece>& pieces, const Occlusion& occlusion) {
    const Shader shader(pieces, occlusion);
    Jobs::For(pieces.size(), 4, [&](size_t index) {
        if (pieces[index].isShaded) {
            shader.Shade(pieces[index]);
        }
    });
}

}  // namespace Bake
