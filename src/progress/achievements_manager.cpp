/*
 * Turns events of the running scene into achievement progress and keeps that progress hooked to
 * the cloud save. In a level, OnInit builds the lookup by kind and hooks the save store,
 * OnFirstFrame subscribes to trucks, winch and objectives, and OnRelease undoes these
 * subscriptions. Events then arrive at the sinks, which either set flags in the level's stats, add
 * to a record's value, or complete a record once the flags and objectives allow it. Achievements
 * that need watching over time run as routines held in one map by kind, started and stopped by the
 * sinks. The main menu has a smaller manager that only hooks its records and resets state.
 */
#include "progress/achievements_manager.h"

#include "framework/services/services_manager.h"
#include "levels/breakables/breakable_object.h"
#include "levels/core/level_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/plants/plant_physics_component.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Achievements {

using namespace Engine;
using Vek::Services::ServicesManager;

namespace {

// OnChallengeCompleted compares these names exactly, so a challenge missing from the table
// completes nothing. A new challenge achievement needs a row here.
constexpr std::pair<std::string_view, AchievementType> challengeAchievements[] = {
    {"chlg_crash", AchievementType::CHALLENGE_CRASH},     {"chlg_hill", AchievementType::CHALLENGE_HILL},
    {"chlg_parking", AchievementType::CHALLENGE_PARKING}, {"chlg_river", AchievementType::CHALLENGE_RIVER},
    {"chlg_road", AchievementType::CHALLENGE_ROAD},       {"chlg_sands", AchievementType::CHALLENGE_SANDS},
    {"chlg_swamp", AchievementType::CHALLENGE_SWAMP},     {"chlg_village", AchievementType::CHALLENGE_VILLAGE},
    {"chlg_vulkan", AchievementType::CHALLENGE_VULKAN},   {"chlg_dlc3_01", AchievementType::CHALLENGE_DLC3_01},
    {"chlg_dlc3_02", AchievementType::CHALLENGE_DLC3_02},
};

// Pairs the callback with the owner's address. UnhookFromProgress removes handlers by that
// address, so a handler added without it would stay in the store after the owner is gone.
template <class Lambda>
Handler<ISaveKeys&> SaveHandler(const Referent& owner, Lambda lambda) {
    return {&owner, std::move(lambda)};
}

}  // namespace

// The callbacks capture raw pointers to the stats and records, not shared ownership. The owner
// must therefore keep both alive until UnhookFromProgress has run. Null stats and null records are
// skipped.
void HookToProgress(const Referent& owner, const AchievementRecordList& records, AchievementsStats* stats) {
    const auto& services = ServicesManager::Instance();
    if (!services) {
        return;
    }
    Vek::Services::ICloudSaveService& store = services->CloudSave();
    // The handlers belong to the owner, so that its release takes them all away.
    if (stats) {
        store.OnAfterLoad().Add(SaveHandler(owner, [stats](ISaveKeys& save) { stats->OnAfterLoad(save); }));
        store.OnBeforeSave().Add(SaveHandler(owner, [stats](ISaveKeys& save) { stats->OnBeforeSave(save); }));
    }
    for (const auto& record : records) {
        if (record) {
            AchievementData* data = record.get();
            store.OnAfterLoad().Add(SaveHandler(owner, [data](ISaveKeys& save) { data->OnAfterLoad(save); }));
            store.OnBeforeSave().Add(SaveHandler(owner, [data](ISaveKeys& save) { data->OnBeforeSave(save); }));
        }
    }
}

// Must get the same object that was passed to HookToProgress, since handlers are matched by its
// address. Without services there is nothing to remove.
void UnhookFromProgress(const Referent& owner) {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnAfterLoad().RemoveOwnedBy(&owner);
        services->CloudSave().OnBeforeSave().RemoveOwnedBy(&owner);
    }
}

void StoreProgress() {
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().Save();
    }
}

