/*
 * Subscribes to the damage, rollover and fuel events of the trucks listed at its first frame, and
 * lets each of them restart one countdown. When the countdown runs out, `Check` counts the fit
 * trucks and, if too few are left, a reason is chosen from their state. A separate routine keeps
 * testing whether a configured pair of vehicles still touches. Both paths end in `Failed`, which
 * passes on the reason, fails the objective and switches this object off; a completed level blocks
 * them through `isLevelOver`.
 */
#include "levels/challenges/fail_watch.h"

#include "engine/core/time.h"
#include "levels/challenges/event_locator.h"
#include "levels/core/level_manager.h"
#include "levels/ports.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Level::Locator {

using namespace Engine;
using Physics::Trucks::TrailersManager;
using Physics::Trucks::TrucksManager;

void Fail::ConnectedTrucks::Describe(Engine::Type<ConnectedTrucks>& type) {
    type.Field("localizationFailString", &ConnectedTrucks::localizationFailString)
        .Field("mainTruckName", &ConnectedTrucks::mainTruckName)
        .Field("slaveIsTruck", &ConnectedTrucks::slaveIsTruck)
        .Field("slaveTruckName", &ConnectedTrucks::slaveTruckName);
}

void Fail::Describe(Engine::Type<Fail>& type) {
    type.Field("delay", &Fail::delay)
        .Field("trucksToFailCount", &Fail::trucksToFailCount)
        .Field("checkLockedTruck", &Fail::checkLockedTruck)
        .Field("checkForChainedTrucks", &Fail::checkForChainedTrucks);
}

void Fail::OnFirstFrame() {
    if (const auto& manager = TrucksManager::Instance()) {
        for (const Ref<Truck>& truck : manager->Trucks()) {
            if (!truck) {
                continue;
            }
            // This list is fixed from here on: a truck spawned later is neither listened to nor
            // counted by `Check`.
            trucks.push_back(truck);
            truck->DamageData().OnChanged.Add(this, &Fail::OnDamageHandler);
            truck->DamageData().OnRollover.Add(this, &Fail::OnRolloverHandler);
            truck->Fuel().OnEmpty.Add(this, &Fail::OnFuelEmptyHandler);
        }
    }
    // After a win the objectives go back to their start for the next run, where no mishap may fail them again.
    if (const auto& level = LevelManager::Instance()) {
        level->Configuration().MainObjectives().OnAllObjectivesCompleted.Add(this, &Fail::OnLevelCompleted);
    }
    StartRoutine(ChainedTrucksOnceListed());
}

Routine Fail::ChainedTrucksOnceListed() {
    // A free trailer that the level's scene places lists itself at its own first frame, which may come after this
    // one; by the next frame every vehicle that the level starts with is listed.
    co_await NextFrame();
    ChainedTrucksUpdate();
}

void Fail::OnDestroy() {
    StopAllRoutines();
    timerRoutine = {};
    for (const Ref<Truck>& truck : trucks) {
        if (truck) {
            truck->DamageData().OnChanged.Remove(this, &Fail::OnDamageHandler);
            truck->DamageData().OnRollover.Remove(this, &Fail::OnRolloverHandler);
            truck->Fuel().OnEmpty.Remove(this, &Fail::OnFuelEmptyHandler);
        }
    }
    if (const auto& level = LevelManager::Instance()) {
        level->Configuration().MainObjectives().OnAllObjectivesCompleted.RemoveOwnedBy(this);
    }
}

void Fail::OnLevelCompleted() {
    // Stopping the routines drops a countdown already under way, and the flag keeps `Restart` from
    // beginning another.
    isLevelOver = true;
    StopAllRoutines();
}

void Fail::OnDamageHandler(int /*delta*/) {
    // The sign of the change does not matter: a repair restarts the countdown too, and `Check`
    // judges only the state the trucks are in at its end.
    Restart();
}

void Fail::OnRolloverHandler(bool /*value*/) {
    Restart();
}

void Fail::OnFuelEmptyHandler() {
    Restart();
}

void Fail::Restart() {
    // Zeroing the shared timer also pushes back a countdown that is already running, so no second
    // routine is needed. With a delay of 3, mishaps at 0 and 2 seconds lead to one check at about
    // 5 seconds.
    timer = 0.0f;
    if (!timerRoutine.IsRunning() && Owner().IsActiveSelf() && !isLevelOver) {
        timerRoutine = StartRoutine(CheckTimerRoutine());
    }
}

Routine Fail::CheckTimerRoutine() {
    while (timer < delay) {
        timer += Time::Delta();
        co_await NextFrame();
    }
    timer = 0.0f;
    // Cleared before `Check`, so that the watch no longer reports itself as waiting while the
    // trucks are judged.
    timerRoutine = {};
    Check();
}

