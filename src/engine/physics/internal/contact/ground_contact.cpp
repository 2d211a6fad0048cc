/*
 * Measures probes, which are points fixed to the shape, against the plane of the ground beneath
 * them and writes the result over the pair's manifold. A wheel tries RollingContacts first and
 * falls back on its probes. As the points are replaced on each call, Refill first hands the
 * impulses of the old ones to new ones close by, which keeps the solver's starting values from
 * being lost.
 */
#include "engine/physics/internal/contact/ground_contact.h"

namespace Engine::Dynamics {
namespace {

/// A new point takes over the impulse of an old one within this many metres.
constexpr double successorDistance = 0.15;
/// Of probes that are equally deep the outer ones win, as they give the wider stance. Metres for each metre.
constexpr double outerPreference = 0.001;

/// The deepest probe in each quarter of the shape, as seen from above.
GroundContacts ProbedContacts(const Shape& shape, const Ground& ground) {
    const Geometry& geometry = shape.geometry;
    const btDbvtVolume bounds = shape.TightBounds();
    const double ceiling = ground.HighestIn(ground.CellsUnder(bounds)) + groundReach;
    if (bounds.Mins().y() > ceiling) {
        return {};
    }

    // Row 1 of the basis is world up in the shape's space. Its dot product with a probe is the
    // probe's height above the shape's origin, so high probes drop out before they are
    // transformed.
    const btVector3& upInShape = shape.pose.getBasis()[1];
    const double highestProbe = ceiling + geometry.probeRadius - shape.pose.getOrigin().y();
    const int upAxis = upInShape.closestAxis();
    std::array<GroundContact, maxContacts> best;
    std::array<double, maxContacts> bestScore;
    bestScore.fill(infinity);

    for (const btVector3& probe : geometry.probes) {
        if (upInShape.dot(probe) > highestProbe) {
            continue;
        }
        const btVector3 center = shape.pose * probe;
        if (!ground.Covers(center)) {
            continue;
        }
        const auto [height, normal] = ground.SurfaceAt(center);
        // The vertical gap times `normal.y()` is the gap square to the slope: 0.1 above a slope of
        // 45 degrees is about 0.07.
        const double distance = (center.y() - height) * normal.y() - geometry.probeRadius;
        const double across = probe[(upAxis + 1) % 3];
        const double along = probe[(upAxis + 2) % 3];
        // A probe that lies 1 m farther out wins even when it is almost 1 mm less deep.
        const double score = distance - outerPreference * (std::abs(across) + std::abs(along));
        const int quarter = (across < 0.0 ? 1 : 0) + (along < 0.0 ? 2 : 0);
        if (distance < groundReach && score < bestScore[quarter]) {
            const btVector3 onShape = center - normal * geometry.probeRadius;
            best[quarter] = {onShape, onShape - normal * distance, normal};
            bestScore[quarter] = score;
        }
    }

    GroundContacts contacts;
    for (int quarter = 0; quarter < maxContacts; ++quarter) {
        // A quarter in which no probe came near enough still has its infinite score, and its entry
        // in `best` was never filled.
        if (std::isfinite(bestScore[quarter])) {
            contacts.Add(best[quarter]);
        }
    }
    return contacts;
}

/// Takes the impulse of the old point nearest to `place`, so that no other point gets it too.
double InheritImpulse(btPersistentManifold& manifold, const btVector3& place) {
    btManifoldPoint* nearest = nullptr;
    double nearestDistance = successorDistance * successorDistance;
    for (int index = 0; index < manifold.getNumContacts(); ++index) {
        btManifoldPoint& old = manifold.getContactPoint(index);
        const double distance = old.m_positionWorldOnB.distance2(place);
        if (distance < nearestDistance) {
            nearest = &old;
            nearestDistance = distance;
        }
    }
    return nearest ? std::exchange(nearest->m_appliedImpulse, 0.0) : 0.0;
}

void Refill(btPersistentManifold& manifold, const GroundContacts& contacts) {
    // All impulses are collected before a point is written, because the new points go into the
    // same slots as the old.
    std::array<double, maxContacts> impulses{};
    for (int index = 0; index < contacts.count; ++index) {
        impulses[index] = InheritImpulse(manifold, contacts.items[index].onGround);
    }
    manifold.setNumContacts(contacts.count);
    for (int index = 0; index < contacts.count; ++index) {
        const auto& [onShape, onGround, normal] = contacts.items[index];
        btManifoldPoint& point = manifold.getContactPoint(index);
        // The local points stay zero, and the world positions are set directly below. The distance
        // is negative where the shape has sunk in.
        point = btManifoldPoint(zero, zero, normal, (onShape - onGround).dot(normal));
        point.m_positionWorldOnA = onShape;
        point.m_positionWorldOnB = onGround;
        point.m_appliedImpulse = impulses[index];
    }
}

}  // namespace

void FindGroundContacts(Pair& pair) {
    const Shape& shape = *pair.first;
    const Ground ground(*pair.second);
    // A wheel that touches nothing gives an empty set, which counts as an answer. The probes step
    // in when there is no set at all.
    const auto rolling = shape.geometry.kind == Geometry::Kind::Wheel ? RollingContacts(shape, ground) : std::nullopt;
    Refill(pair.manifold, rolling ? *rolling : ProbedContacts(shape, ground));
}

}  // namespace Engine::Dynamics