// The result points into the manager's own list, so it is valid only while that manager lives.
// Fetch it again after a scene change instead of keeping it.
const AchievementRecordList* SceneAchievements() {
    if (const auto& level = AchievementsManager::Instance()) {
        return &level->Achievements();
    }
    if (const auto& menu = MainMenuAchievementsManager::Instance()) {
        return &menu->Achievements();
    }
    return nullptr;
}

// The level's manager

namespace {

using Level::LevelMode;
using ObjectiveType = Level::LevelBonusObjectives::ObjectiveType;

// The order is part of the rule: CompleteMapAchievement turns a scene's position here into an
// AchievementType value. Reordering or inserting a scene shifts the achievements of the scenes
// after it.
constexpr std::string_view mapScenes[] = {"level_coast", "level_hill",    "level_plains",
                                          "level_river", "level_volcano", "level_flood"};

// With no current level the mode counts as single player, so the rules gated by IsSinglePlayer
// stay open in that case.
LevelMode RunningMode() {
    const Level::LevelConfiguration* level = Level::CurrentLevel();
    return level ? level->Mode() : LevelMode::SinglePlayer;
}

bool IsSinglePlayer() {
    return RunningMode() == LevelMode::SinglePlayer;
}

// A case-sensitive substring test on the name of the truck's owner, so a name with a prefix or
// suffix around the part still matches. Renaming a truck object can silently switch off the rules
// that use this.
bool NameContains(const Physics::Trucks::Truck& truck, std::string_view part) {
    return truck.Owner().Name().find(part) != std::string::npos;
}

}  // namespace

void AchievementsManager::Describe(Type<AchievementsManager>& type) {
    type.Field("carrierAddons", &AchievementsManager::carrierAddons)
        .Field("achievements", &AchievementsManager::achievements)
        .Field("achievementsStats", &AchievementsManager::achievementsStats);
}

// The dictionary shares ownership with the list. If two records had the same type, the later one
// would win the lookup, although both would still be hooked to the store.
void AchievementsManager::OnInit() {
    for (const auto& record : achievements) {
        if (record) {
            achievementsDict[record->Type()] = record;
        }
    }
    // These break events are reached through static accessors rather than through an object of
    // this level, so OnRelease has to remove the handlers explicitly.
    Level::PumpkinBreakHandler::OnGroundJointBreak().Add(this, &AchievementsManager::OnPumpkinSquelched);
    Level::MushroomBreakHandler::OnGroundJointBreak().Add(this, &AchievementsManager::OnMushroomSquelched);
    GameTerrain::TreeBreakHandler::OnGroundJointBreak().Add(this, &AchievementsManager::OnSmallTreeRootBroken);
    SubscribeToWinch();
    HookToProgress(*this, achievements, achievementsStats.get());
}

void AchievementsManager::SubscribeToWinch() {
    // The winch wakes first in a level; should it come later, the first frame subscribes.
    const auto& winch = Physics::Trucks::WinchManager::Instance();
    // The flag lets both OnInit and OnFirstFrame call this without adding the handlers twice; a
    // second pair would restart the BULL routine twice for each winch.
    if (!winch || isWinchSubscribed) {
        return;
    }
    // BULL is followed only while a winch exists: creating one starts the routine from the
    // beginning, and removing it stops the routine.
    winch->OnWinchCreated.Add(this, [this] { StartAchievementTracking(AchievementType::BULL); });
    winch->OnWinchRemoved.Add(this, [this] { StopAchievementTracking(AchievementType::BULL); });
    isWinchSubscribed = true;
}

