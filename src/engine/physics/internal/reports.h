// Turns what the pairs and joints went through in a step into calls to listeners.
#pragma once

#include "engine/physics/internal/pair.h"
#include "engine/physics/joint.h"

namespace Engine::Dynamics {

/// Reports are gathered first and delivered afterwards, since a listener may change anything.
class Reports {
public:
    /// The pair was examined in this step.
    void Watch(Pair& pair);
    /// The pair is about to end because its shapes have drawn apart or may no longer meet.
    void AddParting(const Pair& pair);
    void Forget(Pair& pair);
    void AddBreak(Joint& joint, float force);

    void Deliver(std::uint64_t step);

private:
    enum class Stage { Enter, Stay, Exit };

    // Plain pointers do here: nothing is freed before the end of the frame, and the lists are empty by then.
    struct Meeting {
        Collider* first;
        Collider* second;
        RigidBody* firstBody;
        RigidBody* secondBody;
        Stage stage;
        Touch touch;

        bool IsLive() const { return first->IsActiveAndEnabled() && second->IsActiveAndEnabled(); }
        void SwapSides();
    };

    struct Break {
        Joint* joint;
        float force;
    };

    /// Says whether the pair needs looking at in the next step even if nothing moves.
    bool Review(Pair& pair, std::uint64_t step);
    void Add(const Pair& pair, Stage stage);
    static void DeliverCollision(const Meeting& meeting);
    static void DeliverTrigger(const Meeting& meeting);
    static void DeliverToBothSides(std::vector<Meeting>& meetings, void (*deliver)(const Meeting&));

    std::vector<Pair*> watched;
    std::vector<Meeting> collisions;
    std::vector<Meeting> triggers;
    std::vector<Break> breaks;
};

}  // namespace Engine::Dynamics
