/*
 * Cleans, moves, triangulates and smooths polygons. Nearly all of it rests on AreaNormal: its
 * length shows whether a face has any area and how much it counts in smoothing, and its direction
 * tells which corners of a concave face stick out. Transform moves positions only, so SetNormals
 * has to come after the last Transform.
 */
#include "bake/model/surface.h"

#include <map>
#include <numeric>

namespace Bake {
namespace {

/// Positive when the way from `a` over `b` to `c` turns as the corners of a face with that normal do.
float Turn(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& normal) {
    return glm::dot(glm::cross(b - a, c - a), normal);
}

}  // namespace

Vec3 Face::AreaNormal() const {
    // The triangles fan out from the first corner. In a concave face those that fall outside point
    // the other way and cancel the surplus, so the sum is still right. Fewer than three corners
    // give zero.
    Vec3 sum;
    for (size_t index = 2; index < corners.size(); ++index) {
        const Vec3& first = corners[0].position;
        sum += glm::cross(corners[index - 1].position - first, corners[index].position - first);
    }
    return sum * 0.5f;
}

Vec3 Face::Middle() const {
    // This is the mean of the corners, not the centre of the area, and it needs at least one
    // corner.
    Vec3 sum;
    for (const Corner& corner : corners) {
        sum += corner.position;
    }
    return sum / static_cast<float>(corners.size());
}

std::vector<Int3> Face::Triangles() const {
    const Vec3 normal = AreaNormal();
    const auto at = [&](int corner) { return corners[corner].position; };
    std::vector<int> ring(corners.size());
    std::iota(ring.begin(), ring.end(), 0);
    const auto earAt = [&](size_t tip) {
        return Int3(ring[(tip + ring.size() - 1) % ring.size()], ring[tip], ring[(tip + 1) % ring.size()]);
    };
    const auto canCut = [&](const Int3& ear) {
        const Vec3 a = at(ear.x);
        const Vec3 b = at(ear.y);
        const Vec3 c = at(ear.z);
        // An ear must bend outwards, so straight corners do not qualify, and no other corner may
        // lie in it or on its border. Corners are compared by place and not by index, because an
        // outline that touches itself has several at one place, and these must not block each
        // other.
        return Turn(a, b, c, normal) > 0.0f && std::ranges::none_of(ring, [&](int other) {
                   const Vec3 point = at(other);
                   return point != a && point != b && point != c && Turn(a, b, point, normal) >= 0.0f &&
                          Turn(b, c, point, normal) >= 0.0f && Turn(c, a, point, normal) >= 0.0f;
               });
    };

    // Cutting across the shortest gap first avoids slivers. A face that crosses itself may have no ear; any will do.
    std::vector<Int3> triangles;
    // Each round cuts one corner, so the loop ends even when no ear qualifies and `best` stays 0.
    // Five corners give three triangles.
    while (ring.size() >= 3) {
        size_t best = 0;
        float shortest = infinity;
        for (size_t tip = 0; tip < ring.size(); ++tip) {
            const Int3 ear = earAt(tip);
            if (const float gap = glm::distance(at(ear.x), at(ear.z)); gap < shortest && canCut(ear)) {
                shortest = gap;
                best = tip;
            }
        }
        triangles.push_back(earAt(best));
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(best));
    }
    return triangles;
}

void AddFace(std::vector<Face>& faces, Face face) {
    std::vector<Corner>& corners = face.corners;
    const auto coincide = [](const Corner& a, const Corner& b) {
        return glm::distance(a.position, b.position) < 1e-5f;
    };
    corners.erase(std::unique(corners.begin(), corners.end(), coincide), corners.end());
    // The corners form a ring, so the last and the first are neighbours too, which std::unique
    // does not see.
    if (corners.size() > 1 && coincide(corners.front(), corners.back())) {
        corners.pop_back();
    }
    if (glm::length(face.AreaNormal()) > 1e-9f) {
        faces.push_back(std::move(face));
    }
}

Face FaceThrough(std::span<const Vec3> points) {
    Face face;
    for (const Vec3& point : points) {
        face.corners.push_back({point});
    }
    return face;
}

void Transform(std::vector<Face>& faces, const Mat4& matrix) {
    const bool mirrors = glm::determinant(matrix) < 0.0f;
    for (Face& face : faces) {
        for (Corner& corner : face.corners) {
            corner.position = TransformPoint(matrix, corner.position);
        }
        // Mirroring turns clockwise into anticlockwise. Whole corners change places, so each keeps
        // its texture coordinates.
        if (mirrors) {
            std::ranges::reverse(face.corners);
        }
    }
}

PlaceKey KeyOf(const Vec3& point) {
    // One step is about 0.2 mm: 0.1 and 0.10001 both become 500.
    const Int3 steps(glm::round(point * 4999.0f));
    return {steps.x, steps.y, steps.z};
}

void SetNormals(Piece& piece) {
    // Faces without area would turn into NaN when normalized below. The negated test also catches
    // those that are NaN already.
    std::erase_if(piece.faces, [](const Face& face) { return !(LengthSquared(face.AreaNormal()) > 0.0f); });
    std::map<PlaceKey, std::vector<Vec3>> meeting;
    for (const Face& face : piece.faces) {
        for (const Corner& corner : face.corners) {
            meeting[KeyOf(corner.position)].push_back(face.AreaNormal());
        }
    }
    // The small allowance lets level neighbours join at an angle of 0 in spite of rounding. At 50
    // degrees the limit is about 0.64, so the sides of a cube, whose cosine is 0, stay apart.
    const float leastCosine = std::cos(std::min(piece.smoothAngle, 179.0f) * degToRad) - 1e-5f;
    for (Face& face : piece.faces) {
        const Vec3 own = glm::normalize(face.AreaNormal());
        for (Corner& corner : face.corners) {
            Vec3 sum;
            for (const Vec3& other : meeting[KeyOf(corner.position)]) {
                // `other` is added at its full length, so a side of 1 square metre outweighs a
                // bevel of 0.01 a hundred times.
                sum += glm::dot(own, glm::normalize(other)) >= leastCosine ? other : Vec3();
            }
            // At wide angles a large face may pull the sum to the back of this one, or cancel it;
            // the face's own normal then serves.
            corner.normal = glm::dot(sum, own) > 0.0f ? glm::normalize(sum) : own;
        }
    }
}

}  // namespace Bake