void AchievementsManager::OnFirstFrame() {
    // Fetched before any truck or objective handler is added below, so those handlers already find
    // the level's flags. It stays null when the scene has no stats, and the sinks check for that.
    levelAchievementStats = achievementsStats ? achievementsStats->GetStats(Level::CurrentSceneName()) : nullptr;
    SubscribeToWinch();
    if (const auto& winch = Physics::Trucks::WinchManager::Instance()) {
        // Separate from the BULL handler added in SubscribeToWinch: this one examines what the
        // winch is attached to and may start FISHERMAN.
        winch->OnWinchCreated.Add(this, &AchievementsManager::OnWinchCreated);
    }
    if (const auto& trucks = Physics::Trucks::TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.Add(this, &AchievementsManager::OnActiveTruckChanged);
    }
    if (const auto& level = Level::LevelManager::Instance()) {
        // The lambda drops the objective argument, because the rule looks at the state of all main
        // objectives and not at the one just finished.
        level->Configuration().MainObjectives().OnObjectiveCompleted.Add(
            this, [this](const Level::MainObjective&) { OnMainObjectiveCompleted(); });
        level->Configuration().BonusObjectives().OnObjectiveCompleted.Add(
            this, [this](const Level::BonusObjective& objective) { OnBonusObjectiveCompleted(objective); });
    }
    // Only the tutorial listens to its own completions. The handler goes on the records in the
    // dictionary, which OnInit has filled by now.
    if (RunningMode() == LevelMode::Tutorial) {
        AddOnAchievementCompleted(Handler(this, &AchievementsManager::OnCompletedInTutorial));
    }
    // Opens the store on application pause; a pause before the first frame writes nothing.
    isStarted = true;
    // These three are followed from the first frame without a triggering event. In the tutorial,
    // or for a record already completed, the calls return without starting anything.
    StartAchievementTracking(AchievementType::CAR_CHASE);
    StartAchievementTracking(AchievementType::RISE_OF_MACHINES);
    StartAchievementTracking(AchievementType::DRIVER);
}

void AchievementsManager::OnRelease() {
    // Routines stop before the handlers and records they may depend on are taken away.
    for (const auto& [kind, routine] : trackers) {
        routine.Stop();
    }
    trackers.clear();
    Level::PumpkinBreakHandler::OnGroundJointBreak().RemoveOwnedBy(this);
    Level::MushroomBreakHandler::OnGroundJointBreak().RemoveOwnedBy(this);
    GameTerrain::TreeBreakHandler::OnGroundJointBreak().RemoveOwnedBy(this);
    // Other managers may already be gone when the level is torn down, so each is checked before
    // its events are touched.
    if (const auto& trucks = Physics::Trucks::TrucksManager::Instance()) {
        trucks->OnActiveTruckChanged.RemoveOwnedBy(this);
    }
    if (const auto& winch = Physics::Trucks::WinchManager::Instance()) {
        winch->OnWinchCreated.RemoveOwnedBy(this);
        winch->OnWinchRemoved.RemoveOwnedBy(this);
    }
    if (const auto& level = Level::LevelManager::Instance()) {
        level->Configuration().MainObjectives().OnObjectiveCompleted.RemoveOwnedBy(this);
        level->Configuration().BonusObjectives().OnObjectiveCompleted.RemoveOwnedBy(this);
    }
    UnhookFromProgress(*this);
    // Comes after the store has been unhooked, so no load or save callback can reach a record that
    // has been released.
    for (const auto& record : achievements) {
        if (record) {
            record->Release();
        }
    }
}

void AchievementsManager::OnApplicationPause(bool isPaused) {
    // A level saves the store itself as the application goes; the tutorial does not.
    if (isPaused && isStarted && RunningMode() == LevelMode::Tutorial) {
        StoreProgress();
    }
}

void AchievementsManager::OnCompletedInTutorial(AchievementData&) {
    // Completions may come inside a physics step, and several in one frame: one store after the frame covers them.
    if (!storing.IsRunning()) {
        storing = StartRoutine(StoreAtEndOfFrame());
    }
}

// Runs through its first step at once and then waits, so the store is written after the other work
// of the frame. While it waits, OnCompletedInTutorial sees it running and starts no second one.
Engine::Routine AchievementsManager::StoreAtEndOfFrame() {
    co_await EndOfFrame();
    StoreProgress();
}

AchievementData* AchievementsManager::Find(AchievementType kind) const {
    const auto found = achievementsDict.find(kind);
    return found == achievementsDict.end() ? nullptr : found->second.get();
}

float AchievementsManager::GetValue(AchievementType kind) const {
    const AchievementData* record = Find(kind);
    return record ? record->Value() : 0.0f;
}

