/*
 * Three bonus goals are judged here by callbacks that share state set up in the first frame. The
 * countdown loses unscaled time each frame and ends in one shared switch-off, reached when time
 * runs out, when the main objectives are done, or at once if the star was won in another run. The
 * midnight switch only changes the world and records its use; the verdict comes later, when the
 * active truck leaves the trigger. The overshoot bonus keeps no progress of its own and looks at
 * the main objective that finished last.
 */
#include "levels/bonus/clock_goals.h"

#include "engine/core/time.h"
#include "framework/services/services_manager.h"
#include "levels/core/level_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/control/trucks_manager.h"

namespace Korvane::Level::Locator::BonusObjective {

using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

// Timer

void Timer::Describe(Engine::Type<Timer>& type) {
    type.Field("startTimer", &Timer::startTimer).Field("saveKey", &Timer::saveKey);
}

void Timer::OnFirstFrame() {
    // Must be set before the save callbacks are added below, since both read or write under this
    // key. A scene named "Dam" gives "Dam_timer".
    saveKey = CurrentSceneName() + std::string(saveKeySuffix);
    timerObjective = FindGoal(GoalType::Timer);
    if (LevelConfiguration* level = CurrentLevel()) {
        level->MainObjectives().OnObjectiveCompleted.Add(this, &Timer::OnMainObjectiveCompleted);
    }
    // Returning here leaves the save callbacks unsubscribed, so a run whose star is already won
    // neither restores nor stores a countdown.
    if (IsCompletedInOtherRun(timerObjective)) {
        SwitchOff();
        return;
    }
    Ports::UpdateHudTimer(startTimer);
    Ports::SetHudTimerActive(true);
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().Add(this, &Timer::OnBeforeSave);
        services->CloudSave().OnAfterLoad().Add(this, &Timer::OnAfterLoad);
    }
}

void Timer::OnDestroy() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnBeforeSave().Remove(this, &Timer::OnBeforeSave);
        services->CloudSave().OnAfterLoad().Remove(this, &Timer::OnAfterLoad);
    }
}

// A run that has not really begun counts from the full time, whatever an earlier run left in the store.
void Timer::OnAfterLoad(ISaveKeys& save) {
    // With 270 stored, a play time of 90 seconds restores 270, while 0.5 or exactly 1.0 gives the
    // full 360. A missing key also falls back to 360.
    startTimer = CurrentPlayTime() > startedPlayTime ? save.GetFloat(saveKey, timerLimit) : timerLimit;
    // After the switch-off this still receives loads, so the HUD is left alone unless the
    // countdown is running.
    if (IsEnabled()) {
        Ports::UpdateHudTimer(startTimer);
    }
}

void Timer::OnBeforeSave(ISaveKeys& save) {
    if (IsRunOpen()) {  // A run that is over leaves nothing behind for the next one.
        save.SetFloat(saveKey, startTimer);
    }
}

void Timer::OnFrame() {
    // Unscaled time keeps passing when the game's time scale is zero, so the pause has to come
    // from this early return.
    if (Ports::IsMenuShowing("GameMenu") || Ports::IsMenuShowing("ChallengeWelcomeMenu")) {
        return;
    }
    startTimer -= Engine::Time::UnscaledDelta();
    // Only the displayed value is clamped. With 0.01 left and a frame of 0.016, the field becomes
    // -0.006, the HUD shows 0 and the goal fails in the same frame.
    Ports::UpdateHudTimer(std::max(startTimer, 0.0f));
    if (startTimer <= 0.0f) {
        FailWithHint(timerObjective);
        SwitchOff();
    }
}

void Timer::OnMainObjectiveCompleted() {
    // The event comes for each main objective, so the countdown goes on until the last one is
    // done.
    if (!AreMainObjectivesCompleted()) {
        return;
    }
    // A goal that is already failed or completed is left as it is, but the countdown is switched
    // off either way.
    if (IsRunOpen() && timerObjective.IsExist() && timerObjective.IsInProcess()) {
        timerObjective.Complete();
    }
    SwitchOff();
}

void Timer::SwitchOff() {
    Ports::SetHudTimerActive(false);
    if (LevelConfiguration* level = CurrentLevel()) {
        level->MainObjectives().OnObjectiveCompleted.Remove(this, &Timer::OnMainObjectiveCompleted);
    }
    SetEnabled(false);
}

// NightSwitch

