// The achievements' records of a scene, hooked to the progress store while the scene runs: in a level the
// achievements manager, in the main menu its companion, which only keeps the records and the stats.
#pragma once

#include "framework/singletons/singletons.h"
#include "levels/objectives/objectives.h"
#include "progress/achievements.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/logs/load_check_point.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Achievements {

using AchievementRecordList = std::vector<std::shared_ptr<AchievementData>>;

/// Subscribes the stats and then every record, in order, to the store's loads and saves; the store calls the loads
/// at once when it has loaded already. Nothing without services. The owner's handlers go again with `Unhook`.
void HookToProgress(const Engine::Referent& owner, const AchievementRecordList& records, AchievementsStats* stats);
void UnhookFromProgress(const Engine::Referent& owner);

/// Writes the progress store now, which carries the achievements. The tutorial keeps no game of its own to save, but
/// what the player earns in it is kept: it stores the progress at its own moments through this.
void StoreProgress();

/// The level's achievements. Each record is one kind; a completion reaches whoever listens to `OnAchievementCompleted`.
/// It turns the game's events into progress through its sinks, and follows what takes time with one tracker routine
/// per kind at most.
class AchievementsManager final : public AchievementKinds,
                                  public Vek::Singletons::SceneSingletonBehaviour<AchievementsManager> {
public:
    using Handler = Engine::Handler<AchievementData&>;
    using Truck = Physics::Trucks::Truck;
    using TruckAddon = Physics::Trucks::TruckAddon;
    using TruckAddonData = Physics::Trucks::TruckAddonData;
    using LevelStats = AchievementsStats::LevelAchievementStats;

    /// The collision damage of one hit above which `STUDENT_DRIVER` is earned.
    static constexpr int studentDriverDamage = 500;
    /// How far some garage must be from where a rescue starts, in m.
    static constexpr float garageMinDistance = 150.0f;
    /// How near a garage the wreck must come, in m.
    static constexpr float rescueGarageDistance = 24.0f;

    static void Describe(Engine::Type<AchievementsManager>& type);

    const AchievementRecordList& Achievements() const { return achievements; }
    /// Null for a kind that the scene has no record of.
    AchievementData* Find(AchievementType kind) const;
    /// 0 for a kind without a record.
    float GetValue(AchievementType kind) const;
    AchievementsStats* Stats() const { return achievementsStats.get(); }
    /// The running level's flags; null before the first frame and for a level without any.
    LevelStats* LevelAchievementStats() const { return levelAchievementStats; }

    /// Adds or removes the handler on every record.
    void AddOnAchievementCompleted(const Handler& handler);
    void RemoveOnAchievementCompleted(const Handler& handler);

    // Tracker routines

    /// Starts the kind's routine, or starts it again from the beginning. Nothing in the tutorial, for a completed
    /// kind, or for one that has no routine in this mode. A routine that ends in its first step is not kept.
    void StartAchievementTracking(AchievementType kind);
    void StopAchievementTracking(AchievementType kind);
    bool IsAchievementTrackingInProgress(AchievementType kind) const;

    /// The active truck stands in a lumber mill's or a log station's area.
    bool IsLumberMillNearby() const { return isLumberMillNearby; }
    void SetIsLumberMillNearby(bool value) { isLumberMillNearby = value; }
    bool IsLogStationNearby() const { return isLogStationNearby; }
    void SetIsLogStationNearby(bool value) { isLogStationNearby = value; }

    // Sinks

    /// A watchpoint was newly reached, after its own goal was counted.
    void OnWatchpointReached();
    /// The delivery of the mill of that main objective is complete.
    void OnLumberMillCompleted(int objectiveIndex);
    /// Before `truck` unloads `truckAddons` at the mill of that main objective.
    void UpdateLumberMillAchievementData(int objectiveIndex, std::span<const Engine::Ref<TruckAddon>> truckAddons,
                                         const Truck& truck);
    /// Right after the unload above.
    void OnDriveCareFullyAchievement();
    void OnActiveTruckChanged();
    /// An add-on or a trailer was installed or attached (true), or removed or detached (false).
    void OnAddonChanged(const TruckAddon& addon, bool isInstall);
    void OnMapMenuShowed();
    /// A challenge was finished, with every bonus goal or not. Only a full finish of a known challenge counts.
    void OnChallengeCompleted(std::string_view challengeName, bool allBonusObjectivesCompleted);
    void OnVolcanoPeekReached(AchievementsStats::VolcanoPeek::Value volcanoPeek);
    void OnMeadowReached(AchievementsStats::Meadow meadow);
    void OnMushroomSquelched() { AddOne(AchievementType::MUSHROOMER); }
    void OnPumpkinSquelched() { AddOne(AchievementType::FARMER); }
    void OnSmallTreeRootBroken() { AddOne(AchievementType::LUMBERJACK); }
    /// A shoreline raises `onStay` in each physics step in which the active truck is on it.
    void BindShorelineAction(Engine::Event<>& onStay);
    void OnWinchCreated();
    /// Logs were placed by a bundle's load button, with the bundle's check points inside the load area.
    void OnAchievementNightOps(std::span<const Engine::Ref<Physics::Trucks::LoadCheckPoint>> loadCheckPoints);
    /// One application of collision damage, in points.
    void OnAchievementStudentDriver(int damageAdd);

private:
    void OnInit() override;
    void OnFirstFrame() override;
    void OnRelease() override;
    void OnApplicationPause(bool isPaused) override;
    void SubscribeToWinch();
    /// In the tutorial, whose level saves nothing by itself, a completion is stored at the end of its frame.
    void OnCompletedInTutorial(AchievementData& record);
    Engine::Routine StoreAtEndOfFrame();
    void CompleteAchievement(AchievementType kind);
    void AddOne(AchievementType kind);
    /// The map's own achievement of a family (0 sim, 1 cloaking, 2 garages); nothing outside the six maps.
    void CompleteMapAchievement(int kindPosition);
    void OnMainObjectiveCompleted();
    void OnBonusObjectiveCompleted(const Level::BonusObjective& objective);
    void OnShorelineStay();
    bool IsCarrierAddon(const TruckAddonData& data) const;
    /// Null, or the lumber mill element of that objective in the level's flags.
    AchievementsStats::LumberMillData* LumberMill(int objectiveIndex) const;
    Engine::Routine TrackerOf(AchievementType kind);

    // The routines, each named after its achievement.
    Engine::Routine DavidTracker();
    Engine::Routine CarChaseTracker();
    Engine::Routine RiseOfMachinesTracker();
    Engine::Routine FishermanTracker();
    Engine::Routine DiverTracker();
    Engine::Routine SisyphusTracker();
    Engine::Routine DriverTracker();
    Engine::Routine DriveCareFullyTracker();
    Engine::Routine RescueTracker();
    Engine::Routine CarrierTracker();
    Engine::Routine UnstoppableTracker();
    Engine::Routine WorldCruiseTracker();
    Engine::Routine BullTracker();

    std::vector<std::shared_ptr<TruckAddonData>> carrierAddons;
    AchievementRecordList achievements;
    std::shared_ptr<AchievementsStats> achievementsStats;
    bool isLumberMillNearby = false;
    bool isLogStationNearby = false;
    LevelStats* levelAchievementStats = nullptr;
    std::map<AchievementType, Engine::RoutineHandle> trackers;
    std::map<AchievementType, std::shared_ptr<AchievementData>> achievementsDict;
    bool isWinchSubscribed = false;
    bool isStarted = false;
    Engine::RoutineHandle storing;
};

/// The main menu's records, for the achievements screen and the cloud-conflict summary, and the reset of a level's
/// flags for a new game.
class MainMenuAchievementsManager final : public Vek::Singletons::SceneSingletonBehaviour<MainMenuAchievementsManager> {
public:
    static void Describe(Engine::Type<MainMenuAchievementsManager>& type);

    const AchievementRecordList& Achievements() const { return achievements; }
    /// Nothing for a level that has no flags.
    void ResetLevelStats(std::string_view levelName);

private:
    void OnInit() override;
    void OnRelease() override;
    /// The version that the player chose may lack records that the other one had: those start afresh.
    void OnConflictResolved();

    std::shared_ptr<AchievementsStats> achievementsStats;
    AchievementRecordList achievements;
};

/// The records that the running scene shows: the level's, or else the main menu's, or none.
const AchievementRecordList* SceneAchievements();

}  // namespace Korvane::Achievements