// Works through the dictionary, so it reaches one record per kind, and none before OnInit has run.
void AchievementsManager::AddOnAchievementCompleted(const Handler& handler) {
    for (const auto& [kind, record] : achievementsDict) {
        record->OnAchievementCompleted.Add(handler);
    }
}

void AchievementsManager::RemoveOnAchievementCompleted(const Handler& handler) {
    for (const auto& [kind, record] : achievementsDict) {
        record->OnAchievementCompleted.Remove(handler);
    }
}

// Tracking

void AchievementsManager::StartAchievementTracking(AchievementType kind) {
    const LevelMode mode = RunningMode();
    const AchievementData* record = Find(kind);
    if (mode == LevelMode::Tutorial || !record || record->IsCompleted()) {
        return;
    }
    // Kinds in this list are followed in each mode but the tutorial; those in the next list need
    // single player. In any other mode CAR_CHASE starts, for example, while BULL returns at the
    // hasRoutine check. A kind in neither list is driven by sinks alone.
    static constexpr AchievementType anyMode[] = {
        AchievementType::DAVID,     AchievementType::CAR_CHASE,   AchievementType::RISE_OF_MACHINES,
        AchievementType::FISHERMAN, AchievementType::DIVER,       AchievementType::SISYPHUS,
        AchievementType::DRIVER,    AchievementType::WORLD_CRUISE};
    static constexpr AchievementType singlePlayerOnly[] = {AchievementType::DRIVE_CAREFULLY, AchievementType::RESCUE,
                                                           AchievementType::CARRIER, AchievementType::UNSTOPPABLE,
                                                           AchievementType::BULL};
    const bool hasRoutine =
        std::ranges::find(anyMode, kind) != std::end(anyMode) ||
        (mode == LevelMode::SinglePlayer && std::ranges::find(singlePlayerOnly, kind) != std::end(singlePlayerOnly));
    if (!hasRoutine) {
        return;
    }
    // Stopping first makes a repeated start a restart and keeps two routines of one kind from
    // running side by side.
    StopAchievementTracking(kind);
    // The first step runs inside this call; a routine that ended there, stopped or completed, leaves no record.
    Engine::RoutineHandle running = StartRoutine(TrackerOf(kind));
    if (running.IsRunning()) {
        trackers[kind] = std::move(running);
    }
}

void AchievementsManager::StopAchievementTracking(AchievementType kind) {
    if (const auto found = trackers.find(kind); found != trackers.end()) {
        // The handle is copied because erasing the entry destroys the stored one. Erasing before
        // the stop also means that the map no longer lists the kind while the routine is being
        // stopped.
        const Engine::RoutineHandle routine = found->second;
        trackers.erase(found);
        routine.Stop();
    }
}

bool AchievementsManager::IsAchievementTrackingInProgress(AchievementType kind) const {
    const auto found = trackers.find(kind);
    return found != trackers.end() && found->second.IsRunning();
}

// Needs a case for each kind in the two lists of StartAchievementTracking. A kind added there but
// not here throws as soon as its tracking is started.
Engine::Routine AchievementsManager::TrackerOf(AchievementType kind) {
    switch (kind) {
        case AchievementType::DAVID:
            return DavidTracker();
        case AchievementType::CAR_CHASE:
            return CarChaseTracker();
        case AchievementType::RISE_OF_MACHINES:
            return RiseOfMachinesTracker();
        case AchievementType::FISHERMAN:
            return FishermanTracker();
        case AchievementType::DIVER:
            return DiverTracker();
        case AchievementType::SISYPHUS:
            return SisyphusTracker();
        case AchievementType::DRIVER:
            return DriverTracker();
        case AchievementType::DRIVE_CAREFULLY:
            return DriveCareFullyTracker();
        case AchievementType::RESCUE:
            return RescueTracker();
        case AchievementType::CARRIER:
            return CarrierTracker();
        case AchievementType::UNSTOPPABLE:
            return UnstoppableTracker();
        case AchievementType::WORLD_CRUISE:
            return WorldCruiseTracker();
        case AchievementType::BULL:
            return BullTracker();
        default:
            throw Engine::Error("the achievement {} has no tracker", SaveKeyOf(kind));
    }
}

