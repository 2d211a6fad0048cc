// The engine behind every score, unlock, completion and failure of a level.
//
// A sub-objective is an integer that starts at 0 and is judged against a fail value and a complete value. Objectives
// group sub-objectives, and a set groups objectives. The configuration comes with the level asset; the values are a
// record of their own in the progress store. Handles name an objective or a sub-objective by index, and the set raises
// its events from inside the value setter, possibly nested.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/event.h"
#include "engine/serial/codecs.h"
#include "framework/services/save/dirty.h"
#include "framework/services/save/save_keys.h"

namespace Korvane::Level {

struct SubObjectiveConfiguration {
    static void Describe(Engine::Type<SubObjectiveConfiguration>& type);

    int FailValue() const { return failValue; }
    int CompleteValue() const { return completeValue; }

    int failValue = -1;
    int completeValue = 1;
};

struct ObjectiveConfiguration {
    static void Describe(Engine::Type<ObjectiveConfiguration>& type);

    const std::string& DescriptionId() const { return descriptionId; }
    std::span<const SubObjectiveConfiguration> SubObjectives() const { return subObjectives; }

    std::string descriptionId;  ///< A text id.
    std::vector<SubObjectiveConfiguration> subObjectives;
};

struct LevelMainObjectiveConfiguration : ObjectiveConfiguration {
    static void Describe(Engine::Type<LevelMainObjectiveConfiguration>& type);
};

struct LevelBonusObjectiveConfiguration : ObjectiveConfiguration {
    enum class ObjectiveType : std::int32_t {
        NoDamage = 0,
        Lane = 1,
        CockpitCamera = 2,
        CockpitCameraTrailer = 3,
        NoWinch = 4,
        Birds10 = 5,
        Bridge = 6,
        Pumpkin = 7,
        Watchpoints = 8,
        Night = 9,
        Flowers = 10,
        TrailerVagon = 11,
        Fences = 12,
        NoDifflock = 13,
        RescueUral = 14,
        DeliverUaz = 15,
        NightSwitch = 16,
        DoubleUaz = 17,
        Acceleration = 18,
        ExtraPoints = 19,
        Timer = 20,
        Garages = 21,
        NoRear = 22,
    };

    static void Describe(Engine::Type<LevelBonusObjectiveConfiguration>& type);

    ObjectiveType Type() const { return type; }
    /// The localised description, with the arguments that its type calls for.
    std::string DescriptionText() const;

    ObjectiveType type = ObjectiveType::NoDamage;
};

struct SubObjectivesState {
    static void Describe(Engine::Type<SubObjectivesState>& type);

    std::vector<int> values;  ///< One for each sub-objective of one objective.
};

struct ObjectivesState : Vek::Services::IDirty {
    static void Describe(Engine::Type<ObjectivesState>& type);

    bool IsDirty() const override { return isDirty; }
    void ResetDirty() override { isDirty = false; }
    void SetDirty() { isDirty = true; }

    std::vector<SubObjectivesState> values;  ///< One for each objective.
    bool isDirty = false;
};

struct LevelMainObjectivesState final : ObjectivesState {
    static void Describe(Engine::Type<LevelMainObjectivesState>& type);

    float CompletedTime() const { return time; }
    void SetCompletedTime(float value);

    float time = 0.0f;  ///< Seconds of play at completion; 0 until one is recorded.
};

struct LevelBonusObjectivesState final : ObjectivesState {
    static void Describe(Engine::Type<LevelBonusObjectivesState>& type);
};

/// A set of objectives. `C` is the objective configuration and `S` the stored record of the values.
template <class C, class S>
class Objectives {
public:
    class Objective;

    class SubObjective {
    public:
        SubObjective() = default;
        SubObjective(Objectives* objectives, int objectiveIndex, int subObjectiveIndex)
            : objectives(objectives), objectiveIndex(objectiveIndex), subObjectiveIndex(subObjectiveIndex) {}

