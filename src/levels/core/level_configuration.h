// The level assets: what a level is (its scene, locators, truck slots, trailers and objectives) and, while the game
// runs, the progress saved for it.
//
// The progress store is the truth: each load of it replaces the asset's state by what it holds; a reset on leaving the
// level only clears memory. Only `ResetSaves` erases the stored progress.
#pragma once

#include "engine/ui/graphics/sprite.h"
#include "framework/services/save/dirty.h"
#include "framework/services/save/save_keys.h"
#include "framework/tools/values/value_with_state.h"
#include "levels/core/truck_state.h"
#include "levels/objectives/objectives.h"

namespace Korvane::Level {

namespace Locator {
class Base;
}

enum class LevelMode : std::int32_t { SinglePlayer = 0, Challenge = 1, Tutorial = 2 };

class LevelConfiguration : public Engine::Asset {
public:
    /// The progress of one level. A play time of 0 means that it was never started.
    class State : public Vek::Services::IDirty {
    public:
        static void Describe(Engine::Type<State>& type);

        virtual ~State() = default;

        float Time() const { return time; }
        /// These three are dirty after every write, even of the same value.
        void SetTime(float value) { Store(time, value); }
        float FuelConsumed() const { return fuelConsumed; }
        void SetFuelConsumed(float value) { Store(fuelConsumed, value); }
        float DistanceTraveled() const { return distanceTraveled; }
        void SetDistanceTraveled(float value) { Store(distanceTraveled, value); }

        bool IsNew() const { return time == 0.0f; }
        /// A new level becomes a started one.
        void SetNotNew();

        bool IsDirty() const override { return isDirty; }
        void ResetDirty() override { isDirty = false; }
        virtual void Reset();

    protected:
        template <class T>
        void Store(T& field, T value) {
            field = value;
            isDirty = true;
        }
        /// Dirty only when the value changes.
        template <class T>
        void Change(T& field, T value) {
            if (field != value) {
                Store(field, value);
            }
        }

    private:
        float time = 0.0f;              ///< Seconds of game time.
        float fuelConsumed = 0.0f;      ///< Fuel units burnt by the driven truck.
        float distanceTraveled = 0.0f;  ///< Metres driven by the driven truck.
        bool isDirty = false;
    };

    static void Describe(Engine::Type<LevelConfiguration>& type);

    const std::string& SceneName() const { return sceneName; }
    const std::string& CaptionID() const { return captionID; }
    /// The content pack that the level came in; empty for the game's own levels.
    const std::string& DlcId() const { return dlcId; }
    const std::shared_ptr<Engine::Ui::Sprite>& Icon() const { return icon; }
    Engine::Object* LocatorsTemplate() const { return locatorsTemplate.Get(); }
    Level::Trucks& Trucks() { return trucks; }
    const Level::Trucks& Trucks() const { return trucks; }
    Level::Trailers& Trailers() { return trailers; }
    LevelMainObjectives& MainObjectives() { return mainObjectives; }
    LevelBonusObjectives& BonusObjectives() { return bonusObjectives; }
    /// The active locators of the template, not of its placed copy, in hierarchy order.
    std::vector<Locator::Base*> Locators() const;

    virtual State& Status() = 0;
    virtual LevelMode Mode() const = 0;
    virtual bool IsHard() const = 0;
    virtual void OnAfterLoad(Vek::Services::ISaveKeys& save) = 0;
    virtual void OnBeforeSave(Vek::Services::ISaveKeys& save) = 0;
    /// In memory only: everything back to its configured start, and every objective subscriber dropped.
    virtual void Reset();
    /// Erases the level's progress in the progress store and empties the per-level file. From then on, nothing more of
    /// the run that was reset is written, until the store is loaded again.
    void ResetSaves();
    /// Raised at the start of every `ResetSaves`, while the asset still holds the run that is being erased.
    static Engine::Event<LevelConfiguration&>& OnSavesResetting();
    /// True from `ResetSaves` until the next load.
    bool IsSavesReset() const { return isSavesReset; }

protected:
    /// The objectives, then the trucks and trailers, in that order.
    void LoadParts(Vek::Services::ISaveKeys& save);
    void SaveParts(Vek::Services::ISaveKeys& save);
    /// The parts, then the state record under `key`, or a fresh record when none is stored.
    template <class S>
    void LoadWithState(Vek::Services::ISaveKeys& save, const std::string& key, S& record) {
        LoadParts(save);
        std::optional<S> stored = save.GetObject<S>(key);
        record = stored ? std::move(*stored) : S();
    }
    /// The parts, then the state record when it is dirty.
    template <class S>
    void SaveWithState(Vek::Services::ISaveKeys& save, const std::string& key, S& record) {
        if (isSavesReset) {
            return;
        }
        SaveParts(save);
        if (record.IsDirty()) {
            save.SetObject(key, record);
            record.ResetDirty();
        }
    }

    std::string sceneName;  ///< The key of the level in the tables and in every save key of it.
    std::string captionID;
    std::string dlcId;
    std::shared_ptr<Engine::Ui::Sprite> icon;
    Engine::Ref<Engine::Object> locatorsTemplate;
    Level::Trucks trucks;
    Level::Trailers trailers;
    LevelMainObjectives mainObjectives;
    LevelBonusObjectives bonusObjectives;
    bool isSavesReset = false;
};

class SinglePlayerConfiguration final : public LevelConfiguration {
public:
    enum class MainObjectiveType : std::int32_t {
        DeliverFromLogStation = 0,
        DeliverFromScavengeAndLogStation = 1,
        DeliverOnlyFromScavenge = 2,
    };