// May be called repeatedly: a completed record is not completed again, and stopping a kind without
// a routine does nothing. The routine is stopped even when the scene has no record of the kind.
void AchievementsManager::CompleteAchievement(AchievementType kind) {
    if (AchievementData* record = Find(kind); record && !record->IsCompleted()) {
        record->Complete();
    }
    StopAchievementTracking(kind);
}

void AchievementsManager::AddOne(AchievementType kind) {
    if (AchievementData* record = Find(kind)) {
        record->SetValue(record->Value() + 1.0f);
    }
}

// Relies on the AchievementType values starting at 0 with three per map, in the order of
// mapScenes. For "level_plains", at index 2, kindPosition 1 gives 3 * 2 + 1 = 7. Changing the
// order of those enumerators would complete the wrong achievement.
void AchievementsManager::CompleteMapAchievement(int kindPosition) {
    const auto map = std::ranges::find(mapScenes, Level::CurrentSceneName());
    if (map != std::end(mapScenes)) {
        CompleteAchievement(static_cast<AchievementType>(3 * (map - std::begin(mapScenes)) + kindPosition));
    }
}

// The rules

void AchievementsManager::OnWatchpointReached() {
    const Truck* truck = Physics::Trucks::FindActiveTruck();
    // One watchpoint reached in another truck clears the flag, and nothing here sets it again.
    // This must come before the completion check below, so that the last watchpoint counts too.
    // With no active truck the flag stays as it was.
    if (levelAchievementStats && truck && !NameContains(*truck, "uaz469_roof")) {
        levelAchievementStats->SetIsAllWatchpointReachedWithUazRoof(false);
    }
    const auto& level = Level::LevelManager::Instance();
    if (!level) {
        return;
    }
    const Level::BonusObjective watchpoints =
        level->Configuration().BonusObjectives().GetObjective(ObjectiveType::Watchpoints);
    if (!watchpoints.IsExist() || !watchpoints.IsCompleted()) {
        return;
    }
    if (levelAchievementStats && levelAchievementStats->IsAllWatchpointReachedWithUazRoof()) {
        CompleteAchievement(AchievementType::EXPLORER);
    }
    // The map's achievement needs single player and takes any truck, whereas EXPLORER above
    // depends on the roof flag and has no mode check.
    if (IsSinglePlayer()) {
        CompleteMapAchievement(1);
    }
}

// The index of the main objective serves directly as index into the level's mill list. A negative
// index, one past the end, or a level without stats gives null, which callers treat as nothing to
// do.
AchievementsStats::LumberMillData* AchievementsManager::LumberMill(int objectiveIndex) const {
    if (!levelAchievementStats || objectiveIndex < 0 ||
        objectiveIndex >= static_cast<int>(levelAchievementStats->LumberMills().size())) {
        return nullptr;
    }
    return &levelAchievementStats->LumberMills()[static_cast<size_t>(objectiveIndex)];
}

// Judges the flags that UpdateLumberMillAchievementData has been clearing with each unload. The
// flags start from the assumption that a condition holds, so a single unsuitable delivery is
// enough to lose it for this mill.
void AchievementsManager::OnLumberMillCompleted(int objectiveIndex) {
    const AchievementsStats::LumberMillData* mill = LumberMill(objectiveIndex);
    if (!IsSinglePlayer() || !mill) {
        return;
    }
    if (mill->IsLongLogsOnly()) {
        CompleteAchievement(AchievementType::SIZE_DOES_MATTER);
    }
    if (mill->IsShortLogsOnly()) {
        CompleteAchievement(AchievementType::SIZE_DOESNT_MATTER);
    }
    if (mill->IsB130Only()) {
        CompleteAchievement(AchievementType::OLD_STILL_GOOD);
    }
}