        bool IsExist() const {
            return objectives && objectiveIndex >= 0 && objectiveIndex < objectives->Count() &&
                   subObjectiveIndex >= 0 && subObjectiveIndex < objectives->SubCount(objectiveIndex);
        }
        const SubObjectiveConfiguration& Configuration() const {
            return objectives->configurations.at(objectiveIndex).subObjectives.at(subObjectiveIndex);
        }
        int Index() const { return subObjectiveIndex; }
        int ObjectiveIndex() const { return objectiveIndex; }

        int Value() const { return objectives->StoredValue(objectiveIndex, subObjectiveIndex); }
        /// Acts only while it is in process, and raises the events of what the new value makes of it.
        void SetValue(int value) const { objectives->WriteValue(*this, value); }
        /// Where the value stands between 0 and the complete value, 0..1.
        float InterpolatedValue() const {
            const int value = Value();
            const int complete = Configuration().completeValue;
            if (value >= complete) {
                return 1.0f;  // Also for a complete value of 0 or below, which is complete from the start.
            }
            if (value <= 0) {
                return 0.0f;
            }
            return static_cast<float>(value) / static_cast<float>(complete);
        }
        bool IsCompleted() const { return Value() >= Configuration().completeValue; }
        bool IsFailed() const { return Value() <= Configuration().failValue; }
        bool IsInProcess() const { return !IsCompleted() && !IsFailed(); }

        void Complete() const { SetValue(Configuration().completeValue); }
        void Fail() const { SetValue(Configuration().failValue); }
        /// Back to 0, with no check and no events.
        void Reset() const { objectives->StoreValue(objectiveIndex, subObjectiveIndex, 0); }

        Objective GetObjective() const { return {objectives, objectiveIndex}; }

        bool Equals(const SubObjective& other) const {
            return objectives == other.objectives && objectiveIndex == other.objectiveIndex &&
                   subObjectiveIndex == other.subObjectiveIndex;
        }
        bool operator==(const SubObjective& other) const { return Equals(other); }

    private:
        Objectives* objectives = nullptr;
        int objectiveIndex = 0;
        int subObjectiveIndex = 0;
    };

    class Objective {
    public:
        Objective() = default;
        Objective(Objectives* objectives, int objectiveIndex)
            : objectives(objectives), objectiveIndex(objectiveIndex) {}

        bool IsExist() const { return objectives && objectiveIndex >= 0 && objectiveIndex < objectives->Count(); }
        const C& Configuration() const { return objectives->configurations.at(objectiveIndex); }
        int Count() const { return objectives->SubCount(objectiveIndex); }
        int Index() const { return objectiveIndex; }

        /// The sum of the completed and running sub-objectives, or the fail value of the first failed one.
        int Value() const {
            int sum = 0;
            for (const SubObjective& sub : GetSubObjectives()) {
                if (sub.IsFailed()) {
                    return sub.Configuration().failValue;
                }
                sum += sub.IsCompleted() ? sub.Configuration().completeValue : sub.Value();
            }
            return sum;
        }
        /// The mean over its sub-objectives; 1 for one without any, which counts as completed.
        float InterpolatedValue() const {
            const int count = Count();
            if (count == 0) {
                return 1.0f;
            }
            float sum = 0.0f;
            for (const SubObjective& sub : GetSubObjectives()) {
                sum += sub.InterpolatedValue();
            }
            return sum / static_cast<float>(count);
        }
        bool IsCompleted() const {
            return std::ranges::all_of(GetSubObjectives(), [](const SubObjective& sub) { return sub.IsCompleted(); });
        }
        bool IsFailed() const {
            return std::ranges::any_of(GetSubObjectives(), [](const SubObjective& sub) { return sub.IsFailed(); });
        }
        bool IsInProcess() const { return !IsFailed() && !IsCompleted(); }

        void Complete() const { ForEachUntilReset(&SubObjective::Complete); }
        void Fail() const { ForEachUntilReset(&SubObjective::Fail); }
        void Reset() const {
            for (const SubObjective& sub : GetSubObjectives()) {
                sub.Reset();
            }
        }