bool Fail::IsFit(const Truck& truck) const {
    const bool isRolled = truck.DamageData().Rollover();
    const bool isWorn = truck.DamageData().IsFull() || truck.Fuel().IsEmpty();
    // The two rules differ over locked trucks. Here a locked truck is never fit; under the rule
    // below it is fit even when wrecked or out of fuel, provided it is not rolled over.
    if (checkLockedTruck) {
        return !truck.Locked() && !isWorn && !isRolled;
    }
    return !isRolled && (truck.Locked() || !isWorn);
}

void Fail::Check() {
    if (isLevelOver) {
        return;
    }
    const auto fit = std::ranges::count_if(trucks, [&](const Ref<Truck>& truck) { return truck && IsFit(*truck); });
    // With a limit of 0 the challenge fails only when no truck is fit. With a limit of 1 and two
    // trucks, losing one leaves 1, which is not above the limit, so it fails through `ReachedOne`.
    // A truck that no longer exists counts as unfit.
    if (fit > trucksToFailCount) {
        return;
    }
    fit == 0 ? ReachedAll() : ReachedOne();
}

void Fail::ReachedAll() {
    std::string reason;
    // Only the driven truck supplies the reason, with damage ahead of rollover and rollover ahead
    // of fuel. The reason stays empty when no truck is driven or the driven one has none of the
    // three.
    if (const Truck* truck = Physics::Trucks::FindActiveTruck()) {
        if (truck->DamageData().IsFull()) {
            reason = "game_fail_damage";
        } else if (truck->DamageData().Rollover()) {
            reason = "game_fail_rollover";
        } else if (truck->Fuel().IsEmpty()) {
            reason = "game_fail_fuel";
        }
    }
    Failed(reason);
}

void Fail::ReachedOne() {
    std::string reason;
    // The first truck in list order with one of the three troubles decides the reason, whichever
    // mishap came last. A truck that is merely locked is passed over.
    for (const Ref<Truck>& truck : trucks) {
        if (!truck) {
            continue;
        }
        const auto& damage = truck->DamageData();
        if (damage.IsFull()) {
            reason = "game_fail_damage";
        } else if (damage.Rollover()) {
            // Kept as it is: another truck on its roof reads as the two having come apart.
            reason = truck->Active() ? "game_fail_rollover" : checkForChainedTrucks.localizationFailString;
        } else if (truck->Fuel().IsEmpty()) {
            reason = "game_fail_fuel";
        } else {
            continue;
        }
        break;
    }
    Failed(reason);
}

void Fail::Failed(const std::string& reason) {
    if (isLevelOver) {
        return;
    }
    // Set before the objective fails, so that the reason is in place for whatever reacts to the
    // failure.
    Ports::SetChallengeFailMessage(reason);
    if (const auto& level = LevelManager::Instance()) {
        level->Configuration().MainObjectives().GetObjective(0).Fail();
    }
    // `Restart` tests this state, so later mishaps start no new countdown.
    Owner().SetActive(false);
}

void Fail::ChainedTrucksUpdate() {
    const ConnectedTrucks& chain = checkForChainedTrucks;
    // The pair check is optional: leaving either name empty turns it off.
    if (chain.mainTruckName.empty() || chain.slaveTruckName.empty()) {
        return;
    }
    const Truck* main = FirstTruckNamed(chain.mainTruckName);
    std::optional<Bounds> slaveBounds;
    if (chain.slaveIsTruck) {
        if (const Truck* slave = FirstTruckNamed(chain.slaveTruckName)) {
            slaveTruck = &slave->Owner();
            slaveBounds = slave->ChassisLocalBounds();
        }
    } else if (const auto& trailers = TrailersManager::Instance()) {
        for (const auto& trailer : trailers->Trailers()) {
            if (trailer && trailer->Addon().Name() == chain.slaveTruckName) {
                slaveTruck = &trailer->Owner();
                slaveBounds = trailer->Addon().LocalBounds();
                break;
            }
        }
    }
    // A missing vehicle is only logged; the pair then goes unwatched and the challenge is not
    // failed for it.
    if (!main || !slaveBounds) {
        Log::Warning("Main or Slave transform not founded!");
        return;
    }
    mainTruck = &main->Owner();
    StartRoutine(CheckChainedTrucks(main->ChassisLocalBounds(), *slaveBounds));
}

// The bounds are taken by value because the routine outlives the locals of `ChainedTrucksUpdate`,
// and they are not measured again later.
Routine Fail::CheckChainedTrucks(Bounds mainBounds, Bounds slaveBounds) {
    const std::string reason = checkForChainedTrucks.localizationFailString;
    while (true) {
        // The first test comes before any wait, so the pair must already touch when the watch
        // starts. A vehicle that no longer exists counts as having come apart.
        if (!mainTruck || !slaveTruck ||
            !Physics::Trucks::TruckTools::IsBoundsIntersected(*mainTruck, mainBounds, *slaveTruck, slaveBounds)) {
            Failed(reason);
            co_return;
        }
        // The pair is sampled twice per second of game time, so a gap that opens and closes
        // between two looks goes unnoticed.
        co_await GameSeconds(0.5f);
    }
}

}  // namespace Korvane::Level::Locator
