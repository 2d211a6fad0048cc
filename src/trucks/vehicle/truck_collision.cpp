/*
 * Passes collisions on to listeners and lets scraping parts dig into the ground. The base class
 * cuts a collision to at most five contacts and hands it to an enter or stay step, where a truck
 * part raises its event and then presses the terrain. StoredCollision keeps the figures of one
 * contact as plain values.
 */
#include "trucks/vehicle/truck_collision.h"

namespace Korvane::Physics::Trucks {
namespace {

using namespace Engine;

ContactPoints FirstContacts(const Collision& collision) {
    constexpr size_t maxContacts = 5;
    return collision.contacts.first(std::min(collision.contacts.size(), maxContacts));
}

}  // namespace

StoredCollision::StoredCollision(const Collision& collision, const RigidBody& ownerBody, const ContactPoint& contact,
                                 bool isWheelCollision)
    : position(contact.point),
      normal(contact.normal),
      ownerVelocity(glm::length(ownerBody.Velocity())),
      separatingVelocity(std::abs(glm::dot(collision.relativeVelocity, contact.normal))),
      ownerMass(ownerBody.Mass()),
      otherMass(collision.body ? collision.body->Mass() : 0.0f),
      isWheelCollision(isWheelCollision),
      otherLayer(collision.OtherObject().GetLayer()) {
    // A wheel's spin is no part of how hard it hits.
    velocity = isWheelCollision ? ownerBody.Velocity() : ownerBody.PointVelocity(position);
    if (collision.body) {
        velocity -= collision.body->PointVelocity(position);
    }
    if (isWheelCollision) {
        // Rolling at 10 m/s over level ground, with no other body and an upright normal, gives a
        // closing speed of 0, so spin cannot pass for a hard hit. Against a body with mass, the
        // whole relative speed is the limit.
        const float closing = otherMass > 0.0f ? glm::length(velocity) : std::abs(glm::dot(normal, velocity));
        separatingVelocity = std::min(separatingVelocity, closing);
    }
}

void TruckCollisionBase::OnWake() {
    body = Owner().Require<RigidBody>();
    truckLayer = Layer::Named("Truck");
    terrainLayer = Layer::Named("TerrainGround");
}

void TruckCollisionBase::OnCollisionEnter(const Collision& collision) {
    ProcessCollisionEnter(collision, FirstContacts(collision));
}

void TruckCollisionBase::OnCollisionStay(const Collision& collision) {
    ProcessCollisionStay(collision, FirstContacts(collision));
}

void TruckCollision::ProcessCollisionEnter(const Collision& collision, ContactPoints contactPoints) {
    // Raised before scraping, so listeners run before this contact changes the ground.
    OnTruckCollisionEnter.Raise(collision, Body(), contactPoints);
    Scrape(collision, contactPoints);
}

void TruckCollision::ProcessCollisionStay(const Collision& collision, ContactPoints contactPoints) {
    OnTruckCollisionStay.Raise(collision, Body(), contactPoints);
    Scrape(collision, contactPoints);
}

void TruckCollision::Scrape(const Collision& collision, ContactPoints contactPoints) const {
    if (!IsTerrain(collision)) {
        return;
    }
    // A mass of 4000 gives a weight of 2, and the limits are reached at 62.5 and 16000. Only speed
    // along the normal counts below, so sliding flat over the ground cuts nothing.
    const float weight = Clamp(std::sqrt(Body().Mass() / 1000.0f), 0.25f, 4.0f);
    for (const ContactPoint& contact : contactPoints) {
        const float factor = weight * std::abs(glm::dot(collision.relativeVelocity, contact.normal));
        if (factor > 0.0001f) {
            ProcessTerrainCollision(contact.point, factor);
        }
    }
}

}  // namespace Korvane::Physics::Trucks