        SubObjective GetSubObjective(int index) const { return {objectives, objectiveIndex, index}; }
        std::vector<SubObjective> GetSubObjectives() const {
            std::vector<SubObjective> subs;
            subs.reserve(static_cast<size_t>(Count()));
            for (int index = 0; index < Count(); ++index) {
                subs.push_back(GetSubObjective(index));
            }
            return subs;
        }

        bool Equals(const Objective& other) const {
            return objectives == other.objectives && objectiveIndex == other.objectiveIndex;
        }
        bool operator==(const Objective& other) const { return Equals(other); }

    private:
        /// A handler of the first event may end the run and reset the set; the rest of the walk would then act on the
        /// fresh state of the next run, so it stops there.
        void ForEachUntilReset(void (SubObjective::*action)() const) const {
            const int resets = objectives->resetCount;
            for (const SubObjective& sub : GetSubObjectives()) {
                if (objectives->resetCount != resets) {
                    return;
                }
                (sub.*action)();
            }
        }

        Objectives* objectives = nullptr;
        int objectiveIndex = 0;
    };

    static void Describe(Engine::Type<Objectives>& type) {
        type.Field("configurations", &Objectives::configurations).Field("saveKey", &Objectives::saveKey);
    }

    Objectives() = default;
    // Handles point at the set, so it stays where it is.
    Objectives(const Objectives&) = delete;
    Objectives& operator=(const Objectives&) = delete;

    int Count() const { return static_cast<int>(configurations.size()); }
    std::span<const C> Configurations() const { return configurations; }
    const std::string& SaveKey() const { return saveKey; }
    /// Null until the first load.
    const S* State() const { return state ? &*state : nullptr; }
    S* State() { return state ? &*state : nullptr; }

    /// Not checked: an index out of range gives a handle that does not exist.
    Objective GetObjective(int index) { return {this, index}; }
    SubObjective GetSubObjective(int objectiveIndex, int subObjectiveIndex) {
        return {this, objectiveIndex, subObjectiveIndex};
    }
    std::vector<Objective> GetObjectives() {
        std::vector<Objective> all;
        all.reserve(static_cast<size_t>(Count()));
        for (int index = 0; index < Count(); ++index) {
            all.push_back(GetObjective(index));
        }
        return all;
    }
    std::vector<SubObjective> GetSubObjectives() {
        std::vector<SubObjective> all;
        for (const Objective& objective : GetObjectives()) {
            std::ranges::copy(objective.GetSubObjectives(), std::back_inserter(all));
        }
        return all;
    }

    int CompletedCount() { return CountOf(&Objective::IsCompleted); }
    int FailedCount() { return CountOf(&Objective::IsFailed); }
    int InProcessCount() { return CountOf(&Objective::IsInProcess); }
    bool IsAllCompleted() { return CompletedCount() == Count(); }
    bool IsAllFailed() { return FailedCount() == Count(); }
    /// An empty handle when there is none.
    Objective FirstInProcessObjective() { return FirstOf(&Objective::IsInProcess); }
    Objective FirsCompletedObjective() { return FirstOf(&Objective::IsCompleted); }

    /// A stored record is taken as it is, except that its arrays are fitted to the configuration: values that still
    /// have a sub-objective keep it, missing ones start at 0. A record that cannot be read counts as none.
    void OnAfterLoad(Vek::Services::ISaveKeys& save) {
        state = save.GetObject<S>(saveKey);
        if (!state) {
            state.emplace();
        }
        state->values.resize(configurations.size());
        for (size_t index = 0; index < configurations.size(); ++index) {
            state->values[index].values.resize(configurations[index].subObjectives.size());
        }
    }
    void OnBeforeSave(Vek::Services::ISaveKeys& save) {
        if (state && state->IsDirty()) {
            save.SetObject(saveKey, *state);
            state->ResetDirty();
        }
    }
    /// Every value back to 0, without events, and every subscriber dropped.
    void Reset() {
        ++resetCount;
        if (state) {
            for (SubObjective& sub : GetSubObjectives()) {
                sub.Reset();
            }
        }
        OnAllObjectivesCompleted.Clear();
        OnObjectiveCompleted.Clear();
        OnObjectiveFailed.Clear();
        OnSubObjectiveCompleted.Clear();
        OnSubObjectiveFailed.Clear();
    }

