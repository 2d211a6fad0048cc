/*
 * Advances the simulation by one step whenever the loop runs its simulate phase. Step first syncs
 * stale shapes, bodies and links with the scene, then runs sub-steps that gather joints and
 * contacts from the awake bodies, solve them and move the bodies. Afterwards it writes poses back,
 * tests triggers, puts still islands to sleep and delivers the reports. The counters stepCount and
 * subStepsTaken are stamped on pairs, links and bodies, so that something reached by two routes is
 * handled once.
 */
#include "engine/physics/internal/world.h"

#include <chrono>

#include "engine/physics/internal/contact/narrow_phase.h"
#include "engine/scene/loop.h"

namespace Engine::Dynamics {
namespace {

/// Adds its lifetime to one figure of a profile, if there is one.
class Stopwatch {
public:
    // Without a profile the clock is not read. The initialiser of start looks at total, so total
    // has to be declared first.
    Stopwatch(Physics::Profile* profile, double Physics::Profile::*figure)
        : total(profile ? &(profile->*figure) : nullptr), start(total ? Clock::now() : Clock::time_point()) {}
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;
    ~Stopwatch() {
        if (total) {
            *total += std::chrono::duration<double>(Clock::now() - start).count();
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    double* total;
    Clock::time_point start;
};

// Refresh must not add to the list being walked: growth could invalidate the loop, and the final
// clear would drop the newcomer.
template <class T>
void RefreshAll(std::vector<T*>& stale) {
    for (T* each : stale) {
        each->Refresh();
    }
    stale.clear();
}

void WakeIfAsleep(Body* body) {
    if (body && !body->isAwake) {
        body->Wake();
    }
}

bool IsStill(const Body& body) {
    // Squares are compared to avoid roots: 0.02 m/s becomes 0.0004. A body that may not sleep
    // never counts as still, and so keeps its whole island awake.
    return body.owner.CanSleep() && body.solid.getLinearVelocity().length2() < stillSpeed * stillSpeed &&
           body.solid.getAngularVelocity().length2() < stillAngularSpeed * stillAngularSpeed;
}

}  // namespace

World::World() {
    Loop::At(Phase::Simulate).Add(this, &World::Step);
}

void World::Sync() {
    if (std::exchange(isSyncing, true)) {
        return;  // A body that is being refreshed reads its own mass.
    }
    if (std::exchange(hasNewBodies, false)) {
        std::ranges::for_each(waitingLinks, &Link::MarkStale);
    }
    // Each kind makes only the next kind stale, except that a link which lets go of a body makes that stale.
    do {
        RefreshAll(staleShapes);
        RefreshAll(staleBodies);
        RefreshAll(staleLinks);
    } while (!staleBodies.empty());
    isSyncing = false;
}

void World::Step() {
    const Stopwatch stopwatch(profile, &Physics::Profile::stepSeconds);
    ++stepCount;
    Sync();
    MeetWhatWasMoved();
    for (int index = 0; index < subStepCount && !awakeBodies.empty(); ++index) {
        SubStep();
    }
    FinishBodies();
    UpdateOverlaps();
    PutStillIslandsToSleep();
    reports.Deliver(stepCount);
}

void World::MeetWhatWasMoved() {
    for (Shape* shape : broadPhase.Moved()) {
        shape->WakeNeighbours();  // Those that it leaves...
        broadPhase.UpdatePairs(*shape);
        shape->WakeNeighbours();  // ...and those that it comes to.
    }
}

void World::SubStep() {
    ++subStepsTaken;
    // Comes before gravity, because gathering can wake bodies and lengthen awakeBodies, and those
    // need accelerating in this sub-step too.
    GatherProblem();
    const btVector3 gravity = ToBullet(settings.gravity);
    for (Body* body : awakeBodies) {
        body->Accelerate(gravity);
    }
    {
        const Stopwatch stopwatch(profile, &Physics::Profile::librarySeconds);
        solver.Solve(problem);
        for (Body* body : awakeBodies) {
            body->LimitSpin();
            btTransform next;
            body->solid.predictIntegratedTransform(subStep, next);
            body->solid.proceedToTransform(next);
        }
    }
    std::ranges::for_each(awakeBodies, &Body::FollowSolver);
    for (Pair* pair : solvedPairs) {
        pair->RecordSolution();
        reports.Watch(*pair);
    }
    for (Link* link : solvedLinks) {
        link->RecordSolution();
    }
}

void World::GatherProblem() {
    problem.bodies.clear();
    problem.manifolds.clear();
    problem.constraints.clear();
    problem.iterations = leastIterations;
    solvedPairs.clear();
    solvedLinks.clear();

    // The list grows as the bodies on it wake those that they touch or hold.
    for (size_t index = 0; index < awakeBodies.size(); ++index) {
        Body& body = *awakeBodies[index];
        problem.bodies.push_back(&body.solid);
        // The most demanding body sets the count for all: 60 beside 10 gives 60, while two that
        // ask for 10 get the least, 40.
        problem.iterations = std::max(problem.iterations, body.owner.SolverIterations());
        for (Link* link : body.links) {
            // A link can be reached from both of its bodies; the stamp lets only the first visit
            // gather it.
            if (std::exchange(link->lastSubStep, subStepsTaken) != subStepsTaken) {
                GatherLink(*link);
            }
        }
        for (const Shape* shape : body.shapes) {
            for (Pair* pair : shape->pairs) {
                if (!pair->isTrigger && std::exchange(pair->lastSubStep, subStepsTaken) != subStepsTaken) {
                    GatherContacts(*pair);
                }
            }
        }
    }
}

void World::GatherLink(Link& link) {
    if (std::exchange(link.lastStep, stepCount) != stepCount) {
        link.stepImpulse = link.stepAngularImpulse = zero;
    }
    WakeIfAsleep(link.own);
    WakeIfAsleep(link.connected);
    link.Prepare();
    problem.constraints.push_back(link.constraint.get());
    solvedLinks.push_back(&link);
}

void World::GatherContacts(Pair& pair) {
    // Only the first sub-step of a step resets the touch, as RecordSolution adds up impulses over
    // them all. Watching the pair while isTouching is false lists it if the listeners last heard
    // of a touch, so one that has ended is still reported.
    if (std::exchange(pair.lastStep, stepCount) != stepCount) {
        pair.isTouching = false;
        pair.touch.impulse = Vec3();
        reports.Watch(pair);
    }
    FindContacts(pair);
    if (pair.manifold.getNumContacts() > 0) {
        WakeIfAsleep(pair.first->body);
        WakeIfAsleep(pair.second->body);
        pair.PrepareForSolver(immovable);
        problem.manifolds.push_back(&pair.manifold);
        solvedPairs.push_back(&pair);
    }
}

void World::FinishBodies() {
    for (Body* body : awakeBodies) {
        // Cleared only after the last sub-step, so that pending impulses stay available to all of
        // them.
        body->pendingImpulse = body->pendingAngularImpulse = zero;
        body->stillSteps = IsStill(*body) ? body->stillSteps + 1 : 0;
        body->PlaceShapes();

        // Writing goes down the tree, from the highest body that moved.
        if (body->writtenStep != stepCount) {
            Body* highest = body;
            // The climb does not stop at a sleeping body: if A is awake, B inside it asleep and C
            // inside B awake, starting from C still finds A.
            for (Body* above = body->outer; above; above = above->outer) {
                highest = above->isAwake ? above : highest;
            }
            highest->WritePoses(stepCount);
        }
    }
    for (Link* link : solvedLinks) {
        if (const auto force = std::exchange(link->breakingForce, std::nullopt)) {
            reports.AddBreak(link->joint, *force);
        }
    }
    // GatherProblem clears this too, but only when a sub-step runs; without one, the next step
    // would walk these links again.
    solvedLinks.clear();
}

void World::UpdateOverlaps() {
    for (Shape* shape : broadPhase.Moved()) {
        broadPhase.UpdatePairs(*shape);
        for (Pair* pair : shape->pairs) {
            // Triggers are tested once a step, at the final poses, even if both shapes moved.
            if (pair->isTrigger && std::exchange(pair->lastStep, stepCount) != stepCount) {
                pair->isTouching = Overlaps(pair->first->geometry.Convex(), pair->first->pose, *pair->second);
                reports.Watch(*pair);
            }
        }
    }
    broadPhase.ForgetMoved();
}

void World::PutStillIslandsToSleep() {
    for (Body* body : awakeBodies) {
        // The members of an island share one verdict, so a body already visited in this step needs
        // no second walk. Sleepers leave the list after the loop, as erasing here would upset it.
        if (body->stillSteps >= stillStepsToSleep && body->visitedStep != stepCount && IsIslandStill(*body)) {
            for (Body* member : island) {
                member->isAwake = false;
                member->Stop();
            }
        }
    }
    std::erase_if(awakeBodies, [](const Body* body) { return !body->isAwake; });
}

/// Leaves the bodies that `start` touches or holds, directly or not, in `island`.
bool World::IsIslandStill(Body& start) {
    const auto reach = [&](Body* body) {
        // The walk ends at a sleeping body and where there is no body at all, so two stacks on the
        // same bodiless ground stay separate islands.
        if (body && body->isAwake && std::exchange(body->visitedStep, stepCount) != stepCount) {
            island.push_back(body);
        }
    };
    island.clear();
    reach(&start);
    for (size_t index = 0; index < island.size(); ++index) {
        const Body& body = *island[index];
        for (const Link* link : body.links) {
            reach(link->Other(body));
        }
        for (const Shape* shape : body.shapes) {
            for (const Pair* pair : shape->pairs) {
                if (pair->manifold.getNumContacts() > 0) {
                    reach(pair->Other(*shape).body);
                }
            }
        }
    }
    return std::ranges::all_of(island, [](const Body* body) { return body->stillSteps >= stillStepsToSleep; });
}

}  // namespace Engine::Dynamics