    class State final : public LevelConfiguration::State {
    public:
        static void Describe(Engine::Type<State>& type);

        bool IsHardcore() const { return hard != 0; }
        void SetIsHardcore(bool value) { Change(hard, Byte(value)); }
        bool IsBestHardcore() const { return bestHard != 0; }
        void SetIsBestHardcore(bool value) { Change(bestHard, Byte(value)); }
        int NumTimesRescued() const { return numTimesRescued; }
        void SetNumTimesRescued(int value) { Change(numTimesRescued, value); }
        int BestBalancePoints() const { return balancePoints; }
        void SetBestBalancePoints(int value) { Change(balancePoints, value); }
        bool UnlockAllGarages() const { return unlockAllGarages != 0; }
        void SetUnlockAllGarages(bool value) { Change(unlockAllGarages, Byte(value)); }
        bool ReachAllWatchpoints() const { return reachAllWatchpoints != 0; }
        void SetReachAllWatchpoints(bool value) { Change(reachAllWatchpoints, Byte(value)); }

        /// The mode, the best results and the unlocks survive it.
        void Reset() override;

    private:
        static std::uint8_t Byte(bool value) { return value ? 1 : 0; }

        std::uint8_t hard = 0;  ///< The current game is played in hard mode.
        std::uint8_t bestHard = 0;
        int numTimesRescued = 0;
        int balancePoints = 0;  ///< The cheapest line-up that completed it; 0 while it never was.
        std::uint8_t unlockAllGarages = 0;
        std::uint8_t reachAllWatchpoints = 0;
    };

    static constexpr std::string_view savePrefix = "SingleState_";

    static void Describe(Engine::Type<SinglePlayerConfiguration>& type);

    int RequiredLogPoints() const { return requiredLogPoints; }
    MainObjectiveType MainObjective() const { return mainObjectiveType; }
    /// The number of slots that the player may fill.
    int SlotsCountOverride() const;
    std::string SaveKeyState() const { return std::string(savePrefix) + sceneName; }
    State& SingleState() { return state; }

    State& Status() override { return state; }
    LevelMode Mode() const override { return LevelMode::SinglePlayer; }
    bool IsHard() const override { return state.IsHardcore(); }
    void OnAfterLoad(Vek::Services::ISaveKeys& save) override;
    void OnBeforeSave(Vek::Services::ISaveKeys& save) override;

private:
    int requiredLogPoints = 0;
    MainObjectiveType mainObjectiveType = MainObjectiveType::DeliverFromLogStation;
    Tools::IntWithState slotsCountOverride;
    State state;
};

class ChallengeConfiguration final : public LevelConfiguration {
public:
    static constexpr float noDayTime = -Engine::largestFloat;

    class State final : public LevelConfiguration::State {
    public:
        static void Describe(Engine::Type<State>& type);

        /// The hour 0..24, or `noDayTime`.
        float DayTime() const { return dayTime; }
        void SetDayTime(float value) { Store(dayTime, value); }
        bool IsDayTimeFreeze() const { return isDayTimeFreeze; }
        void SetIsDayTimeFreeze(bool value) { Store(isDayTimeFreeze, value); }
        bool IsNightSwitched() const { return isNightSwitched; }
        void SetIsNightSwitched(bool value) { Store(isNightSwitched, value); }
        const std::vector<int>& CompletedBonusObjectivesCurrentRun() const {
            return completedBonusObjectivesCurrentRun;
        }
        void AddIndexToCompletedBonusObjectivesCurrentRun(int index);
        const std::vector<bool>& CompletedBonusObjectives() const { return completedBonusObjectives; }
        void SetCompletedBonusObjectives(std::vector<bool> value) {
            Change(completedBonusObjectives, std::move(value));
        }

        /// The stars of earlier runs survive it.
        void Reset() override;

    private:
        float dayTime = noDayTime;
        bool isDayTimeFreeze = false;
        bool isNightSwitched = false;
        std::vector<int> completedBonusObjectivesCurrentRun;
        std::vector<bool> completedBonusObjectives;
    };

    static constexpr std::string_view savePrefix = "ChallengeState_";

    static void Describe(Engine::Type<ChallengeConfiguration>& type);

    const std::string& RequiredLevelName() const { return requiredLevelName; }
    const std::string& NextLevelName() const { return nextLevelName; }
    std::string SaveKeyState() const { return std::string(savePrefix) + sceneName; }
    State& ChallengeState() { return state; }

    State& Status() override { return state; }
    LevelMode Mode() const override { return LevelMode::Challenge; }
    bool IsHard() const override { return false; }
    void OnAfterLoad(Vek::Services::ISaveKeys& save) override;
    void OnBeforeSave(Vek::Services::ISaveKeys& save) override;

private:
    std::string requiredLevelName;
    std::string nextLevelName;
    State state;
};

class TutorialConfiguration final : public LevelConfiguration {
public:
    static void Describe(Engine::Type<TutorialConfiguration>& type);

    State& Status() override { return state; }
    LevelMode Mode() const override { return LevelMode::Tutorial; }
    bool IsHard() const override { return false; }
    /// Its play time starts at 0 on every load, and it writes nothing.
    void OnAfterLoad(Vek::Services::ISaveKeys& save) override;
    void OnBeforeSave(Vek::Services::ISaveKeys&) override {}

private:
    State state;
};

}  // namespace Korvane::Level
