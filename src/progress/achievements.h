// The achievements' records: which there are, each one's progress and completion, and the flags that the rule-based
// ones keep over a level or over the whole profile. All of it lives in the progress store and so travels with the
// player's saved game.
#pragma once

#include "engine/scene/assets.h"
#include "engine/ui/graphics/sprite.h"
#include "framework/services/localization/text_id.h"
#include "framework/services/save/dirty.h"
#include "framework/services/save/save_keys.h"

namespace Korvane::Achievements {

using Vek::Services::IDirty;
using Vek::Services::ISaveKeys;

/// Flags whose every change marks them for the next save. A new set is marked.
class DirtyFlags : public IDirty {
public:
    bool IsDirty() const override { return isDirty; }
    void ResetDirty() override { isDirty = false; }

protected:
    template <class T>
    void Set(T& field, const T& value) {
        field = value;
        isDirty = true;
    }
    void MarkDirty() { isDirty = true; }

private:
    bool isDirty = true;
};

/// The kinds of achievement. A kind's name is also its key in the store.
struct AchievementKinds {
    enum class AchievementType : std::int32_t {
        LEVEL_SIM_COAST,
        LEVEL_CLOAKING_COAST,
        LEVEL_GARAGES_COAST,
        LEVEL_SIM_HILL,
        LEVEL_CLOAKING_HILL,
        LEVEL_GARAGES_HILL,
        LEVEL_SIM_PLAINS,
        LEVEL_CLOAKING_PLAINS,
        LEVEL_GARAGES_PLAINS,
        LEVEL_SIM_RIVER,
        LEVEL_CLOAKING_RIVER,
        LEVEL_GARAGES_RIVER,
        LEVEL_SIM_VOLCANO,
        LEVEL_CLOAKING_VOLCANO,
        LEVEL_GARAGES_VOLCANO,
        LEVEL_SIM_FLOOD,
        LEVEL_CLOAKING_FLOOD,
        LEVEL_GARAGES_FLOOD,
        CHALLENGE_CRASH,
        CHALLENGE_HILL,
        CHALLENGE_PARKING,
        CHALLENGE_RIVER,
        CHALLENGE_ROAD,
        CHALLENGE_SANDS,
        CHALLENGE_SWAMP,
        CHALLENGE_VILLAGE,
        CHALLENGE_VULKAN,
        DAVID,
        CAR_CHASE,
        RISE_OF_MACHINES,
        FISHERMAN,
        DIVER,
        SISYPHUS,
        DRIVER,
        DRIVE_CAREFULLY,
        RESCUE,
        CARRIER,
        UNSTOPPABLE,
        STUDENT_DRIVER,
        BLIND_NAVIGATION,
        NIGHT_OPS,
        SIZE_DOES_MATTER,
        SIZE_DOESNT_MATTER,
        EXPLORER,
        OLD_STILL_GOOD,
        BULL,
        ONLY_LOVE,
        VOLCANO_HONK,
        PLUMBER,
        LUMBERJACK,
        MUSHROOMER,
        FARMER,
        WORLD_CRUISE,
        ALL_I_NEED,
        FORESTER,
        BEAUTIFUL_TAN,
        CHALLENGE_DLC3_01,
        CHALLENGE_DLC3_02,
        NUM_ACHIEVEMENTS
    };
};

using AchievementType = AchievementKinds::AchievementType;

/// The key of a kind in the progress store.
std::string_view SaveKeyOf(AchievementType type);

/// One achievement. The asset holds what it is; its state is the player's progress and starts afresh with each load
/// of the asset.
class AchievementData final : public Engine::Asset {
public:
    /// Stored as {"value", "isCompleted"}. A new one is dirty, so that it is written at the next save.
    class AchievementState final : public DirtyFlags {
    public:
        static void Describe(Engine::Type<AchievementState>& type);

        float Value() const { return value; }
        void SetValue(float newValue) { Set(value, newValue); }
        bool IsCompleted() const { return isCompleted; }
        void SetIsCompleted(bool completed) { Set(isCompleted, completed); }

    private:
        float value = 0.0f;
        bool isCompleted = false;
    };

    static void Describe(Engine::Type<AchievementData>& type);

    AchievementType Type() const { return achievementType; }
    float Capacity() const { return capacity; }
    const std::shared_ptr<Engine::Ui::Sprite>& Icon() const { return achievementIcon; }
    const std::string& LocalizationNameID() const { return localizationNameID; }
    const std::string& LocalizationDescriptionID() const { return localizationDescriptionID; }
    const AchievementState& State() const { return state; }

    float Value() const { return state.Value(); }
    /// Kept within 0..capacity. Reaching the capacity completes it, once.
    void SetValue(float value);
    float Progress() const { return state.Value() / capacity; }
    bool IsCompleted() const { return state.IsCompleted(); }
    /// Raises the completion, even when it was complete already.
    void Complete() { SetIsCompleted(true); }
    void Release() { OnAchievementCompleted.Clear(); }
    /// Back to the state of a record that was never stored.
    void ResetState() { state = AchievementState(); }

    /// A missing key keeps the state as it is, dirty or not.
    void OnAfterLoad(ISaveKeys& save);
    /// Writes the state while it is dirty; writing does not clean it.
    void OnBeforeSave(ISaveKeys& save) const;

