/*
 * Trigger and event handlers here turn places reached and things found into goal progress. Both
 * kinds of watchpoint go through one shared reveal routine, then deactivate themselves; one
 * records its progress in a sub-objective, the other in a save key. The flower field works the
 * same way but accepts only trucks, while birds and pumpkins have no trigger and listen to events
 * raised elsewhere. Goals are looked up by type, and the handlers check that the run is open or
 * leave the completion to the base class.
 */
#include "levels/bonus/exploration.h"

#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/breakables/breakable_object.h"
#include "levels/core/level_manager.h"
#include "levels/locators/attached_log_scavenge.h"
#include "levels/locators/random_truck.h"
#include "levels/ports.h"
#include "terrain/environment/birds_manager.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level::Locator::BonusObjective {

using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

namespace {

// Picks the locators of one type and runs the action on those within the radius, the edge
// included. Height counts: a spot 200 metres across and 100 metres up is about 223.6 metres away
// and is left out.
template <class T>
void ForEachWithin(std::span<Base* const> locators, Locator::Type type, const Engine::Vec3& point, auto action) {
    for (T* locator : LocatorsOf<T>(locators, type)) {
        if (glm::distance(locator->Owner().Position(), point) <= uncloakRadius) {
            action(*locator);
        }
    }
}

}  // namespace

void RevealAround(const Engine::Vec3& point, const std::shared_ptr<Engine::AudioClip>& clip, bool isExploringPiles) {
    std::vector<Base*> locators;
    // Without a level manager the list stays empty, so nothing is unlocked or explored, but the
    // map and the toast still follow.
    if (const auto& manager = LevelManager::Instance()) {
        locators = manager->Locators();
    }
    // Takes the spot type that both random and locked trucks can be passed as, so one action
    // serves both searches.
    const auto unlock = [](LockedTruckSpot& spot) { spot.Unlock(); };
    // A watchpoint of a goal shows the map before it unlocks; one without a goal unlocks first. Only the order of
    // the toasts tells the two apart.
    if (isExploringPiles) {
        // The map is given a flat position, while the searches below measure in 3D, so a truck
        // inside the revealed circle can still stay locked if it is much higher or lower.
        Ports::UncloakMap(XZ(point), uncloakRadius);
        Ports::ShowQueuedInfo(Vek::Services::Localize("game_watchpoint_reached"), clip);
    }
    ForEachWithin<RandomTruck>(locators, Locator::Type::RandomTruck, point, unlock);
    ForEachWithin<LockedTruck>(locators, Locator::Type::LockedTruck, point, unlock);
    if (isExploringPiles) {
        ForEachWithin<AttachedLogScavenge>(locators, Locator::Type::AttachedLogScavenge, point,
                                           [](AttachedLogScavenge& pile) { pile.ExploreFromWatchpoint(); });
    } else {
        Ports::UncloakMap(XZ(point), uncloakRadius);
        Ports::ShowQueuedInfo(Vek::Services::Localize("game_watchpoint_reached"), clip);
    }
}

// Watchpoint

void Watchpoint::Describe(Engine::Type<Watchpoint>& type) {
    type.Field("subObjectiveIndex", &Watchpoint::subObjectiveIndex)
        .Field("uncloackAudioClip", &Watchpoint::uncloackAudioClip);
}

void Watchpoint::OnFirstFrame() {
    const SubGoal sub = SubObjective();
    if (sub.IsExist() && sub.IsCompleted()) {
        Owner().SetActive(false);  // Reached before the reload; the map keeps what it revealed then.
    }
}

void Watchpoint::OnEnable() {
    if (LevelConfiguration* level = CurrentLevel()) {
        level->BonusObjectives().OnObjectiveCompleted.Add(this, &Watchpoint::OnBonusObjectiveCompleted);
    }
}

void Watchpoint::OnDisable() {
    if (LevelConfiguration* level = CurrentLevel()) {
        level->BonusObjectives().OnObjectiveCompleted.Remove(this, &Watchpoint::OnBonusObjectiveCompleted);
    }
}

// Each watchpoint that is listening gets this event, so the flag is tested first and set only
// once. The mode test has to precede the static_cast, which does not check the type.
void Watchpoint::OnBonusObjectiveCompleted(Goal completed) {
    LevelConfiguration* level = CurrentLevel();
    if (level && level->Mode() == LevelMode::SinglePlayer &&
        completed.Configuration().Type() == GoalType::Watchpoints) {
        SinglePlayerConfiguration::State& state = static_cast<SinglePlayerConfiguration&>(*level).SingleState();
        if (!state.ReachAllWatchpoints()) {
            state.SetReachAllWatchpoints(true);
        }
    }
}

void Watchpoint::OnTriggerEnter(Engine::Collider&, Engine::Collider&) {
    // The order matters: this watchpoint should still be active and listening while its
    // sub-objective completes, because that may complete the whole goal and raise the event
    // handled above.
    Reach();
    Owner().SetActive(false);
}

void Watchpoint::Reach() {
    // The reveal comes before the checks, so the map opens and trucks unlock even when the run is
    // over or the level has no such sub-objective.
    RevealAround(Owner().Position(), uncloackAudioClip, true);
    const SubGoal sub = SubObjective();
    if (!IsRunOpen() || !sub.IsExist() || sub.IsCompleted()) {
        return;
    }
    sub.Complete();
    Ports::ReportWatchpointReached();
    // Only the watchpoint that finishes the goal shows the result. In a goal that needs three, the
    // first two are just reported and the third also brings the hint.
    if (const Goal goal = sub.GetObjective(); goal.IsCompleted()) {
        ShowResultHint(goal, false);
    }
}

// WatchpointWithoutObjective

