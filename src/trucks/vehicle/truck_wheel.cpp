/*
 * Turns the raw state of a wheel's body and its collision callbacks into smoothed motion, dirt
 * levels, contact sums and hit events. UpdatePhysics refreshes the position, axes and speeds, and
 * the callbacks rely on these to sort contacts and to judge how hard the wheel digs. Contacts pile
 * up over several callbacks until Reset clears them, so the averages cover everything touched
 * since then.
 */
#include "trucks/vehicle/truck_wheel.h"

#include "trucks/bodies/wheel_systems.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

constexpr float brakeSpring = 10000.0f;

/// Wheels carry this mark, and so do the bodies that they should treat like ground: anything below 1.
constexpr float wheelDepenetrationVelocity = 0.001f;

/// 1 for a hit along the suspension, which the springs soften, and 0 for one across it.
float Cushioning(float alongSuspension) {
    // An alignment of 0.6 or less gives 0, 0.7 gives 0.5, and 0.8 or more gives 1.
    return Clamp01((alongSuspension - 0.6f) / 0.2f);
}

}  // namespace

void TruckWheel::Describe(Type<TruckWheel>& type) {
    type.Field("renderer", &TruckWheel::renderer)
        .Field("inertiaTensorScale", &TruckWheel::inertiaTensorScale)
        .Field("parent", &TruckWheel::parent)
        .Field("steeringJoint", &TruckWheel::steeringJoint)
        .Field("wheelJoint", &TruckWheel::wheelJoint)
        .Field("torqueType", &TruckWheel::torqueType)
        .Field("connectedToHandbrake", &TruckWheel::connectedToHandbrake)
        .Field("steeringAngle", &TruckWheel::steeringAngle);
}

void TruckWheel::OnWake() {
    TruckCollisionBase::OnWake();
    collider = Owner().Require<Engine::Collider>();
    // Kept so that InitialFriction() can still give the starting values if the material is changed
    // later.
    initialFriction = {collider->Material().dynamicFriction, collider->Material().staticFriction};
    Body().SetInertiaTensor(Body().InertiaTensor() * inertiaTensorScale);
    Body().SetMaxDepenetrationVelocity(wheelDepenetrationVelocity);
    // A wheel with no steering angle keeps the joint's own setting for this axis.
    if (steeringAngle != 0.0f) {
        steeringJoint->Edit().angularYMotion = JointMotion::Free;
    }
}

void TruckWheel::OnFirstFrame() {
    size = Owner().Require<DynamicBody::WheelSizeProxy>().Value();
    friction = Owner().Require<DynamicBody::WheelFrictionProxy>().Value();
}

void TruckWheel::AddToEntity(EntityWorld& world, Entity entity) {
    world.Add(entity, Ref<TruckWheel>(this));
    world.Add(entity, DynamicBody::WheelBody{Owner().Require<RigidBody>()});
}

void TruckWheel::SetBrakeEnabled(bool enabled) {
    const float spring = enabled ? brakeSpring : 0.0f;
    // The exact comparison works because the spring is only ever set here to one of two constants.
    // Returning early also keeps the first target angle: taking a new one on each call would let a
    // braked wheel creep.
    if (wheelJoint->Settings().angularXDrive.positionSpring == spring) {
        return;
    }
    const Quat angleNow = wheelJoint->CurrentRotation();
    JointSettings& settings = wheelJoint->Edit();
    settings.targetRotation = angleNow;
    settings.angularXDrive.positionSpring = spring;
    // The force is capped at half the spring's value, 5000, so a strong enough torque still turns
    // a braked wheel.
    settings.angularXDrive.maximumForce = spring / 2.0f;
}