    Engine::Event<> OnAllObjectivesCompleted;
    Engine::Event<Objective> OnObjectiveCompleted;
    Engine::Event<Objective> OnObjectiveFailed;
    Engine::Event<SubObjective> OnSubObjectiveCompleted;
    Engine::Event<SubObjective> OnSubObjectiveFailed;

protected:
    std::vector<C> configurations;
    std::string saveKey;
    std::optional<S> state;

private:
    int SubCount(int objectiveIndex) const {
        return static_cast<int>(configurations.at(objectiveIndex).subObjectives.size());
    }
    /// 0 before the first load.
    int StoredValue(int objectiveIndex, int subObjectiveIndex) const {
        return state ? state->values.at(objectiveIndex).values.at(subObjectiveIndex) : 0;
    }
    void StoreValue(int objectiveIndex, int subObjectiveIndex, int value) {
        if (!state) {
            throw Engine::Error("the objectives \"{}\" are used before they are loaded", saveKey);
        }
        state->values.at(objectiveIndex).values.at(subObjectiveIndex) = value;
        state->SetDirty();
    }

    void WriteValue(const SubObjective& sub, int value) {
        if (!sub.IsInProcess()) {
            return;
        }
        StoreValue(sub.ObjectiveIndex(), sub.Index(), value);
        if (sub.IsCompleted()) {
            OnSubObjectiveCompleted.Raise(sub);
            if (const Objective objective = sub.GetObjective(); objective.IsCompleted()) {
                OnObjectiveCompleted.Raise(objective);
                if (IsAllCompleted()) {
                    OnAllObjectivesCompleted.Raise();
                }
            }
        } else if (sub.IsFailed()) {
            OnSubObjectiveFailed.Raise(sub);
            OnObjectiveFailed.Raise(sub.GetObjective());
        }
    }

    int CountOf(bool (Objective::*test)() const) {
        return static_cast<int>(
            std::ranges::count_if(GetObjectives(), [test](const Objective& o) { return (o.*test)(); }));
    }
    Objective FirstOf(bool (Objective::*test)() const) {
        for (const Objective& objective : GetObjectives()) {
            if ((objective.*test)()) {
                return objective;
            }
        }
        return {};
    }

    int resetCount = 0;
};

class LevelMainObjectives : public Objectives<LevelMainObjectiveConfiguration, LevelMainObjectivesState> {
public:
    static void Describe(Engine::Type<LevelMainObjectives>& type);

    const std::string& DescriptionID() const { return descriptionID; }
    float CompletedTime() const { return state ? state->CompletedTime() : 0.0f; }
    void SetCompletedTime(float value);

private:
    std::string descriptionID;  ///< The text id of the level's main goal.
};

class LevelBonusObjectives : public Objectives<LevelBonusObjectiveConfiguration, LevelBonusObjectivesState> {
public:
    using ObjectiveType = LevelBonusObjectiveConfiguration::ObjectiveType;

    static void Describe(Engine::Type<LevelBonusObjectives>& type);

    /// The first of that type; -1 when there is none.
    int GetObjectiveIndex(ObjectiveType type) const;
    Objective GetObjective(ObjectiveType type) { return Objectives::GetObjective(GetObjectiveIndex(type)); }
    SubObjective GetSubObjective(ObjectiveType type, int subObjectiveIndex) {
        return Objectives::GetSubObjective(GetObjectiveIndex(type), subObjectiveIndex);
    }
    using Objectives::GetObjective;
    using Objectives::GetSubObjective;
};

using MainObjective = LevelMainObjectives::Objective;
using MainSubObjective = LevelMainObjectives::SubObjective;
using BonusObjective = LevelBonusObjectives::Objective;
using BonusSubObjective = LevelBonusObjectives::SubObjective;

}  // namespace Korvane::Level
