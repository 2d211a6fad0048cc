/*
 * Works out for each body, on every update, how far it is from the player, and applies the
 * resulting state to trucks and trailers. Position and rotation give the pose, the pose turns
 * local bounds into world bounds, and the centre of those bounds gives the distance, so each
 * system relies on the one before it. In BoundState, `state` is what this update wants and
 * `prevState` is what was last applied; objects and bodies are touched only when the two differ.
 */
#include "trucks/bodies/body_systems.h"

#include "trucks/control/truck_tools.h"
#include "trucks/trailers/truck_trailer.h"

namespace Korvane::DynamicBody {

using namespace Engine;
using State = BoundState::State;
namespace TruckTools = Physics::Trucks::TruckTools;

void UpdateLocalToWorldSystem::OnUpdate() {
    bodies.Each([](const Ref<Object>& object, LocalToWorld& pose) {
        pose.Value = Compose(object->Position(), object->Rotation());
    });
}

void UpdateWorldBoundsSystem::OnUpdate() {
    bodies.Each([](WorldBounds& bounds, const LocalBounds& local, const LocalToWorld& pose) {
        bounds.aabb = local.aabb.Transformed(pose.Value);
    });
}

void BoundStateUpdateSystem::OnUpdate() {
    constexpr float settlingSpeedSqr = 10.0f;
    // Just after loading, a body has to exceed a squared speed of 10, about 3.2 units per second,
    // to count as moving, so that bodies dropping into place are less likely to do so.
    const bool hasSettled = Time::Now() - levelLoadTime > parameters.timeToIgnoreMovingState;
    minMovingStateSpeedSqr = hasSettled ? parameters.minMovingStateSpeedSqr : settlingSpeedSqr;

    const Vec3 player = parameters.activePosition();
    bodies.Each([&](BoundState& bound, const WorldBounds& bounds) {
        // Squared distances against squared limits. With limits of 100 and 400, a body 5 away is
        // Active, one 15 away (225) Kinematic and one 25 away (625) Inactive. This overwrites
        // Moving each time, so Settle has to set it again.
        const float distanceSqr = LengthSquared(bounds.aabb.center - player);
        if (distanceSqr > parameters.maxActiveStateDistanceSqr) {
            bound.state = State::Inactive;
        } else {
            bound.state = distanceSqr > parameters.minKinematicStateDistanceSqr ? State::Kinematic : State::Active;
        }
    });
    trucks.Each([&](const Ref<Truck>& truck, BoundState& bound, BoundPlantExtent& plants) {
        if (!truck->Owner().IsDoomed()) {
            ApplyToTruck(*truck, bound, plants);
        }
    });
    trailers.Each([&](const Ref<TruckTrailer>& trailer, BoundState& bound, BoundPlantExtent& plants) {
        if (!trailer->Owner().IsDoomed()) {
            ApplyToTrailer(*trailer, bound, plants);
        }
    });
}

void BoundStateUpdateSystem::ApplyToTruck(Truck& truck, BoundState& bound, BoundPlantExtent& plants) const {
    if (bound.state == State::Inactive) {
        // While the engine runs, `prevState` is left alone, so a distant truck stays on and is
        // tested again each update until the engine stops.
        if (bound.prevState != State::Inactive && !truck.IsEngineIgnited()) {
            bound.prevState = State::Inactive;
            TruckTools::SetKinematic(truck, true);
            TruckTools::ResetTransform(truck, true);
            truck.Owner().SetActive(false);
        }
    } else if (Settle(truck.Chassis(), bound, plants)) {
        // The reverse of switching off: there the bodies are made kinematic before the object goes
        // inactive, here the object is active again before they are changed.
        truck.Owner().SetActive(true);
        TruckTools::SetKinematic(truck, bound.state == State::Kinematic);
        if (bound.prevState == State::Inactive) {
            TruckTools::ResetTransform(truck, false);
        }
        bound.prevState = bound.state;
    }
}

void BoundStateUpdateSystem::ApplyToTrailer(TruckTrailer& trailer, BoundState& bound, BoundPlantExtent& plants) const {
    if (bound.state == State::Inactive) {
        if (bound.prevState != State::Inactive) {
            // Recorded for a hitched trailer too, so that its return into range counts as a change
            // and refreshes its plant extent.
            bound.prevState = State::Inactive;
            if (!trailer.IsAttachedToTruck()) {
                TruckTools::SetKinematic(trailer, true);
                TruckTools::ResetTransform(trailer, true);
                trailer.Owner().SetActive(false);
            }
        }
        return;
    }
    const RigidBody* body = trailer.Addon().Body();
    if (!body || !Settle(*body, bound, plants)) {
        return;
    }
    if (!trailer.IsAttachedToTruck()) {
        trailer.Owner().SetActive(true);
        TruckTools::SetKinematic(trailer, bound.state == State::Kinematic);
        if (bound.prevState == State::Inactive) {
            TruckTools::ResetTransform(trailer, false);
        }
    }
    bound.prevState = bound.state;
}

bool BoundStateUpdateSystem::Settle(const RigidBody& body, BoundState& bound, BoundPlantExtent& plants) const {
    // Smooths the squared speed, so a brief jolt does not wake a body. With a coefficient of 0.1,
    // a body at rest that jumps to 4 units per second goes from 0 to 1.6, not 16.
    bound.speedSqr = LerpUnclamped(bound.speedSqr, LengthSquared(body.Velocity()), parameters.stateSpeedLerpCoef);
    if (bound.speedSqr > minMovingStateSpeedSqr) {
        bound.state = State::Moving;
    }
    if (bound.state == bound.prevState) {
        return false;
    }
    plants.extent =
        bound.state == State::Moving ? parameters.plantExtentMovingState : parameters.plantExtentActiveState;
    return true;
}

void AddBodySystems(SystemGroup& simulation) {
    simulation.Add<UpdateLocalToWorldSystem>();
    simulation.Add<UpdateWorldBoundsSystem>();
    simulation.Add<BoundStateUpdateSystem>();
}

}  // namespace Korvane::DynamicBody