void WatchpointWithoutObjective::Describe(Engine::Type<WatchpointWithoutObjective>& type) {
    type.Field("subObjectiveIndex", &WatchpointWithoutObjective::subObjectiveIndex)
        .Field("uncloackAudioClip", &WatchpointWithoutObjective::uncloackAudioClip)
        .Field("saveKey", &WatchpointWithoutObjective::saveKey);
}

// Scene "Dam" with index 2 gives "ChallengeState_Dam_watchpointNoObjective_2". Two of these in one
// scene need different indices, or they would share one saved state.
std::string WatchpointWithoutObjective::SaveKeyFor(std::string_view sceneName, int subObjectiveIndex) {
    return fmt::format("ChallengeState_{}_watchpointNoObjective_{}", sceneName, subObjectiveIndex);
}

void WatchpointWithoutObjective::OnWake() {
    Base::OnWake();
    // The key is ready before the first frame adds the save callbacks that use it.
    saveKey = SaveKeyFor(CurrentSceneName(), subObjectiveIndex);
}

void WatchpointWithoutObjective::OnFirstFrame() {
    // These callbacks last until destruction, not just while active, because a reached watchpoint
    // is inactive and must still be saved as reached.
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().Add(this, &WatchpointWithoutObjective::OnBeforeSave);
        services->CloudSave().OnAfterLoad().Add(this, &WatchpointWithoutObjective::OnAfterLoad);
    }
}

void WatchpointWithoutObjective::OnDestroy() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().Remove(this, &WatchpointWithoutObjective::OnBeforeSave);
        services->CloudSave().OnAfterLoad().Remove(this, &WatchpointWithoutObjective::OnAfterLoad);
    }
}

void WatchpointWithoutObjective::OnAfterLoad(ISaveKeys& save) {
    // At 0.4 seconds the key is deleted and the watchpoint stays; at exactly 1.0 the run counts as
    // started, and a stored true removes it. A missing key reads as not reached.
    if (CurrentPlayTime() < startedPlayTime) {
        save.DeleteKey(saveKey);
    } else if (save.GetBool(saveKey, false)) {
        Owner().SetActive(false);
    }
}

void WatchpointWithoutObjective::OnBeforeSave(ISaveKeys& save) {
    if (IsRunOpen()) {
        // Being inactive is the only record of having been reached, so anything else that
        // deactivates the owner would be saved as a visit too.
        save.SetBool(saveKey, !Owner().IsActiveSelf());
    }
}

// The collider is not examined, so anything that enters the trigger counts.
void WatchpointWithoutObjective::OnTriggerEnter(Engine::Collider&, Engine::Collider&) {
    RevealAround(Owner().Position(), uncloackAudioClip, false);
    Owner().SetActive(false);
}

// Flowers

void Flowers::Describe(Engine::Type<Flowers>&) {}

void Flowers::OnFirstFrame() {
    flowersObjective = FindGoal(GoalType::Flowers);
    // A field whose goal is already completed is removed at the start, so driving through it
    // cannot report the goal again.
    if (flowersObjective.IsExist() && flowersObjective.IsCompleted()) {
        Owner().SetActive(false);
    }
}

void Flowers::OnTriggerEnter(Engine::Collider&, Engine::Collider& other) {
    const Engine::RigidBody* body = other.AttachedBody();
    // Colliders that belong to no truck leave the field in place for the next visitor.
    if (body && body->Owner().GetInParents<Physics::Trucks::Truck>()) {
        CompleteWithHint(flowersObjective);
        Owner().SetActive(false);
    }
}

// Birds

void Birds::Describe(Engine::Type<Birds>&) {}

void Birds::OnFirstFrame() {
    birdsObjective = FindSubGoal(GoalType::Birds10, 0);
    // For the rest of the level, not only while enabled.
    if (LevelConfiguration* level = CurrentLevel()) {
        level->BonusObjectives().OnObjectiveCompleted.Add(this, &Birds::OnBonusObjectiveCompleted);
    }
}

void Birds::OnEnable() {
    // Counting follows the enabled state, unlike the completion listener added in the first frame.
    if (const auto& birds = BirdsManager::Instance()) {
        birds->OnSpawned.Add(this, &Birds::OnSpawned);
    }
}

void Birds::OnDisable() {
    if (const auto& birds = BirdsManager::Instance()) {
        birds->OnSpawned.Remove(this, &Birds::OnSpawned);
    }
}

// The objectives engine takes the value only while the sub-objective is open, and completes it at its limit.
void Birds::OnSpawned(int count) {
    // The new birds are added to the value the sub-objective already holds: 4 with 3 more becomes
    // 7. No separate tally is kept here.
    if (IsRunOpen() && birdsObjective.IsExist()) {
        birdsObjective.SetValue(birdsObjective.Value() + count);
    }
}

void Birds::OnBonusObjectiveCompleted(Goal completed) {
    // Other bonus goals raise the same event, so the completed goal is compared with the one that
    // owns the bird count before its hint is shown.
    if (birdsObjective.IsExist() && completed.Equals(birdsObjective.GetObjective())) {
        ShowResultHint(completed, false);
    }
}

// Pumpkin

void Pumpkin::Describe(Engine::Type<Pumpkin>&) {}

void Pumpkin::OnFirstFrame() {
    pumpkinObjective = FindGoal(GoalType::Pumpkin);
}

void Pumpkin::OnEnable() {
    // The event is static and names no particular pumpkin, so one listener covers them all and
    // must be removed again on disable.
    PumpkinBreakHandler::OnGroundJointBreak().Add(this, &Pumpkin::OnPumpkinBroken);
}

void Pumpkin::OnDisable() {
    PumpkinBreakHandler::OnGroundJointBreak().Remove(this, &Pumpkin::OnPumpkinBroken);
}

}  // namespace Korvane::Level::Locator::BonusObjective