void NightSwitch::Describe(Engine::Type<NightSwitch>&) {}

void NightSwitch::OnFirstFrame() {
    nightSwitchObjective = FindGoal(GoalType::NightSwitch);
    LevelConfiguration* level = CurrentLevel();
    // The mode test must come before the static_cast below, which does not check the type itself.
    if (!level || level->Mode() != LevelMode::Challenge || !nightSwitchObjective.IsExist()) {
        return;  // A challenge without this goal has no star to look up.
    }
    const ChallengeConfiguration::State& state = static_cast<ChallengeConfiguration&>(*level).ChallengeState();
    std::vector<bool> won = state.CompletedBonusObjectives();
    // The stored list can be shorter than the number of goals. With two entries and three goals,
    // index 2 reads as not won instead of running past the end.
    won.resize(level->BonusObjectives().Count(), false);
    if (won[nightSwitchObjective.Index()] || state.IsNightSwitched() || nightSwitchObjective.IsFailed()) {
        return;
    }
    hint = Ports::ShowStandardHint(Vek::Services::Localize(hintTextId));
    Ports::ShowNightSwitcher(Engine::Handler<>(this, &NightSwitch::OnSwitched));
}

// Freezing the clock keeps it at midnight until the truck leaves the zone. The recorded flag stops
// the first frame from offering the switch again.
void NightSwitch::OnSwitched() {
    Ports::RemoveHint(hint);
    if (const auto& clock = DayTime::DayTimeManager::Instance()) {
        clock->SetDayTime(DayTime::DayTimePreset::MiddleNight);
        clock->SetIsDayTimeFreeze(true);
    }
    if (Physics::Trucks::Truck* truck = Physics::Trucks::FindActiveTruck()) {
        truck->EnableHeadLight(true);
    }
    if (LevelConfiguration* level = CurrentLevel(); level && level->Mode() == LevelMode::Challenge) {
        static_cast<ChallengeConfiguration&>(*level).ChallengeState().SetIsNightSwitched(true);
    }
}

void NightSwitch::OnTriggerExit(Engine::Collider&, Engine::Collider& other) {
    const Engine::RigidBody* body = other.AttachedBody();
    const Physics::Trucks::Truck* truck = body ? body->Owner().GetInParents<Physics::Trucks::Truck>() : nullptr;
    // Other trucks leaving the zone are ignored, and so is an exit after the run or the goal is
    // over.
    if (!truck || truck != Physics::Trucks::FindActiveTruck() || !IsRunOpen() || !nightSwitchObjective.IsExist() ||
        !nightSwitchObjective.IsInProcess()) {
        return;
    }
    // Read once so that the verdict, the hint and the HUD agree. It asks the clock, not whether
    // the switch was used.
    const bool isNight = DayTime::IsNight();
    if (isNight) {
        nightSwitchObjective.Complete();
    } else {
        nightSwitchObjective.Fail();
    }
    Ports::RemoveHint(hint);
    ShowResultHint(nightSwitchObjective, !isNight);
    if (!isNight) {
        Ports::HideNightSwitcher();
    }
    // One exit by the active truck settles the goal, so the zone goes away whatever the result.
    Owner().SetActive(false);
}

// ExtraPoints

void ExtraPoints::Describe(Engine::Type<ExtraPoints>& type) {
    type.Field("minValue", &ExtraPoints::minValue);
}

void ExtraPoints::OnEnable() {
    if (LevelConfiguration* level = CurrentLevel()) {
        level->MainObjectives().OnObjectiveCompleted.Add(this, &ExtraPoints::OnMainObjectiveCompleted);
    }
}

void ExtraPoints::OnDisable() {
    if (LevelConfiguration* level = CurrentLevel()) {
        level->MainObjectives().OnObjectiveCompleted.Remove(this, &ExtraPoints::OnMainObjectiveCompleted);
    }
}

void ExtraPoints::OnMainObjectiveCompleted(MainObjective completed) {
    // The count is tested because sub-objective 0 is read next.
    if (!AreMainObjectivesCompleted() || completed.Count() == 0) {
        return;
    }
    // With the default of 7, a value of 7 wins and 6 changes nothing; the goal is not failed here.
    if (completed.GetSubObjective(0).Value() >= minValue) {
        CompleteUnguarded(FindGoal(GoalType::ExtraPoints), true);
    }
}

}  // namespace Korvane::Level::Locator::BonusObjective
