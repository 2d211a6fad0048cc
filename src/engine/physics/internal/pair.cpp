#include "engine/physics/internal/pair.h"

#include <algorithm>

#include "engine/physics/internal/body.h"

namespace Engine::Dynamics {
namespace {

/// Shapes that carry no load begin to touch at this gap, and part again at `contactReach`.
constexpr double touchingGap = 0.002;

btVector3 VelocityAt(const Body* body, const btVector3& point) {
    return body ? body->solid.getVelocityInLocalPoint(point - body->solid.getCenterOfMassPosition()) : zero;
}

double DepenetrationSpeed(const Body* body) {
    return body ? body->owner.MaxDepenetrationVelocity() : infinity;
}

/// One friction row acts square to `across` and the other along it, as far as the surface allows.
void AimFriction(btManifoldPoint& point, const btVector3& across) {
    const btVector3& normal = point.m_normalWorldOnB;
    if (const btVector3 along = across.cross(normal); along.length2() > 1e-4) {
        point.m_lateralFrictionDir1 = along.normalized();
        point.m_lateralFrictionDir2 = normal.cross(point.m_lateralFrictionDir1);
    } else {
        btPlaneSpace1(normal, point.m_lateralFrictionDir1, point.m_lateralFrictionDir2);
    }
    point.m_contactPointFlags |= BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
}

/// The point's own distance may have been cut short for the solver.
double Separation(const btManifoldPoint& point) {
    return (point.m_positionWorldOnA - point.m_positionWorldOnB).dot(point.m_normalWorldOnB);
}

}  // namespace

void Pair::PrepareForSolver(const btRigidBody& immovable) {
    const Body* firstBody = first->DynamicBody();
    const Body* secondBody = second->DynamicBody();
    manifold.setBodies(firstBody ? &firstBody->solid : &immovable, secondBody ? &secondBody->solid : &immovable);

    const double pushOutSpeed = std::min(DepenetrationSpeed(firstBody), DepenetrationSpeed(secondBody));
    const double deepest = std::max(pushOutSpeed, leastDepenetrationSpeed) * subStep / errorReduction;
    const PhysicsMaterial& material = first->collider.Material();
    const PhysicsMaterial& otherMaterial = second->collider.Material();

    for (int index = 0; index < manifold.getNumContacts(); ++index) {
        btManifoldPoint& point = manifold.getContactPoint(index);
        approach[index] =
            VelocityAt(secondBody, point.m_positionWorldOnB) - VelocityAt(firstBody, point.m_positionWorldOnA);
        const btVector3 acrossSlip = approach[index].cross(point.m_normalWorldOnB);
        const bool isSliding = acrossSlip.length2() > slidingSpeed * slidingSpeed;
        // Left to Bullet, the directions of a gripping contact follow the noise in its velocity, and wheels shimmy.
        AimFriction(point, isSliding ? acrossSlip : first->pose.getBasis().getColumn(0));
        point.m_combinedFriction = material.FrictionWith(otherMaterial, isSliding);
        point.m_distance1 = std::max(point.m_distance1, -deepest);

        // A bounce starts from where the point is, since closing the gap first would use up the speed.
        const bool hits = approach[index].dot(point.m_normalWorldOnB) * subStep > point.m_distance1;
        point.m_combinedRestitution = hits ? material.BouncinessWith(otherMaterial) : 0.0;
        if (point.m_combinedRestitution > 0.0) {
            point.m_distance1 = std::min(point.m_distance1, 0.0);
        }
    }
}

void Pair::RecordSolution() {
    std::array<int, maxContacts> touching{};
    int count = 0;
    btVector3 impulse = zero;
    for (int index = 0; index < manifold.getNumContacts(); ++index) {
        const btManifoldPoint& point = manifold.getContactPoint(index);
        impulse += point.m_normalWorldOnB * point.m_appliedImpulse +
                   point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                   point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2;
        if (point.m_appliedImpulse > 0.0 || point.m_distance1 < (wasTouching ? contactReach : touchingGap)) {
            touching[count++] = index;
        }
    }
    touch.impulse += ToEngine(impulse);
    if (count == 0 || std::exchange(isTouching, true)) {
        return;
    }

    // Points and velocity are those of the first sub-step with a touch, before an impact has been absorbed.
    const auto load = [&](int index) { return manifold.getContactPoint(index).m_appliedImpulse; };
    std::ranges::sort(touching.begin(), touching.begin() + count, std::greater(), load);
    touch.contactCount = count;
    touch.relativeVelocity = ToEngine(approach[touching[0]]);
    for (int place = 0; place < count; ++place) {
        const btManifoldPoint& point = manifold.getContactPoint(touching[place]);
        touch.contacts[place] = {ToEngine(point.m_positionWorldOnB), ToEngine(point.m_normalWorldOnB),
                                 static_cast<float>(Separation(point))};
    }
}

}  // namespace Engine::Dynamics
