/*
 * Keeps achievement progress and the flags behind the rule-based achievements, and moves both to
 * and from the save keys. A new value is clamped and stored in a state object that marks itself
 * dirty, and reaching the capacity raises the completion event. Loading lays stored data over what
 * the assets hold, so it has to come before play changes anything. Saving writes the dirty parts
 * under keys built from enum, level and mill identifiers, while the two visit masks are written
 * each time.
 */
#include "progress/achievements.h"

#include <bit>

namespace Korvane::Achievements {

using namespace Engine;

// Renaming an enumerator changes its key, so progress stored under the old name would no longer be
// found.
std::string_view SaveKeyOf(AchievementType type) {
    return EnumName(type);
}

// An achievement

void AchievementData::AchievementState::Describe(Engine::Type<AchievementState>& type) {
    type.Field("value", &AchievementState::value).Field("isCompleted", &AchievementState::isCompleted);
}

void AchievementData::Describe(Engine::Type<AchievementData>& type) {
    // The state is left out on purpose of this list: it goes through OnAfterLoad and OnBeforeSave
    // instead.
    type.Field("achievementType", &AchievementData::achievementType)
        .Field("capacity", &AchievementData::capacity)
        .Field("achievementIcon", &AchievementData::achievementIcon)
        .Field("localizationNameID", &AchievementData::localizationNameID)
        .Field("localizationDescriptionID", &AchievementData::localizationDescriptionID);
}

void AchievementData::SetValue(float value) {
    // The inner max keeps the upper bound from falling below zero, since std::clamp is undefined
    // when its bounds are reversed. With a capacity of 100, 130 is stored as 100.
    state.SetValue(std::clamp(value, 0.0f, std::max(capacity, 0.0f)));
    // Lowering the value later does not undo the completion, and reaching the capacity again does
    // not raise the event a second time.
    if (state.Value() >= capacity && !state.IsCompleted()) {
        SetIsCompleted(true);
    }
}

void AchievementData::SetIsCompleted(bool value) {
    // Stored before the event is raised, so handlers already see the achievement as completed.
    state.SetIsCompleted(value);
    if (value) {
        OnAchievementCompleted.Raise(*this);
    }
}

void AchievementData::OnAfterLoad(ISaveKeys& save) {
    if (std::optional<AchievementState> stored = save.GetObject<AchievementState>(SaveKeyOf(achievementType))) {
        state = *stored;
        // A state starts out dirty, so without this a freshly loaded one could be written back
        // unchanged.
        state.ResetDirty();
    }
}

void AchievementData::OnBeforeSave(ISaveKeys& save) const {
    if (state.IsDirty()) {
        save.SetObject(SaveKeyOf(achievementType), state);
    }
}

// A lumber mill's and a level's flags

void AchievementsStats::LumberMillData::Describe(Engine::Type<LumberMillData>& type) {
    type.Field("objectiveIndex", &LumberMillData::objectiveIndex)
        .Field("isLongLogsOnly", &LumberMillData::isLongLogsOnly)
        .Field("isShortLogsOnly", &LumberMillData::isShortLogsOnly)
        .Field("isB130Only", &LumberMillData::isB130Only);
}

std::string AchievementsStats::LumberMillData::SavePrefix() const {
    // Objective 2 gives "achievements_lumber_mill_data_2_", to which the callers add the level's
    // name.
    return std::string(saveKeyPrefix) + std::to_string(objectiveIndex) + "_";
}

void AchievementsStats::LumberMillData::Reset() {
    // The flags start true and hold until an unload disproves them. Direct assignment bypasses
    // Set, hence the explicit mark.
    isLongLogsOnly = isShortLogsOnly = isB130Only = true;
    MarkDirty();
}

void AchievementsStats::LevelAchievementStats::Describe(Engine::Type<LevelAchievementStats>& type) {
    type.Field("levelName", &LevelAchievementStats::levelName)
        .Field("isNavigationMapOpened", &LevelAchievementStats::isNavigationMapOpened)
        .Field("isCarefulDriving", &LevelAchievementStats::isCarefulDriving)
        .Field("isActiveTruckChanged", &LevelAchievementStats::isActiveTruckChanged)
        .Field("isAddonChanged", &LevelAchievementStats::isAddonChanged)
        .Field("isAllWatchpointReachedWithUazRoof", &LevelAchievementStats::isAllWatchpointReachedWithUazRoof)
        .Field("lumberMills", &LevelAchievementStats::lumberMills);
}

void AchievementsStats::LevelAchievementStats::Reset() {
    isNavigationMapOpened = isCarefulDriving = isActiveTruckChanged = isAddonChanged = false;
    isAllWatchpointReachedWithUazRoof = true;
    for (LumberMillData& mill : lumberMills) {
        mill.Reset();
    }
    MarkDirty();
}

void AchievementsStats::LevelAchievementStats::OnAfterLoad(ISaveKeys& save) {
    for (LumberMillData& mill : lumberMills) {
        if (std::optional<LumberMillData> stored = save.GetObject<LumberMillData>(mill.SavePrefix() + levelName)) {
            mill = *stored;
        }
    }
}

void AchievementsStats::LevelAchievementStats::OnBeforeSave(ISaveKeys& save) const {
    if (IsDirty()) {
        save.SetObject(SaveKey(), *this);
    }
    // A mill's setters mark that mill and not the level around it, so each has to be checked even
    // when the level is unchanged.
    for (const LumberMillData& mill : lumberMills) {
        if (mill.IsDirty()) {
            save.SetObject(mill.SavePrefix() + levelName, mill);
        }
    }
}

// The whole set

void AchievementsStats::Describe(Engine::Type<AchievementsStats>& type) {
    type.Field("levelsAchievementStats", &AchievementsStats::levelsAchievementStats);
}

AchievementsStats::LevelAchievementStats* AchievementsStats::GetStats(std::string_view levelName) {
    const auto found = std::ranges::find(levelsAchievementStats, levelName, &LevelAchievementStats::LevelName);
    // Points into the vector, so it stays valid only as long as the list is not resized or
    // replaced.
    return found == levelsAchievementStats.end() ? nullptr : &*found;
}

bool AchievementsStats::IsTwoPeeksVisited() const {
    // Counts the visited bits: first and third give 1 | 4 = 5, two bits, so true; third alone
    // gives one bit, so false. The cast is needed because std::popcount takes unsigned types only.
    return std::popcount(static_cast<std::uint32_t>(
               volcanoPeeks & (VolcanoPeek::First | VolcanoPeek::Second | VolcanoPeek::Third))) > 1;
}

void AchievementsStats::OnAfterLoad(ISaveKeys& save) {
    for (LevelAchievementStats& level : levelsAchievementStats) {
        if (std::optional<LevelAchievementStats> stored = save.GetObject<LevelAchievementStats>(level.SaveKey())) {
            level = std::move(*stored);
        }
        // Has to follow the replacement above, which would otherwise overwrite the mills just read
        // from their own keys.
        level.OnAfterLoad(save);
    }
    // A missing key reads as zero, meaning nothing visited yet.
    meadows = save.GetInt(meadowsSaveKey, 0);
    volcanoPeeks = save.GetInt(volcanoPeeksSaveKey, 0);
}

void AchievementsStats::OnBeforeSave(ISaveKeys& save) const {
    for (const LevelAchievementStats& level : levelsAchievementStats) {
        level.OnBeforeSave(save);
    }
    // The masks have no dirty mark of their own, so they are written at each save.
    save.SetInt(meadowsSaveKey, meadows);
    save.SetInt(volcanoPeeksSaveKey, volcanoPeeks);
}

}  // namespace Korvane::Achievements
