// Components that turn one physics callback into an event that content can bind to.
#pragma once

#include "engine/physics/listeners.h"
#include "engine/scene/prelude.h"

namespace Korvane::Tools::Physics {

/// Its event gives the object's own collider and the collision.
class CollisionReceiver : public Engine::Component, public Engine::CollisionListener {
public:
    using CollisionEvent = Engine::EventList<Engine::Collider&, const Engine::Collision&>;

    // Describes the field once for the three receivers below, which add only the callback they
    // listen to.
    static void Describe(Engine::Type<CollisionReceiver>& type) {
        type.Field("collisionEvent", &CollisionReceiver::collisionEvent);
    }

    CollisionEvent collisionEvent;

protected:
    // Handlers get the collider found on waking, whichever of the object's colliders the collision
    // names. The collision's own one stands in when that reference is empty.
    void Relay(const Engine::Collision& collision) {
        collisionEvent.Raise(collider ? *collider : collision.ownCollider, collision);
    }

private:
    // Looked up once, so a collider added later is not picked up and Relay goes on using the one
    // from the collision.
    void OnWake() override { collider = Owner().Get<Engine::Collider>(); }

    // Empty if the object had no collider when it woke, which Relay allows for.
    Engine::Ref<Engine::Collider> collider;
};

// One class for each callback, so content chooses the moment by choosing the component. The
// override is private, as it is meant to be called through the listener interface.
class CollisionEnterReceiver final : public CollisionReceiver {
    void OnCollisionEnter(const Engine::Collision& collision) override { Relay(collision); }
};

class CollisionStayReceiver final : public CollisionReceiver {
    void OnCollisionStay(const Engine::Collision& collision) override { Relay(collision); }
};

class CollisionExitReceiver final : public CollisionReceiver {
    void OnCollisionExit(const Engine::Collision& collision) override { Relay(collision); }
};

/// Its event gives the other collider.
class TriggerReceiver : public Engine::Component, public Engine::TriggerListener {
public:
    using TriggerEvent = Engine::EventList<Engine::Collider&>;

    // Shared by the three trigger receivers below.
    static void Describe(Engine::Type<TriggerReceiver>& type) {
        type.Field("triggerEvent", &TriggerReceiver::triggerEvent);
    }

    TriggerEvent triggerEvent;
};

// The first collider, the object's own, is dropped. With nothing to look up, these receivers need
// neither a Relay nor a wake step.
class TriggerEnterReceiver final : public TriggerReceiver {
    void OnTriggerEnter(Engine::Collider&, Engine::Collider& other) override { triggerEvent.Raise(other); }
};

class TriggerStayReceiver final : public TriggerReceiver {
    void OnTriggerStay(Engine::Collider&, Engine::Collider& other) override { triggerEvent.Raise(other); }
};

class TriggerExitReceiver final : public TriggerReceiver {
    void OnTriggerExit(Engine::Collider&, Engine::Collider& other) override { triggerEvent.Raise(other); }
};

/// Its event gives the object's own collider and then the other.
class Trigger2Receiver : public Engine::Component, public Engine::TriggerListener {
public:
    using Trigger2Event = Engine::EventList<Engine::Collider&, Engine::Collider&>;

    // The field has the same name as in TriggerReceiver, but its handlers take two colliders, so a
    // handler for one does not fit the other.
    static void Describe(Engine::Type<Trigger2Receiver>& type) {
        type.Field("triggerEvent", &Trigger2Receiver::triggerEvent);
    }

    Trigger2Event triggerEvent;

protected:
    // The order matters, as both arguments have the same type and a swap would compile: own first,
    // then other. The collider from waking is preferred, as in CollisionReceiver.
    void Relay(Engine::Collider& own, Engine::Collider& other) {
        triggerEvent.Raise(collider ? *collider : own, other);
    }

private:
    void OnWake() override { collider = Owner().Get<Engine::Collider>(); }

    Engine::Ref<Engine::Collider> collider;
};

// Passes both colliders on in the order in which the callback gives them.
class Trigger2EnterReceiver final : public Trigger2Receiver {
    void OnTriggerEnter(Engine::Collider& own, Engine::Collider& other) override { Relay(own, other); }
};

class Trigger2StayReceiver final : public Trigger2Receiver {
    void OnTriggerStay(Engine::Collider& own, Engine::Collider& other) override { Relay(own, other); }
};

class Trigger2ExitReceiver final : public Trigger2Receiver {
    void OnTriggerExit(Engine::Collider& own, Engine::Collider& other) override { Relay(own, other); }
};

/// Its event gives its own object.
class JointBreakReceiver final : public Engine::Component, public Engine::JointBreakListener {
public:
    using BreakEvent = Engine::EventList<Engine::Object&>;

    static void Describe(Engine::Type<JointBreakReceiver>& type) {
        type.Field("breakEvent", &JointBreakReceiver::breakEvent);
    }

    BreakEvent breakEvent;

private:
    // The joint and the number are dropped, so on an object with several joints a handler cannot
    // tell from the event which one broke.
    void OnJointBreak(Engine::Joint&, float) override { breakEvent.Raise(Owner()); }
};

}  // namespace Korvane::Tools::Physics