    Engine::Event<AchievementData&> OnAchievementCompleted;

private:
    void SetIsCompleted(bool value);

    AchievementType achievementType = AchievementType::ALL_I_NEED;
    float capacity = 0.0f;
    std::shared_ptr<Engine::Ui::Sprite> achievementIcon;
    Vek::TextId localizationNameID;
    Vek::TextId localizationDescriptionID;
    AchievementState state;
};

/// The flags behind the achievements that follow rules rather than counts.
class AchievementsStats final : public Engine::Asset {
public:
    static constexpr std::string_view meadowsSaveKey = "ach_stats_meadows";
    static constexpr std::string_view volcanoPeeksSaveKey = "ach_stats_volcano_peeks";

    enum Meadow : std::int32_t { First = 1, Second = 2 };
    struct VolcanoPeek {
        enum Value : std::int32_t { First = 1, Second = 2, Third = 4 };
    };

    /// One lumber mill of one level: whether every unload there was of one kind.
    class LumberMillData final : public DirtyFlags {
    public:
        static constexpr std::string_view saveKeyPrefix = "achievements_lumber_mill_data_";

        static void Describe(Engine::Type<LumberMillData>& type);

        LumberMillData() = default;
        explicit LumberMillData(int index) : objectiveIndex(index) {}

        int ObjectiveIndex() const { return objectiveIndex; }
        bool IsLongLogsOnly() const { return isLongLogsOnly; }
        void SetIsLongLogsOnly(bool value) { Set(isLongLogsOnly, value); }
        bool IsShortLogsOnly() const { return isShortLogsOnly; }
        void SetIsShortLogsOnly(bool value) { Set(isShortLogsOnly, value); }
        bool IsB130Only() const { return isB130Only; }
        void SetIsB130Only(bool value) { Set(isB130Only, value); }
        /// The start of its key, which the level's scene name completes.
        std::string SavePrefix() const;
        void Reset();

    private:
        int objectiveIndex = 0;
        bool isLongLogsOnly = true;
        bool isShortLogsOnly = true;
        bool isB130Only = true;
    };

    /// The flags of one level, for its current run.
    class LevelAchievementStats final : public DirtyFlags {
    public:
        static constexpr std::string_view saveKeyPrefix = "achievements_stats_";

        static void Describe(Engine::Type<LevelAchievementStats>& type);

        const std::string& LevelName() const { return levelName; }
        std::string SaveKey() const { return std::string(saveKeyPrefix) + levelName; }
        std::vector<LumberMillData>& LumberMills() { return lumberMills; }
        const std::vector<LumberMillData>& LumberMills() const { return lumberMills; }

        bool IsNavigationMapOpened() const { return isNavigationMapOpened; }
        void SetIsNavigationMapOpened(bool value) { Set(isNavigationMapOpened, value); }
        bool IsCarefulDriving() const { return isCarefulDriving; }
        void SetIsCarefulDriving(bool value) { Set(isCarefulDriving, value); }
        bool IsActiveTruckChanged() const { return isActiveTruckChanged; }
        void SetIsActiveTruckChanged(bool value) { Set(isActiveTruckChanged, value); }
        bool IsAddonChanged() const { return isAddonChanged; }
        void SetIsAddonChanged(bool value) { Set(isAddonChanged, value); }
        bool IsAllWatchpointReachedWithUazRoof() const { return isAllWatchpointReachedWithUazRoof; }
        void SetIsAllWatchpointReachedWithUazRoof(bool value) { Set(isAllWatchpointReachedWithUazRoof, value); }

        /// For a new game of the level.
        void Reset();
        /// Each mill's own key, when stored, wins over the copy inside this entry.
        void OnAfterLoad(ISaveKeys& save);
        void OnBeforeSave(ISaveKeys& save) const;

    private:
        std::string levelName;
        bool isNavigationMapOpened = false;
        bool isCarefulDriving = false;
        bool isActiveTruckChanged = false;
        bool isAddonChanged = false;
        bool isAllWatchpointReachedWithUazRoof = true;
        std::vector<LumberMillData> lumberMills;
    };

    static void Describe(Engine::Type<AchievementsStats>& type);

    /// Null for a level that has no flags.
    LevelAchievementStats* GetStats(std::string_view levelName);
    const std::vector<LevelAchievementStats>& LevelsAchievementStats() const { return levelsAchievementStats; }

    bool IsMeadowVisited(Meadow meadow) const { return (meadows & meadow) != 0; }
    void SetMeadowVisited(Meadow meadow) { meadows |= meadow; }
    bool IsVolcanoPeekVisited(VolcanoPeek::Value peek) const { return (volcanoPeeks & peek) != 0; }
    void SetVolcanoPeekVisited(VolcanoPeek::Value peek) { volcanoPeeks |= peek; }
    bool IsAllMeadowsVisited() const { return (meadows & (First | Second)) == (First | Second); }
    /// Two or three of the three.
    bool IsTwoPeeksVisited() const;

    void OnAfterLoad(ISaveKeys& save);
    void OnBeforeSave(ISaveKeys& save) const;

private:
    std::vector<LevelAchievementStats> levelsAchievementStats;
    std::int32_t meadows = 0;
    std::int32_t volcanoPeeks = 0;
};

}  // namespace Korvane::Achievements
