// The watch over a truck that pushes without moving, or lies wrecked.
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "tutorial/controller/tutorial_manager.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial {

using namespace Engine;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckControl;

namespace {

bool IsPushing(const TruckControl& control) {
    return control.IsAccelerating() || control.IsDecelerating();
}

/// The player pushes, the truck hardly moves over the ground, and no pin of the script holds it.
bool IsStuck(const Truck& truck, const TruckControl& control) {
    // Vertical speed is left out, so a truck that only bounces on the spot, say at (0, 2, 0), has
    // a ground speed of 0 and can still count as stuck.
    const Vec3 velocity = truck.Chassis().Velocity();
    const float groundSpeed = glm::length(Vec2(velocity.x, velocity.z));
    return IsPushing(control) && groundSpeed < TutorialManager::stuckSpeed && !SequenceManager::TruckPin(truck);
}

/// On its side or roof, fully damaged, or out of fuel.
bool IsWrecked(const Truck& truck) {
    // Up().y runs from 1 upright over 0 on its side to -1 on the roof, so one lower bound covers
    // both.
    const bool isOverturned = truck.Owner().Up().y < TutorialManager::overturnedUp;
    return isOverturned || truck.DamageData().IsFull() || truck.Fuel().Current() == 0.0f;
}

}  // namespace

void TutorialManager::StartProcessBroken() {
    if (!processBrokenCoro.IsRunning()) {
        processBrokenCoro = StartRoutine(ProcessBroken());
    }
}

void TutorialManager::StopProcessBroken() {
    processBrokenCoro.Stop();
    processBrokenCoro = {};
}

Routine TutorialManager::ProcessBroken() {
    bool isStuck = false;
    float stuckTimer = 0.0f;
    bool isWrecked = false;
    while (true) {
        const Truck* truck = Physics::Trucks::FindActiveTruck();
        const auto& control = TruckControl::Instance();
        if (truck && control) {
            if (truck->IsEngineEnabled(true)) {
                if (IsStuck(*truck, *control)) {
                    // Letting go of the pedals neither adds to the timer nor clears it, so short
                    // pushes add up until the truck moves.
                    stuckTimer += Time::Delta();
                    isStuck = isStuck || stuckTimer >= stuckSeconds;
                } else if (IsPushing(*control)) {
                    isStuck = false;
                    stuckTimer = 0.0f;
                    OnTruckMoved.Raise();
                }
                // Clearing the timer with the flag lets a truck that stays stuck raise the event
                // again after another full stuckSeconds.
                if (isStuck && !isWrecked) {
                    OnTruckStuck.Raise();
                    isStuck = false;
                    stuckTimer = 0.0f;
                }
            } else {
                // Wrecks are judged only while the engine is off; with it running the last verdict
                // stands.
                isWrecked = IsWrecked(*truck);
            }
            if (isWrecked) {
                brokenTime += Time::Delta();
                if (brokenTime >= brokenSeconds) {
                    OnTutorialFail(0.0f);
                    isWrecked = false;
                }
            } else {
                brokenTime = 0.0f;
            }
        }
        // Stands outside the checks, so a frame without a truck also yields; otherwise the loop
        // would never give control back.
        co_await NextFrame();
    }
}

}  // namespace Korvane::Tutorial
