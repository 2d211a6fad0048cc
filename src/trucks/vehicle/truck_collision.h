// The parts of a truck that touch things, and the record of a hard hit.
#pragma once

#include "engine/physics/listeners.h"
#include "engine/scene/prelude.h"

namespace Korvane::Physics::Trucks {

using ContactPoints = std::span<const Engine::ContactPoint>;

/// One hard hit, for the damage model. Speeds are metres a second.
struct StoredCollision {
    StoredCollision(const Engine::Collision& collision, const Engine::RigidBody& ownerBody,
                    const Engine::ContactPoint& contact, bool isWheelCollision);

    Engine::Vec3 position;
    Engine::Vec3 normal;
    Engine::Vec3 velocity;  ///< The owner's less the other's.
    float ownerVelocity;
    float separatingVelocity;  ///< How fast they closed along the normal.
    float ownerMass;
    float otherMass;  ///< 0 for the ground and other static things.
    bool isWheelCollision;
    Engine::Layer otherLayer;
};

/// A body of a truck that can cut ruts.
class TruckCollisionBase : public Engine::Component, public Engine::CollisionListener {
public:
    Engine::RigidBody& Body() const { return *body; }

    /// Cuts a rut at a place if the ground there is soft enough for that much force.
    static void ProcessTerrainCollision(const Engine::Vec3& position, float factor);

protected:
    void OnWake() override;
    bool IsTerrain(const Engine::Collision& collision) const {
        return collision.OtherObject().GetLayer() == terrainLayer;
    }
    bool IsTruck(const Engine::Collision& collision) const { return collision.OtherObject().GetLayer() == truckLayer; }

private:
    virtual void ProcessCollisionEnter(const Engine::Collision& collision, ContactPoints contactPoints) = 0;
    virtual void ProcessCollisionStay(const Engine::Collision& collision, ContactPoints contactPoints) = 0;

    void OnCollisionEnter(const Engine::Collision& collision) final;
    void OnCollisionStay(const Engine::Collision& collision) final;

    Engine::Ref<Engine::RigidBody> body;
    Engine::Layer truckLayer;
    Engine::Layer terrainLayer;
};

/// The chassis, or another part of the body.
class TruckCollision final : public TruckCollisionBase {
public:
    using CollisionEvent = Engine::Event<const Engine::Collision&, Engine::RigidBody&, ContactPoints>;

    CollisionEvent OnTruckCollisionEnter;
    CollisionEvent OnTruckCollisionStay;

private:
    void ProcessCollisionEnter(const Engine::Collision& collision, ContactPoints contactPoints) override;
    void ProcessCollisionStay(const Engine::Collision& collision, ContactPoints contactPoints) override;
    void Scrape(const Engine::Collision& collision, ContactPoints contactPoints) const;
};

}  // namespace Korvane::Physics::Trucks