void TruckWheel::UpdatePhysics() {
    const RigidBody& own = Body();
    wheelOrg = own.Position();
    wheelAxle = own.Rotation() * Axis::right;

    // Projecting on the axle leaves out the turning that comes from steering or from the truck's
    // own rotation.
    instantAngVel = glm::dot(wheelAxle, own.AngularVelocity());
    // The first four calls take the raw spin, as the factor climbs by 0.25 to 1. Smoothing from
    // the initial 0 would make a wheel that already turns look slow.
    if (fWheelPrevFactor < 1.0f) {
        wheelAngVel = instantAngVel;
        fWheelPrevFactor += 0.25f;
    } else {
        wheelAngVel = Lerp(wheelAngVel, instantAngVel, 0.4f);
    }
    // When the spin changes sign, the damped value jumps to it at once instead of trailing through
    // zero in the wrong direction.
    angVelDamped = angVelDamped * wheelAngVel < 0.0f ? wheelAngVel : Lerp(angVelDamped, wheelAngVel, 0.1f);

    wheelSusp = Axle().Rotation() * Axis::up;
    wheelDir = glm::cross(wheelAxle, wheelSusp);
    wheelLinVel = Lerp(wheelLinVel, glm::dot(parent->Owner().Forward(), own.Velocity()), 0.5f);
    linVelVector = Lerp(linVelVector, own.Velocity(), 0.2f);
    UpdateSoiling();
}

void TruckWheel::UpdateSoiling() {
    const float immersion = Clamp01(water.depth / 0.4f);
    // Wetting is immediate but drying is slow: at 0.032 a second, a soaked tyre needs about 31
    // seconds.
    wetCoef = immersion > wetCoef ? immersion : std::max(wetCoef - 0.032f * Time::step, 0.0f);

    // Spin scales all three mud terms, so a standing wheel keeps its mud. Above 4 more spin adds
    // nothing, and the first 0.05 of mud depth doesn't stick.
    const float spin = std::min(std::abs(wheelAngVel), 4.0f);
    const float pickedUp = 0.008f * spin * std::max(mud.depth - 0.05f, 0.0f);
    const float washedOff = 0.002f * spin * immersion;
    const float thrownOff = 0.0036f * spin * Time::step;
    mudCoef = Clamp01(mudCoef + pickedUp - washedOff - thrownOff);
}

void TruckWheel::UpdateRenderer() {
    if (renderer) {
        renderer->SetPose(Body().Position(), Body().Rotation());
    }
}

int TruckWheel::GetNumContactPoints(bool isIncludeStatic) const {
    return contacts.numDynamicContactPoints + (isIncludeStatic ? contacts.numStaticContactPoints : 0);
}

Vec3 TruckWheel::GetAvgContactPos(bool isIncludeStatic) const {
    const Vec3 sum = contacts.dynamicContactPointsSumm + (isIncludeStatic ? contacts.staticContactPointsSumm : Vec3());
    return sum / static_cast<float>(GetNumContactPoints(isIncludeStatic));
}

Vec3 TruckWheel::GetAvgStaticContactPos() const {
    return contacts.staticContactPointsSumm / static_cast<float>(contacts.numStaticContactPoints);
}

float TruckWheel::GetContactPosSpan() const {
    // With no contacts the two corners still hold their opposite extremes, and their distance
    // would be meaningless.
    return GetNumContactPoints(true) > 0 ? glm::distance(contacts.contactPointsMin, contacts.contactPointsMax) : 0.0f;
}

void TruckWheel::ProcessCollisionEnter(const Collision& collision, ContactPoints contactPoints) {
    // Runs first because ReportHit reads the ground state and normal that it sets.
    ProcessCollisionStay(collision, contactPoints);
    if (!OnStoredCollision.IsEmpty() && mud.depth < 0.1f) {
        for (const ContactPoint& contact : contactPoints) {
            ReportHit(collision, contact);
        }
    }
}

void TruckWheel::ProcessCollisionStay(const Collision& collision, ContactPoints contactPoints) {
    // Set before GatherContacts, which looks for a ground normal only while this is true.
    isOnGround = IsTerrain(collision);
    GatherContacts(collision, contactPoints);
    groundNormal = isOnGround ? contacts.groundContactNormal : Axis::up;
    contacts.totalImpulse += glm::length(collision.impulse);
    if (const float factor = RutFactor(); isOnGround && factor > 0.0001f && !contactPoints.empty()) {
        ProcessTerrainCollision(contactPoints.front().point, factor);
    }
}

