// Each disc of a wheel cuts the ground along a line of segments. It touches where that line comes nearest to its
// centre and, in a hollow, at the next nearest dip of the distance.

#include "engine/physics/internal/contact/ground_contact.h"

namespace Engine::Dynamics {
namespace {

/// The sine of the lean beyond which a wheel counts as lying flat.
constexpr double flatLean = 0.7;
/// Where the discs are, as shares of the width from the middle. They move out to the rims as the wheel keels over.
constexpr double uprightOffset = 0.4;
constexpr double flatOffset = 0.5;
/// Two points count as one if the cosine of the angle between them, seen from the hub, is above this.
constexpr double samePlace = 0.9999;

using Triangle = std::array<btVector3, 3>;

class Disc {
public:
    Disc(const btVector3& center, const btVector3& axis, double radius) : center(center), axis(axis), radius(radius) {}

    void Cut(const Triangle& triangle);
    void AddContacts(GroundContacts& contacts) const;

private:
    /// The point of one segment that is nearest to the centre.
    struct Candidate {
        btVector3 point;
        btVector3 toCenter;  ///< Of unit length.
        btVector3 normal;
        double distance;
        bool isAtEnd;
    };

    btVector3 EdgeNormal(const btVector3& edge, const btVector3& toCenter, const btVector3& faceNormal) const;
    bool IsDip(const Candidate& candidate) const;
    std::span<const Candidate> Candidates() const { return {candidates.data(), count}; }

    btVector3 center;
    btVector3 axis;
    double radius;
    std::array<Candidate, 32> candidates;
    size_t count = 0;
};

void Disc::Cut(const Triangle& triangle) {
    const std::array sides{axis.dot(triangle[0] - center), axis.dot(triangle[1] - center),
                           axis.dot(triangle[2] - center)};
    std::array<btVector3, 2> ends;
    std::array<btVector3, 2> edges;
    int found = 0;
    for (int from = 0; from < 3; ++from) {
        if (const int to = (from + 1) % 3; (sides[from] < 0.0) != (sides[to] < 0.0)) {
            edges[found] = triangle[to] - triangle[from];
            ends[found] = triangle[from] + edges[found] * (sides[from] / (sides[from] - sides[to]));
            ++found;
        }
    }
    if (found < 2) {
        return;
    }

    const btVector3 segment = ends[1] - ends[0];
    const double along = std::clamp((center - ends[0]).dot(segment) / (segment.length2() + SIMD_EPSILON), 0.0, 1.0);
    const btVector3 point = ends[0] + segment * along;
    const double distance = point.distance(center);
    if (distance > radius + groundReach || distance < SIMD_EPSILON) {
        return;
    }

    const btVector3 toCenter = (center - point) / distance;
    const btVector3 faceNormal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]).normalized();
    const bool isAtEnd = along == 0.0 || along == 1.0;
    const btVector3 normal = isAtEnd ? EdgeNormal(edges[along == 0.0 ? 0 : 1], toCenter, faceNormal) : faceNormal;
    const Candidate candidate{point, toCenter, normal, distance, isAtEnd};
    if (count < candidates.size()) {
        candidates[count++] = candidate;
    } else if (Candidate& farthest = *std::ranges::max_element(candidates, {}, &Candidate::distance);
               distance < farthest.distance) {
        farthest = candidate;
    }
}

/// Square to both the edge and the rim.
btVector3 Disc::EdgeNormal(const btVector3& edge, const btVector3& toCenter, const btVector3& faceNormal) const {
    const btVector3 normal = edge.cross(axis.cross(toCenter));
    if (normal.length2() < 1e-8 * edge.length2()) {
        return faceNormal;
    }
    return normal.normalized() * std::copysign(1.0, normal.dot(toCenter));
}

/// The end of a segment is a dip only if the next segment gets no nearer either.
bool Disc::IsDip(const Candidate& candidate) const {
    return !candidate.isAtEnd || std::ranges::any_of(Candidates(), [&](const Candidate& other) {
        return &other != &candidate && other.point.distance2(candidate.point) < 1e-12;
    });
}

void Disc::AddContacts(GroundContacts& contacts) const {
    if (count == 0) {
        return;
    }
    const Candidate* nearest = &*std::ranges::min_element(Candidates(), {}, &Candidate::distance);
    const Candidate* second = nullptr;
    for (const Candidate& candidate : Candidates()) {
        if (candidate.toCenter.dot(nearest->toCenter) < samePlace && IsDip(candidate) &&
            (!second || candidate.distance < second->distance)) {
            second = &candidate;
        }
    }
    for (const Candidate* chosen : {nearest, second}) {
        if (chosen) {
            contacts.Add({center - chosen->toCenter * radius, chosen->point, chosen->normal});
        }
    }
}

}  // namespace

std::optional<GroundContacts> RollingContacts(const Shape& wheel, const Ground& ground) {
    const btVector3& hub = wheel.pose.getOrigin();
    const btVector3 axis = wheel.pose.getBasis().getColumn(0);
    const double lean = std::abs(axis.y());
    const double width = wheel.geometry.halfExtents.x() * 2.0;
    const double radius = wheel.geometry.halfExtents.y();
    const btVector3 offset = axis * width * std::lerp(uprightOffset, flatOffset, lean / flatLean);
    if (lean > flatLean || ground.Contains(hub - offset) || ground.Contains(hub + offset)) {
        return std::nullopt;
    }

    // How far the discs reach along each world axis.
    const auto reachAlong = [&](int index) {
        return std::abs(offset[index]) +
               (radius + groundReach) * std::sqrt(std::max(1.0 - axis[index] * axis[index], 0.0));
    };
    const auto cells = ground.CellsUnder(btDbvtVolume::FromCE(hub, btVector3(reachAlong(0), 0.0, reachAlong(2))));
    std::array discs{Disc(hub - offset, axis, radius), Disc(hub + offset, axis, radius)};
    for (int z = cells.first.y; z < cells.end.y; ++z) {
        for (int x = cells.first.x; x < cells.end.x; ++x) {
            const btVector3 right = ground.Vertex(x + 1, z);
            const btVector3 ahead = ground.Vertex(x, z + 1);
            for (const Triangle& triangle :
                 {Triangle{ground.Vertex(x, z), ahead, right}, Triangle{right, ahead, ground.Vertex(x + 1, z + 1)}}) {
                discs[0].Cut(triangle);
                discs[1].Cut(triangle);
            }
        }
    }

    GroundContacts contacts;
    discs[0].AddContacts(contacts);
    discs[1].AddContacts(contacts);
    return contacts;
}

}  // namespace Engine::Dynamics
