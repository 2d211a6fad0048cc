// The simulation of one run. It steps Bullet's tree, detectors and solver itself, in place of Bullet's world, so that
// a step touches only what is awake and every collider has a layer, a material and reports of its own.
#pragma once

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/broad_phase.h"
#include "engine/physics/internal/joints/link.h"
#include "engine/physics/internal/solver.h"
#include "engine/physics/physics.h"

namespace Engine::Dynamics {

/// Bodies, shapes and links belong to their components, and take themselves off these lists when they are disabled.
class World : public Referent {
public:
    World();

    /// Refreshes all that is stale.
    void Sync();
    void RetryWaitingLinks() { hasNewBodies = true; }

    const Settings settings;
    Reports reports;
    BroadPhase broadPhase{settings, reports};
    /// Stands in for the world at the other end of a contact or a joint.
    btRigidBody immovable{0.0, nullptr, nullptr};

    std::vector<Shape*> staleShapes;
    std::vector<Body*> staleBodies;
    std::vector<Link*> staleLinks;
    std::vector<Link*> waitingLinks;
    std::vector<Body*> awakeBodies;
    Physics::Profile* profile = nullptr;

private:
    void Step();
    void MeetWhatWasMoved();
    void SubStep();
    void GatherProblem();
    void GatherContacts(Pair& pair);
    void GatherLink(Link& link);
    void FinishBodies();
    void UpdateOverlaps();
    void PutStillIslandsToSleep();
    bool IsIslandStill(Body& start);

    Solver solver;
    Problem problem;
    std::vector<Pair*> solvedPairs;
    std::vector<Link*> solvedLinks;
    std::vector<Body*> island;
    bool isSyncing = false;
    bool hasNewBodies = false;
    std::uint64_t stepCount = 0;
    std::uint64_t subStepsTaken = 0;
};

}  // namespace Engine::Dynamics