void AchievementsManager::UpdateLumberMillAchievementData(int objectiveIndex,
                                                          std::span<const Engine::Ref<TruckAddon>> truckAddons,
                                                          const Truck& truck) {
    AchievementsStats::LumberMillData* mill = LumberMill(objectiveIndex);
    if (!IsSinglePlayer() || !mill) {
        return;
    }
    using Physics::Trucks::LogsType;
    // Each add-on can only clear flags. A LONG load clears the short flag and keeps the long one;
    // a SHORT load does the reverse; any other type clears both. A mill fed once with LONG and
    // once with SHORT therefore ends with neither.
    for (const auto& addon : truckAddons) {
        if (!addon) {
            continue;
        }
        const LogsType logs = addon->PlacedLogsType();
        if (logs != LogsType::LONG) {
            mill->SetIsLongLogsOnly(false);
        }
        if (logs != LogsType::SHORT) {
            mill->SetIsShortLogsOnly(false);
        }
    }
    if (!NameContains(truck, "zil130")) {
        mill->SetIsB130Only(false);
    }
}

// Only reads the careful-driving flag; a level without stats earns nothing here.
void AchievementsManager::OnDriveCareFullyAchievement() {
    if (IsSinglePlayer() && levelAchievementStats && levelAchievementStats->IsCarefulDriving()) {
        CompleteAchievement(AchievementType::DRIVE_CAREFULLY);
    }
}

// Without an active truck it returns early and leaves running routines and flags untouched.
// Otherwise the new truck decides: a matching one restarts the routine from the beginning, and a
// different one stops it.
void AchievementsManager::OnActiveTruckChanged() {
    Truck* truck = Physics::Trucks::FindActiveTruck();
    if (!truck) {
        return;
    }
    if (NameContains(*truck, "zaz968m")) {
        StartAchievementTracking(AchievementType::WORLD_CRUISE);
    } else {
        StopAchievementTracking(AchievementType::WORLD_CRUISE);
    }
    if (levelAchievementStats) {
        levelAchievementStats->SetIsActiveTruckChanged(true);
    }
    // The carrier state is judged afresh from what the new truck carries, so switching away from a
    // truck with a carrier add-on ends CARRIER.
    const auto placed = truck->AddonsManager().PlacedAddons();
    const bool isCarrier = std::ranges::any_of(placed, [this](const Engine::Ref<TruckAddon>& addon) {
        return addon && IsCarrierAddon(addon->GetAddonData());
    });
    if (isCarrier) {
        StartAchievementTracking(AchievementType::CARRIER);
    } else {
        StopAchievementTracking(AchievementType::CARRIER);
    }
}

// The same object or an equal path counts as a match, so separately loaded data of the same asset
// is still recognised. Empty entries in the configured list are skipped.
bool AchievementsManager::IsCarrierAddon(const TruckAddonData& data) const {
    return std::ranges::any_of(carrierAddons, [&data](const std::shared_ptr<TruckAddonData>& carrier) {
        return carrier && (carrier.get() == &data || carrier->Path() == data.Path());
    });
}

// Installing and removing both set the flag that rules out ALL_I_NEED. Only the removal of a
// carrier add-on touches a routine.
void AchievementsManager::OnAddonChanged(const TruckAddon& addon, bool isInstall) {
    if (IsSinglePlayer() && levelAchievementStats) {
        levelAchievementStats->SetIsAddonChanged(true);
    }
    if (!isInstall && IsCarrierAddon(addon.GetAddonData())) {
        StopAchievementTracking(AchievementType::CARRIER);
    }
}

// Opening the map once is enough to rule out FORESTER, which OnMainObjectiveCompleted grants only
// while this flag is unset.
void AchievementsManager::OnMapMenuShowed() {
    if (IsSinglePlayer() && levelAchievementStats) {
        levelAchievementStats->SetIsNavigationMapOpened(true);
    }
}

void AchievementsManager::OnChallengeCompleted(std::string_view challengeName, bool allBonusObjectivesCompleted) {
    if (!allBonusObjectivesCompleted) {
        return;
    }
    for (const auto& [name, kind] : challengeAchievements) {
        if (name == challengeName) {
            CompleteAchievement(kind);
        }
    }
}