void TruckWheel::OnCollisionExit(const Collision& collision) {
    if (IsTerrain(collision)) {
        isOnGround = false;
    }
}

void TruckWheel::GatherContacts(const Collision& collision, ContactPoints contactPoints) {
    const auto include = [&](const Vec3& point, Vec3& sum, int& count) {
        contacts.contactPointsMin = glm::min(contacts.contactPointsMin, point);
        contacts.contactPointsMax = glm::max(contacts.contactPointsMax, point);
        sum += point;
        ++count;
    };
    for (const ContactPoint& contact : contactPoints) {
        if (!collision.body) {
            // Keeps the ground normal that lies closest to the suspension's up direction, so a
            // kerb's side doesn't replace the surface under the wheel.
            if (isOnGround && glm::dot(contact.normal, wheelSusp) > glm::dot(contacts.groundContactNormal, wheelSusp)) {
                contacts.groundContactNormal = contact.normal;
            }
            // Static contacts all count. Those with a body count only if it carries the low mark
            // and the point lies below the wheel's centre.
            include(contact.point, contacts.staticContactPointsSumm, contacts.numStaticContactPoints);
        } else if (collision.body->MaxDepenetrationVelocity() < 1.0f && contact.point.y < wheelOrg.y) {
            include(contact.point, contacts.dynamicContactPointsSumm, contacts.numDynamicContactPoints);
        }
    }
}

/// How hard it digs: only a wheel that slips does, and the more the heavier it is loaded.
float TruckWheel::RutFactor() const {
    // For a rim speed of 4, a ground speed of 2, a load of 2000 and a soft force scale of 0.28,
    // slip is 1.5, speed 1, press 0.5 and tread 1, which gives 1.08. Slip up to 0.5 is free, and
    // nothing digs until the rim or the wheel itself moves faster than 1.2.
    const float rimSpeed = wheelAngVel * size.radius;
    const float slip = std::max(std::abs(rimSpeed - wheelLinVel) - 0.5f, 0.0f);
    const float speed = Clamp01((std::max(std::abs(rimSpeed), std::abs(wheelLinVel)) - 1.2f) / 2.4f);
    const float press = std::min(pressureMass / 4000.0f, 1.0f);
    const float tread = friction.softForceScale / 0.28f * 0.5f + 0.5f;
    return slip * 1.2f * speed * press * 1.2f * tread;
}

void TruckWheel::ReportHit(const Collision& collision, const ContactPoint& contact) {
    StoredCollision hit(collision, Body(), contact, true);
    const bool isWithBody = hit.otherMass > 0.0f;
    if (isWithBody) {
        hit.separatingVelocity -= 4.0f * Cushioning(std::abs(glm::dot(hit.normal, wheelSusp)));
    } else if (isOnGround) {
        const float cushioning = Cushioning(std::abs(glm::dot(groundNormal, wheelSusp)));
        // A fully cushioned hit at a speed of 6 loses 6 * 0.5 + 1 = 4, so ordinary landings on the
        // springs stay quiet.
        hit.separatingVelocity -= cushioning * (glm::length(hit.velocity) * 0.5f + 1.0f);
    }

    // Separate records keep a knock against a body from masking one against the ground.
    LastCollision& last = isWithBody ? lastCollisionStatic : lastCollision;
    // The bar falls by 0.5 a second: two seconds after a hit of 3, the next must exceed 2.
    if (hit.separatingVelocity > std::max(0.0f, last.velocity - 0.5f * (Time::Now() - last.time))) {
        if (isOnGround || !IsTruck(collision)) {
            OnStoredCollision.Raise(hit);
        }
        // Also recorded when the event was held back, so such a hit still raises the bar for the
        // next one.
        last = {Time::Now(), hit.separatingVelocity};
    }
}

void LinkedSteering::OnFirstFrame() {
    Owner().Require<ConfigurableJoint>().Edit().angularYMotion = JointMotion::Limited;
}

}  // namespace Korvane::Physics::Trucks
