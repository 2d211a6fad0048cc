/*
 * Moves a level's progress between the level asset and the save store, and wipes it when a run
 * ends. Loading and saving go through the parts first (objectives, trucks, trailers) and then a
 * state record that is written only when dirty. Each kind of level differs in which record it
 * keeps and what a reset spares. ResetSaves ties this together: it resets the asset in the middle
 * of a cloud save, so that the blank state is what gets stored, and then sets isSavesReset, which
 * blocks further writes until the next load.
 */
#include "levels/core/level_configuration.h"

#include "framework/services/services_manager.h"
#include "levels/locators/base.h"
#include "terrain/environment/day_time_manager.h"

namespace Korvane::Level {

using Engine::Type;
using Vek::Services::ISaveKeys;
using Vek::Services::ServicesManager;

void LevelConfiguration::State::Describe(Type<State>& type) {
    type.Field("time", &State::time).Field("fuelConsumed", &State::fuelConsumed);
    type.Field("distanceTraveled", &State::distanceTraveled);
}

// Exactly 0 means never started, so a tiny non-zero time marks the level as begun. A level that
// already has play time is left unchanged.
void LevelConfiguration::State::SetNotNew() {
    if (time == 0.0f) {
        Store(time, 0.0001f);
    }
}

// Going through Store marks the record dirty, even when the values were already 0. SaveWithState
// skips a clean record, so without this the old one would stay in the store.
void LevelConfiguration::State::Reset() {
    Store(time, 0.0f);
    Store(fuelConsumed, 0.0f);
    Store(distanceTraveled, 0.0f);
}

void LevelConfiguration::Describe(Type<LevelConfiguration>& type) {
    type.Field("sceneName", &LevelConfiguration::sceneName).Field("captionID", &LevelConfiguration::captionID);
    type.Field("dlcId", &LevelConfiguration::dlcId);
    type.Field("icon", &LevelConfiguration::icon).Field("locatorsTemplate", &LevelConfiguration::locatorsTemplate);
    type.Field("trucks", &LevelConfiguration::trucks).Field("trailers", &LevelConfiguration::trailers);
    type.Field("mainObjectives", &LevelConfiguration::mainObjectives);
    type.Field("bonusObjectives", &LevelConfiguration::bonusObjectives);
}

std::vector<Locator::Base*> LevelConfiguration::Locators() const {
    return locatorsTemplate ? Locator::FindLocators(*locatorsTemplate) : std::vector<Locator::Base*>{};
}

void LevelConfiguration::Reset() {
    // Virtual on both sides: the level supplies its own record, and that record's override decides
    // which results outlive the run.
    Status().Reset();
    mainObjectives.Reset();
    bonusObjectives.Reset();
    trucks.Reset();
    trailers.Reset();
}

// One event is shared by all levels, so a handler has to tell from its argument which level is
// being reset.
Engine::Event<LevelConfiguration&>& LevelConfiguration::OnSavesResetting() {
    struct Holder {
        Engine::Event<LevelConfiguration&> event;
    };
    return Engine::PerRun<Holder>().event;
}

void LevelConfiguration::ResetSaves() {
    // Comes before anything is cleared, as this is the last point at which handlers can still read
    // the run's results.
    OnSavesResetting().Raise(*this);
    ServicesManager& services = *ServicesManager::Instance();
    // Added last, so it runs after every other handler of this save, the level manager's among them, and what it
    // writes is what is stored.
    const Engine::Handler<ISaveKeys&> reset(this, [this](ISaveKeys& save) {
        // The flag has to be down here, or SaveWithState would return at once and the blank state
        // would never be written. It goes up again afterwards to block later saves. Reset makes
        // the record dirty again even if an earlier handler of this save has just written it.
        isSavesReset = false;
        Reset();
        OnBeforeSave(save);
        isSavesReset = true;
    });
    services.CloudSave().OnBeforeSave().Add(reset);
    services.CloudSave().Save();
    // The handler must not outlive this one save, otherwise each later cloud save would wipe the
    // level again.
    services.CloudSave().OnBeforeSave().Remove(reset);
    // Even a store that refused the save before its first load holds no more of this run.
    isSavesReset = true;

    const Engine::Handler<ISaveKeys&> erase(this, [](ISaveKeys& save) { save.DeleteAll(); });
    services.FileSave().OnBeforeSave().Add(erase);
    services.FileSave().Save();
    services.FileSave().OnBeforeSave().Remove(erase);
}

void LevelConfiguration::LoadParts(ISaveKeys& save) {
    // A load ends the block set by ResetSaves, so progress made from here on is saved again.
    isSavesReset = false;
    mainObjectives.OnAfterLoad(save);
    bonusObjectives.OnAfterLoad(save);
    trucks.OnAfterLoad(save);
    trailers.OnAfterLoad(save);
}

void LevelConfiguration::SaveParts(ISaveKeys& save) {
    mainObjectives.OnBeforeSave(save);
    bonusObjectives.OnBeforeSave(save);
    trucks.OnBeforeSave(save);
    trailers.OnBeforeSave(save);
}

void SinglePlayerConfiguration::State::Describe(Type<State>& type) {
    type.Base<LevelConfiguration::State>().Field("hard", &State::hard).Field("bestHard", &State::bestHard);
    type.Field("numTimesRescued", &State::numTimesRescued).Field("balancePoints", &State::balancePoints);
    type.Field("unlockAllGarages", &State::unlockAllGarages);
    type.Field("reachAllWatchpoints", &State::reachAllWatchpoints);
}

// The base call marks the record dirty, which also gets the plain assignment below it saved.
void SinglePlayerConfiguration::State::Reset() {
    LevelConfiguration::State::Reset();
    numTimesRescued = 0;
}

void SinglePlayerConfiguration::Describe(Type<SinglePlayerConfiguration>& type) {
    type.Base<LevelConfiguration>().Field("requiredLogPoints", &SinglePlayerConfiguration::requiredLogPoints);
    type.Field("mainObjectiveType", &SinglePlayerConfiguration::mainObjectiveType);
    type.Field("slotsCountOverride", &SinglePlayerConfiguration::slotsCountOverride);
}

// The override can only lower the count: with 4 slots, an override of 2 gives 2 and one of 6 gives
// 4. When it is switched off, all 4 count.
int SinglePlayerConfiguration::SlotsCountOverride() const {
    const int slots = trucks.SlotsCount();
    return slotsCountOverride.State() ? std::min(slots, slotsCountOverride.Value()) : slots;
}

void SinglePlayerConfiguration::OnAfterLoad(ISaveKeys& save) {
    LoadWithState(save, SaveKeyState(), state);
}

void SinglePlayerConfiguration::OnBeforeSave(ISaveKeys& save) {
    SaveWithState(save, SaveKeyState(), state);
}

void ChallengeConfiguration::State::Describe(Type<State>& type) {
    type.Base<LevelConfiguration::State>().Field("dayTime", &State::dayTime);
    type.Field("isDayTimeFreeze", &State::isDayTimeFreeze).Field("isNightSwitched", &State::isNightSwitched);
    type.Field("completedBonusObjectivesCurrentRun", &State::completedBonusObjectivesCurrentRun);
    type.Field("completedBonusObjectives", &State::completedBonusObjectives);
}

// Repeats are not filtered: an index passed twice is listed twice.
void ChallengeConfiguration::State::AddIndexToCompletedBonusObjectivesCurrentRun(int index) {
    completedBonusObjectivesCurrentRun.push_back(index);
    Store(dayTime, dayTime);  // Marks it dirty.
}

void ChallengeConfiguration::State::Reset() {
    LevelConfiguration::State::Reset();
    isDayTimeFreeze = false;
    isNightSwitched = false;
    // Makes the next load leave the clock alone, instead of carrying the old run's hour into a new
    // one.
    dayTime = noDayTime;
    completedBonusObjectivesCurrentRun = {};
}

void ChallengeConfiguration::Describe(Type<ChallengeConfiguration>& type) {
    type.Base<LevelConfiguration>().Field("requiredLevelName", &ChallengeConfiguration::requiredLevelName);
    type.Field("nextLevelName", &ChallengeConfiguration::nextLevelName);
}

void ChallengeConfiguration::OnAfterLoad(ISaveKeys& save) {
    LoadWithState(save, SaveKeyState(), state);
    // A resumed challenge goes on at the hour at which it was left.
    const auto& clock = DayTime::DayTimeManager::Instance();
    // A fresh record holds noDayTime, so a challenge without stored progress keeps the hour that
    // the clock already has. The record must be loaded before this test.
    if (state.DayTime() != noDayTime && clock) {
        clock->SetIsDayTimeFreeze(state.IsDayTimeFreeze());
        clock->SetDayTime(state.DayTime());
    }
}

void ChallengeConfiguration::OnBeforeSave(ISaveKeys& save) {
    // The parts are handed to the store on every save, the record only when dirty, and neither
    // after ResetSaves until the level is loaded again.
    SaveWithState(save, SaveKeyState(), state);
}

void TutorialConfiguration::Describe(Type<TutorialConfiguration>& type) {
    type.Base<LevelConfiguration>();
}

void TutorialConfiguration::OnAfterLoad(ISaveKeys& save) {
    LoadParts(save);
    // Nothing is read for the record: a new one replaces it, so time, fuel and distance from an
    // earlier tutorial run do not carry over.
    state = State();
}

}  // namespace Korvane::Level