void AchievementsManager::OnVolcanoPeekReached(AchievementsStats::VolcanoPeek::Value volcanoPeek) {
    if (!achievementsStats) {
        return;
    }
    // Marked before the test, so the visit that brings the count up to the requirement completes
    // the achievement itself.
    achievementsStats->SetVolcanoPeekVisited(volcanoPeek);
    if (achievementsStats->IsTwoPeeksVisited()) {
        CompleteAchievement(AchievementType::VOLCANO_HONK);
    }
}

void AchievementsManager::OnMeadowReached(AchievementsStats::Meadow meadow) {
    if (!achievementsStats) {
        return;
    }
    // A first visit counts only at night; by day the meadow stays open for a later visit. The
    // check below runs on every call, so a set that is already full completes the record even if
    // this visit added nothing.
    if (!achievementsStats->IsMeadowVisited(meadow) && DayTime::IsNight()) {
        achievementsStats->SetMeadowVisited(meadow);
    }
    if (achievementsStats->IsAllMeadowsVisited()) {
        CompleteAchievement(AchievementType::PLUMBER);
    }
}

void AchievementsManager::BindShorelineAction(Engine::Event<>& onStay) {
    onStay.Add(this, &AchievementsManager::OnShorelineStay);
}

void AchievementsManager::OnShorelineStay() {
    AchievementData* tan = Find(AchievementType::BEAUTIFUL_TAN);
    const Truck* truck = Physics::Trucks::FindActiveTruck();
    if (!tan || tan->IsCompleted() || !truck) {
        return;
    }
    // Distance in one physics step is speed times step length: at 10 m/s and a step of 0.02 s it
    // is 0.2 m. The velocity is three-dimensional, so vertical movement counts as well.
    const float distance = glm::length(truck->Chassis().Velocity()) * Engine::Time::step;
    // Drops the tiny movements of a truck at rest, which would otherwise add up over many steps.
    // With a step of 0.02 s the limit corresponds to 0.005 m/s.
    if (distance > 0.0001f) {
        tan->SetValue(tan->Value() + distance);
    }
}

void AchievementsManager::OnWinchCreated() {
    const auto& winch = Physics::Trucks::WinchManager::Instance();
    const auto& terrain = GameTerrain::TerrainWorld::Instance();
    // The second socket of the pair is the target. If it belongs to no truck, as with a fixed
    // anchor, the chain ends in null and nothing starts.
    const Physics::Trucks::WinchSocket* target = winch ? winch->SocketsPair().Item2.Get() : nullptr;
    const Truck* truck = target ? target->AssociatedTruck() : nullptr;
    if (!truck || !terrain) {
        return;
    }
    const Engine::Vec3 position = truck->Chassis().Owner().Position();
    const Engine::Vec2 ground(position.x, position.z);
    const float surface = terrain->GetWaterHeight(ground);
    // The target must be in water more than 1 m deep and have its chassis position below the
    // surface. With ground at 2.0, surface at 3.5 and chassis at 3.0, the depth is 1.5 and the
    // routine starts; with the chassis at 3.6 it does not.
    if (surface - terrain->GetHeight(ground) > 1.0f && surface > position.y) {
        StartAchievementTracking(AchievementType::FISHERMAN);
    }
}

void AchievementsManager::OnAchievementNightOps(
    std::span<const Engine::Ref<Physics::Trucks::LoadCheckPoint>> loadCheckPoints) {
    const AchievementData* nightOps = Find(AchievementType::NIGHT_OPS);
    if (!nightOps || nightOps->IsCompleted()) {
        return;
    }
    // Each point must sit under a bundle that is both a heap and scattered. One null point, or one
    // without such a parent, is enough to refuse the achievement.
    const bool isScatteredHeap = std::ranges::all_of(loadCheckPoints, [](const auto& point) {
        const auto* bundle = point ? point->Owner().template GetInParents<Physics::Trucks::ManualLogs>() : nullptr;
        return bundle && bundle->IsHeap() && bundle->IsScattered();
    });
    if (isScatteredHeap) {
        CompleteAchievement(AchievementType::NIGHT_OPS);
    }
}

