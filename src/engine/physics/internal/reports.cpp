/*
 * Gathers what pairs and joints went through during a step, then tells the components that listen.
 * Pairs that touch or touched go on a watch list; Deliver reviews it, turns isTouching and
 * wasTouching into a Stage, and queues a Meeting for collisions or for triggers. A live meeting is
 * told from both sides by swapping it in place, and joint breaks come last. Deliver needs the step
 * number that was stamped on the pairs, and their final state for that step.
 */
#include "engine/physics/internal/reports.h"

#include <unordered_map>

#include "engine/physics/internal/body.h"

namespace Engine::Dynamics {
namespace {

/// Remembers which kinds of component implement `Listener`, because a cross-cast that fails is slow.
template <class Listener>
class ListenerKinds {
public:
    // A kind known not to listen gets null from the map without a cast. A new kind, or one known
    // to listen, goes through dynamic_cast, which also supplies the right pointer.
    Listener* Cast(Component& component) {
        const auto [entry, isNew] = listens.try_emplace(&component.Kind());
        if (!isNew && !entry->second) {
            return nullptr;
        }
        auto* listener = dynamic_cast<Listener*>(&component);
        entry->second = listener != nullptr;
        return listener;
    }

private:
    std::unordered_map<const ComponentType*, bool> listens;
};

template <class Listener, class Call>
void Notify(const Object& object, const Call& call) {
    auto& kinds = PerRun<ListenerKinds<Listener>>();
    // The size and the active state are read afresh on each pass, because a call may add
    // components or deactivate the object; an iterator could dangle.
    for (size_t index = 0; index < object.Components().size() && object.IsActiveInTree(); ++index) {
        Component& component = *object.Components()[index];
        Listener* listener = kinds.Cast(component);
        if (listener && component.IsAwake() && !component.IsDoomed()) {
            Guarded(&component, [&] { call(*listener); });
        }
    }
}

template <class Listener, class Call>
void NotifySide(const Collider& collider, const RigidBody* body, const Call& call) {
    Notify<Listener>(collider.Owner(), call);
    // A body on the collider's own object is skipped, or its listeners would hear the same event
    // twice.
    if (body && &body->Owner() != &collider.Owner()) {
        Notify<Listener>(body->Owner(), call);
    }
}

RigidBody* BodyOf(const Shape& shape) {
    return shape.body ? &shape.body->owner : nullptr;
}

// Runs the ordinary notification with a call that only sets a flag, so the same awake and doomed
// checks decide who counts as a listener.
template <class Listener>
bool IsHeardBy(const Pair& pair) {
    bool isHeard = false;
    for (const Shape* shape : {pair.first, pair.second}) {
        NotifySide<Listener>(shape->collider, BodyOf(*shape), [&](Listener&) { isHeard = true; });
    }
    return isHeard;
}

}  // namespace

void Reports::Watch(Pair& pair) {
    // A pair is offered again in later sub-steps, and isListed keeps it from being listed twice.
    if ((pair.isTouching || pair.wasTouching) && !std::exchange(pair.isListed, true)) {
        watched.push_back(&pair);
    }
}

void Reports::AddParting(const Pair& pair) {
    if (pair.isTouching && !pair.wasTouching) {
        Add(pair, Stage::Enter);  // A glancing blow, over within one step.
    }
    if (pair.isTouching || pair.wasTouching) {
        Add(pair, Stage::Exit);
    }
}

void Reports::Forget(Pair& pair) {
    if (std::exchange(pair.isListed, false)) {
        std::erase(watched, &pair);
    }
}

void Reports::AddBreak(Joint& joint, float force) {
    breaks.push_back({&joint, force});
}

void Reports::Deliver(std::uint64_t step) {
    // Review's answer becomes isListed in the same pass that drops the pair, so flag and list
    // agree.
    std::erase_if(watched, [&](Pair* pair) { return !(pair->isListed = Review(*pair, step)); });
    DeliverToBothSides(collisions, DeliverCollision);
    DeliverToBothSides(triggers, DeliverTrigger);

    for (const auto& [joint, force] : breaks) {
        if (!joint->IsDoomed()) {
            Notify<JointBreakListener>(joint->Owner(), [&](auto& listener) { listener.OnJointBreak(*joint, force); });
            // Comes after the calls, so that listeners still receive a joint that exists.
            joint->DestroyNow();
        }
    }
    breaks.clear();
}

bool Reports::Review(Pair& pair, std::uint64_t step) {
    if (pair.lastStep != step) {
        // Nothing moved, so the last touch still holds.
        if (!(pair.isTrigger ? IsHeardBy<TriggerListener>(pair) : IsHeardBy<CollisionListener>(pair))) {
            // wasTouching stays true, so when the pair is examined again a lasting touch is told
            // as Stay, not as a second Enter.
            return false;
        }
        pair.touch.relativeVelocity = Vec3();
    }
    if (pair.isTouching) {
        Add(pair, pair.wasTouching ? Stage::Stay : Stage::Enter);
    } else {
        AddParting(pair);
    }
    pair.wasTouching = pair.isTouching;
    return pair.isTouching;
}

// The meeting holds a copy of the touch, so later changes to the pair do not reach it. An exit
// carries an empty one, without contacts.
void Reports::Add(const Pair& pair, Stage stage) {
    (pair.isTrigger ? triggers : collisions)
        .push_back({&pair.first->collider, &pair.second->collider, BodyOf(*pair.first), BodyOf(*pair.second), stage,
                    stage == Stage::Exit ? Touch() : pair.touch});
}

// Whatever has a direction changes sign: an impulse of (0, 5, 0) for one side is (0, -5, 0) for
// the other.
void Reports::Meeting::SwapSides() {
    std::swap(first, second);
    std::swap(firstBody, secondBody);
    touch.impulse = -touch.impulse;
    touch.relativeVelocity = -touch.relativeVelocity;
    for (ContactPoint& contact : touch.contacts) {
        contact.normal = -contact.normal;
    }
}

void Reports::DeliverToBothSides(std::vector<Meeting>& meetings, void (*deliver)(const Meeting&)) {
    for (Meeting& meeting : meetings) {
        if (meeting.IsLive()) {
            deliver(meeting);
            meeting.SwapSides();
            deliver(meeting);
        }
    }
    meetings.clear();
}

void Reports::DeliverCollision(const Meeting& meeting) {
    // The order must match Stage, whose value is the index: Exit is 2 and picks the third call.
    constexpr std::array calls{&CollisionListener::OnCollisionEnter, &CollisionListener::OnCollisionStay,
                               &CollisionListener::OnCollisionExit};
    const Touch& touch = meeting.touch;
    const Collision collision{.ownCollider = *meeting.first,
                              .collider = *meeting.second,
                              .body = meeting.secondBody,
                              .contacts = std::span(touch.contacts).first(touch.contactCount),
                              .impulse = touch.impulse,
                              .relativeVelocity = touch.relativeVelocity};
    NotifySide<CollisionListener>(*meeting.first, meeting.firstBody, [&](CollisionListener& listener) {
        (listener.*calls[static_cast<size_t>(meeting.stage)])(collision);
    });
}

void Reports::DeliverTrigger(const Meeting& meeting) {
    constexpr std::array calls{&TriggerListener::OnTriggerEnter, &TriggerListener::OnTriggerStay,
                               &TriggerListener::OnTriggerExit};
    NotifySide<TriggerListener>(*meeting.first, meeting.firstBody, [&](TriggerListener& listener) {
        (listener.*calls[static_cast<size_t>(meeting.stage)])(*meeting.first, *meeting.second);
    });
}

}  // namespace Engine::Dynamics