void AchievementsManager::OnAchievementStudentDriver(int damageAdd) {
    const AchievementData* student = Find(AchievementType::STUDENT_DRIVER);
    // Compares a single hit and keeps no sum: 500 points do not earn it, 501 do, and two hits of
    // 300 do not.
    if (damageAdd > studentDriverDamage && student && !student->IsCompleted()) {
        CompleteAchievement(AchievementType::STUDENT_DRIVER);
    }
}

// Runs after each main objective but goes on only once all of them are complete, so the rules
// below are judged at the end of the level's main task.
void AchievementsManager::OnMainObjectiveCompleted() {
    const auto& level = Level::LevelManager::Instance();
    if (!level || !IsSinglePlayer() || !level->Configuration().MainObjectives().IsAllCompleted()) {
        return;
    }
    // Needs watchpoints to exist and none to have been counted; a level without watchpoints cannot
    // earn this.
    if (const Level::BonusObjective watchpoints =
            level->Configuration().BonusObjectives().GetObjective(ObjectiveType::Watchpoints);
        watchpoints.IsExist() && watchpoints.InterpolatedValue() == 0.0f) {
        CompleteAchievement(AchievementType::BLIND_NAVIGATION);
    }
    // These three are earned by what did not happen. Their flags are set by OnActiveTruckChanged,
    // OnAddonChanged and OnMapMenuShowed, and one such event is enough to lose the matching
    // achievement.
    if (levelAchievementStats) {
        if (!levelAchievementStats->IsActiveTruckChanged()) {
            CompleteAchievement(AchievementType::ONLY_LOVE);
        }
        if (!levelAchievementStats->IsAddonChanged()) {
            CompleteAchievement(AchievementType::ALL_I_NEED);
        }
        if (!levelAchievementStats->IsNavigationMapOpened()) {
            CompleteAchievement(AchievementType::FORESTER);
        }
    }
    // Position 0 of the map's three, given only on hard: for "level_hill", at index 1, this
    // completes value 3.
    if (level->Configuration().IsHard()) {
        CompleteMapAchievement(0);
    }
}

// Other bonus objectives arrive here too and are filtered out by type. For "level_flood", at index
// 5, finished garages complete value 3 * 5 + 2 = 17.
void AchievementsManager::OnBonusObjectiveCompleted(const Level::BonusObjective& objective) {
    if (IsSinglePlayer() && objective.IsExist() && objective.IsCompleted() &&
        objective.Configuration().Type() == ObjectiveType::Garages) {
        CompleteMapAchievement(2);
    }
}

// The main menu's companion

void MainMenuAchievementsManager::Describe(Type<MainMenuAchievementsManager>& type) {
    type.Field("achievementsStats", &MainMenuAchievementsManager::achievementsStats)
        .Field("achievements", &MainMenuAchievementsManager::achievements);
}

// Builds no lookup by kind and starts no routines, since the menu only loads, saves and shows the
// records.
void MainMenuAchievementsManager::OnInit() {
    HookToProgress(*this, achievements, achievementsStats.get());
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnConflictResolved().Add(this, &MainMenuAchievementsManager::OnConflictResolved);
    }
}

// The conflict handler was added separately from the load and save handlers, so UnhookFromProgress
// does not cover it and it is removed on its own.
void MainMenuAchievementsManager::OnRelease() {
    UnhookFromProgress(*this);
    if (const auto& services = ServicesManager::Instance()) {
        services->CloudSave().OnConflictResolved().RemoveOwnedBy(this);
    }
}

// Resets the records only; the stats object is left as it is.
void MainMenuAchievementsManager::OnConflictResolved() {
    for (const auto& record : achievements) {
        if (record) {
            record->ResetState();
        }
    }
}

// The name goes through the same lookup that a level uses with its current scene name, so it must
// be a scene name and not a display title.
void MainMenuAchievementsManager::ResetLevelStats(std::string_view levelName) {
    if (achievementsStats) {
        if (AchievementsStats::LevelAchievementStats* stats = achievementsStats->GetStats(levelName)) {
            stats->Reset();
        }
    }
}

}  // namespace Korvane::Achievements
