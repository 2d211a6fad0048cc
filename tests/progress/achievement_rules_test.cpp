// The achievements' rules and tracker routines, each earned on the proving ground through its own event, with the
// near miss of every threshold and condition.
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/menus/menu_manager.h"
#include "interface/ports.h"
#include "levels/core/level_manager.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "levels/ports.h"
#include "play/player/player.h"
#include "progress/achievements_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/plants/plant_physics_component.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/manual_logs.h"
#include "trucks/ports.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Achievements {
namespace {

using namespace Engine;
using Level::LevelManager;
using Physics::Trucks::LogsType;
using Physics::Trucks::ManualLogs;
using Physics::Trucks::Truck;
using Physics::Trucks::TruckAddon;
using Physics::Trucks::TruckControl;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;
using Kind = AchievementType;

// Drives the achievements manager through real trucks, winches and mills, and reads the results
// back from its records. A test launches a level first, because the static helpers reach
// singletons that belong to the running level. It then sets up trucks, raises an event or runs
// frames, and asks whether a kind is earned or its routine is still tracked. Records keep what
// they earned until they are reset, so near misses are checked before the success. Long distances
// are shortened by setting a record just below its capacity and earning only the rest.
class Achieving : public Testing::Player {
protected:
    /// A level on the proving ground's land under the scene name `sceneName`, of the given type, with one uaz, two
    /// deliveries, two watchpoints and a garage to open. Its scene file is `file`.
    void PlayAs(std::string_view file, std::string_view sceneName,
                std::string_view type = "SinglePlayerConfiguration") {
        if (isLaunched) {
            Quit();  // A restart forgets the files added before it.
        }
        // Doubled braces come out of the format as single ones. The file name fills {0} and
        // prefixes each save key, so levels played under different file names do not share saved
        // trucks or objectives. The type fills {1} and the scene name {2}, which lets one land
        // pass for any map, challenge or tutorial.
        Content::AddFile(fmt::format("fixtures/{}.json", file), fmt::format(R"({{"type": "{1}", "sceneName": "{2}",
            "captionID": "level_game_proving",
            "trucks": {{"configuration": {{"saveKey": "{0}_trucks", "trucks": [
                {{"name": "uaz469", "fuel": 100, "active": true, "replaceY": true, "position": {{"x": -66, "y": 0, "z": -62}}}}]}}}},
            "trailers": {{"configuration": {{"saveKey": "{0}_trailers"}}}},
            "mainObjectives": {{"saveKey": "{0}_main", "descriptionID": "level_game_proving_goal", "configurations": [
                {{"subObjectives": [{{"completeValue": 1}}]}}, {{"subObjectives": [{{"completeValue": 1}}]}}]}},
            "bonusObjectives": {{"saveKey": "{0}_bonus", "configurations": [
                {{"type": "Watchpoints", "descriptionId": "level_game_proving_goal",
                  "subObjectives": [{{"completeValue": 1}}, {{"completeValue": 1}}]}},
                {{"type": "Garages", "descriptionId": "level_game_proving_goal", "subObjectives": [{{"completeValue": 1}}]}}]}}}})",
                                                                            file, type, sceneName));
        // The scene takes everything from the proving ground and overrides only the configuration
        // that its level manager reads. It has to be added before the launch, which looks the
        // scene up by this file name.
        Content::AddFile(fmt::format("scenes/{}.json", file), fmt::format(R"({{"extends": "scenes/game_proving",
            "override": {{"Level": {{"LevelManager": {{"configuration": "fixtures/{}"}}}}}}}})",
                                                                          file));
        Launch(file);
        isLaunched = true;
        RunFrames(2);
    }

    // Unlike PlayAs it does not quit a running level first, so it has to be the first launch of a
    // test.
    void PlayProvingGround() {
        Launch("game_proving");
        isLaunched = true;
        RunFrames(2);
    }

    static AchievementsManager& Manager() { return *AchievementsManager::Instance(); }
    // The reference is for reading and for setting up: tests use SetValue to start close to a
    // target and ResetState to earn the same kind again.
    static AchievementData& Record(Kind kind) { return *Manager().Find(kind); }
    static bool Earned(Kind kind) { return Record(kind).IsCompleted(); }
    static bool Tracked(Kind kind) { return Manager().IsAchievementTrackingInProgress(kind); }
    static Level::LevelConfiguration& Running() { return LevelManager::Instance()->Configuration(); }
    // Only for a level whose scene name has flags. For other scenes the pointer behind it is null
    // and must not be dereferenced.
    static AchievementsStats::LevelAchievementStats& Flags() { return *Manager().LevelAchievementStats(); }
    static Truck& Active() { return *TrucksManager::Instance()->ActiveTruck(); }

    // The height comes from the terrain at `place` plus `lift`, so callers give only a flat
    // position. The new truck is not made active here; tests that need it active do so themselves.
    static Truck& Place(std::string_view model, Vec2 place, float lift = 0.1f, float heading = 0.0f) {
        Truck* truck = TrucksManager::Instance()->Instantiate(
            model, XAY(place, GameTerrain::TerrainWorld::Instance()->GetHeight(place) + lift),
            FromEuler({0.0f, heading, 0.0f}));
        return *truck;
    }

    // Looks among the truck's own add-ons, fitted or not, since Load uses it to find one before
    // fitting it. A wrong name throws with the add-on and the truck in the message, so it does not
    // show up later as a puzzling failure.
    static TruckAddon& AddonOf(Truck& truck, std::string_view name) {
        for (const Ref<TruckAddon>& addon : truck.AddonsManager().AddonsList()) {
            if (addon->Name() == name) {
                return *addon;
            }
        }
        throw Error("no add-on {} on {}", name, truck.Owner().Name());
    }

    /// Fits the add-on and loads it at once, as a log station's automatic load does.
    void Load(Truck& truck, std::string_view addon, LogsType logs) {
        TruckAddon& bunk = AddonOf(truck, addon);
        truck.AddonsManager().SetAddonToSlot(bunk);
        RunFrames(2);
        if (addon == "kraz_cart") {  // Long logs ride on the bunk and on the cart behind it.
            // The cart goes on after the bunk and before the logs, and gets a full second instead
            // of two frames before anything is loaded on it.
            truck.AddonsManager().SetAddonToSlot(AddonOf(truck, "trailer_cart"));
            RunSeconds(1.0);
        }
        bunk.InstallPlacedLogs(logs);
        RunFrames(2);
        // A fatal assertion in a helper ends only the helper. The calling test goes on after a
        // failed load, so this failure is the one to read first when several are reported.
        ASSERT_TRUE(bunk.IsHasPlacedLog()) << addon;
    }

    /// Links the first winch socket of `own` to the first of `target`, as the socket buttons do.
    static void Winch(Truck& own, Truck& target) {
        // Both ends of the pair must be set before the winch is created from it. Item1 is the
        // pulling side and Item2 the pulled one, and tests that depend on who pulls make `own` the
        // active truck first.
        WinchManager& winch = *WinchManager::Instance();
        winch.SocketsPair().Item1 = own.TruckWinchSockets().at(0);
        winch.SocketsPair().Item2 = target.TruckWinchSockets().at(0);
        winch.CreateWinch();
    }

    static void StartEngine() { Active().EnableEngine(true, true); }

    // Set by both Play methods and by the tests that launch a level themselves, so that Quit is
    // called only when something is running.
    bool isLaunched = false;
};

// The maps' and the challenges' own achievements

TEST_F(Achieving, EachMapEarnsItsHardWinItsWatchpointsAndItsGaragesAndNoOtherSceneDoes) {
    // A casual win earns no hard win.
    PlayAs("fixture_casual_hill", "level_hill");
    // The hardcore flag is left alone here, so both deliveries count as a casual win. This comes
    // before the loop, because the loop wins the hill in hardcore and earns the same record.
    Running().MainObjectives().GetObjective(0).Complete();
    Running().MainObjectives().GetObjective(1).Complete();
    EXPECT_FALSE(Earned(Kind::LEVEL_SIM_HILL));

    const std::string_view maps[] = {"level_coast", "level_hill",    "level_plains",
                                     "level_river", "level_volcano", "level_flood"};
    // The order of `maps` must match the order of the enum, where each map has three kinds in a
    // row: hard win, watchpoints, garages. For level_plains, map is 2, so its kinds are 6, 7 and
    // 8.
    for (int map = 0; map < 6; ++map) {
        SCOPED_TRACE(maps[map]);
        PlayAs(fmt::format("fixture_{}", maps[map]), maps[map]);
        const auto sim = static_cast<Kind>(3 * map), cloaking = static_cast<Kind>(3 * map + 1),
                   garages = static_cast<Kind>(3 * map + 2);
        // The cast holds because PlayAs uses the single-player configuration type by default. The
        // flag has to be set before the deliveries are completed, since the win is judged when the
        // last one is.
        static_cast<Level::SinglePlayerConfiguration&>(Running()).SingleState().SetIsHardcore(true);
        Level::LevelBonusObjectives& bonus = Running().BonusObjectives();
        bonus.GetObjective(0).GetSubObjective(0).Complete();
        // The goal is completed first and the manager told afterwards, so that it finds the new
        // state when it counts. One of two must not be enough.
        Manager().OnWatchpointReached();
        EXPECT_FALSE(Earned(cloaking)) << "one of two watchpoints";
        bonus.GetObjective(0).GetSubObjective(1).Complete();
        Manager().OnWatchpointReached();
        EXPECT_TRUE(Earned(cloaking));
        bonus.GetObjective(1).Complete();
        EXPECT_TRUE(Earned(garages));
        Running().MainObjectives().GetObjective(0).Complete();
        EXPECT_FALSE(Earned(sim)) << "one of two deliveries";
        Running().MainObjectives().GetObjective(1).Complete();
        EXPECT_TRUE(Earned(sim));
        for (int other = 0; other < 18; ++other) {
            // Only maps still to come are checked, because those before this one have already
            // earned theirs. While map is 1, the kinds 6 to 17 must still be unearned.
            if (other / 3 > map) {
                EXPECT_FALSE(Earned(static_cast<Kind>(other))) << SaveKeyOf(static_cast<Kind>(other));
            }
        }
    }
}

// Repeats what wins a listed map, with hardcore on, the garage opened and both deliveries made,
// under a scene name that is not in the list. All 18 kinds, three for each of six maps, must stay
// unearned.
TEST_F(Achieving, ASceneThatIsNotOneOfTheSixMapsEarnsNoneOfTheirs) {
    PlayAs("fixture_other", "level_ridge");
    static_cast<Level::SinglePlayerConfiguration&>(Running()).SingleState().SetIsHardcore(true);
    Running().BonusObjectives().GetObjective(1).Complete();
    Running().MainObjectives().GetObjective(0).Complete();
    Running().MainObjectives().GetObjective(1).Complete();
    for (int kind = 0; kind < 18; ++kind) {
        EXPECT_FALSE(Earned(static_cast<Kind>(kind))) << SaveKeyOf(static_cast<Kind>(kind));
    }
}

TEST_F(Achieving, AChallengeFinishedWithEveryBonusGoalEarnsItsOwn) {
    PlayProvingGround();
    const std::pair<std::string_view, Kind> challenges[] = {
        {"chlg_crash", Kind::CHALLENGE_CRASH},     {"chlg_hill", Kind::CHALLENGE_HILL},
        {"chlg_parking", Kind::CHALLENGE_PARKING}, {"chlg_river", Kind::CHALLENGE_RIVER},
        {"chlg_road", Kind::CHALLENGE_ROAD},       {"chlg_sands", Kind::CHALLENGE_SANDS},
        {"chlg_swamp", Kind::CHALLENGE_SWAMP},     {"chlg_village", Kind::CHALLENGE_VILLAGE},
        {"chlg_vulkan", Kind::CHALLENGE_VULKAN},   {"chlg_dlc3_01", Kind::CHALLENGE_DLC3_01},
        {"chlg_dlc3_02", Kind::CHALLENGE_DLC3_02}};
    for (const auto& [name, kind] : challenges) {
        // The incomplete finish goes first, since a record earned by the complete one would hide a
        // wrong answer here.
        Manager().OnChallengeCompleted(name, false);
        EXPECT_FALSE(Earned(kind)) << name << " without every bonus goal";
        Manager().OnChallengeCompleted(name, true);
        EXPECT_TRUE(Earned(kind)) << name;
    }
    // Names are matched whole and with their case: neither an unknown name nor a capital letter
    // may earn anything. The count over all records must therefore be exactly the eleven from the
    // table, which also shows that no other kind was earned along the way.
    Manager().OnChallengeCompleted("chlg_unknown", true);
    Manager().OnChallengeCompleted("Chlg_crash", true);
    EXPECT_EQ(std::ranges::count_if(Manager().Achievements(), [](const auto& record) { return record->IsCompleted(); }),
              11);
}

TEST_F(Achieving, AChallengeRunsOnlyItsOwnRoutinesAndTheTutorialNoneThoughItsEventsStillCount) {
    PlayAs("fixture_challenge", "chlg_fixture", "ChallengeConfiguration");
    EXPECT_TRUE(Tracked(Kind::DRIVER));
    for (const Kind singlePlayer :
         {Kind::RESCUE, Kind::BULL, Kind::CARRIER, Kind::DRIVE_CAREFULLY, Kind::UNSTOPPABLE}) {
        // Asking for a single-player routine in a challenge is not an error: the request is simply
        // not taken up, so callers need not check the mode.
        Manager().StartAchievementTracking(singlePlayer);
        EXPECT_FALSE(Tracked(singlePlayer)) << SaveKeyOf(singlePlayer);
    }
    // A mill completed in a challenge must not earn the log achievements either, so the mode
    // matters for events and not only for routines.
    Manager().OnLumberMillCompleted(0);
    EXPECT_FALSE(Earned(Kind::SIZE_DOES_MATTER));

    PlayAs("fixture_tutorial", "tutorial_fixture", "TutorialConfiguration");
    for (const Kind kind : {Kind::DRIVER, Kind::CAR_CHASE, Kind::RISE_OF_MACHINES}) {
        EXPECT_FALSE(Tracked(kind)) << SaveKeyOf(kind);
    }
    Manager().StartAchievementTracking(Kind::SISYPHUS);
    EXPECT_FALSE(Tracked(Kind::SISYPHUS));
    // 900 is well above the limit of 500, so only the tutorial mode could stop it, and it must
    // not. Event rules of this sort run even where no routine does.
    Physics::Trucks::Ports::ReportStudentDriver(900);
    EXPECT_TRUE(Earned(Kind::STUDENT_DRIVER)) << "a rule of any mode";
}

// Rules of one event

TEST_F(Achieving, BrokenTreesMushroomsAndPumpkinsCountOneEachUpToTheTarget) {
    PlayProvingGround();
    using GameTerrain::MushroomBreakHandler, GameTerrain::PumpkinBreakHandler, GameTerrain::TreeBreakHandler;
    // One object carries all three handlers, and OnBreak is called on each directly, so no real
    // plant has to be knocked over.
    Object& props = Spawn(R"({"TreeBreakHandler": {}, "MushroomBreakHandler": {}, "PumpkinBreakHandler": {}})");
    const std::pair<Kind, std::function<void()>> counts[] = {
        {Kind::LUMBERJACK, [&] { props.Require<TreeBreakHandler>().OnBreak(); }},
        {Kind::MUSHROOMER, [&] { props.Require<MushroomBreakHandler>().OnBreak(); }},
        {Kind::FARMER, [&] { props.Require<PumpkinBreakHandler>().OnBreak(); }}};
    for (const auto& [kind, breakOnce] : counts) {
        const int target = static_cast<int>(Record(kind).Capacity());
        ASSERT_GT(target, 1);
        // The count starts from whatever the record already holds. With a target of 10 and 3
        // already counted, the loop breaks six more and stops at 9, one short; the next break must
        // earn it.
        const int before = static_cast<int>(Record(kind).Value());
        for (int broken = before + 1; broken < target; ++broken) {
            breakOnce();
        }
        EXPECT_FLOAT_EQ(Record(kind).Value(), static_cast<float>(target - 1));
        EXPECT_FALSE(Earned(kind)) << SaveKeyOf(kind) << ": one short";
        breakOnce();
        EXPECT_TRUE(Earned(kind)) << SaveKeyOf(kind);
    }
}

TEST_F(Achieving, AStudentDriverHitsForMoreThanFiveHundred) {
    PlayProvingGround();
    // The limit is strict: a hit of exactly 500 misses and 501 is the smallest that counts.
    Physics::Trucks::Ports::ReportStudentDriver(500);
    EXPECT_FALSE(Earned(Kind::STUDENT_DRIVER));
    Physics::Trucks::Ports::ReportStudentDriver(501);
    EXPECT_TRUE(Earned(Kind::STUDENT_DRIVER));
}

TEST_F(Achieving, TwoVolcanoPeaksAndBothMeadowsAtNightAreRememberedOverTheWholeProfile) {
    PlayProvingGround();
    using Peak = AchievementsStats::VolcanoPeek;
    Manager().OnVolcanoPeekReached(Peak::First);
    // The same peak a second time must add nothing, so the peaks have to be remembered one by one
    // and not as a number of visits. First and Third together then make two.
    Manager().OnVolcanoPeekReached(Peak::First);
    EXPECT_FALSE(Earned(Kind::VOLCANO_HONK)) << "one peak twice";
    Manager().OnVolcanoPeekReached(Peak::Third);
    EXPECT_TRUE(Earned(Kind::VOLCANO_HONK));

    DayTime::DayTimeManager& clock = *DayTime::DayTimeManager::Instance();
    // The clock is frozen so that the hour set next stays put while frames run. Noon must leave no
    // trace in the stats, and 23:00 counts as night.
    clock.SetIsDayTimeFreeze(true);
    clock.SetDayTime(12.0f);
    RunFrames(2);
    Manager().OnMeadowReached(AchievementsStats::First);
    EXPECT_FALSE(Manager().Stats()->IsMeadowVisited(AchievementsStats::First)) << "by day";
    clock.SetDayTime(23.0f);
    RunFrames(2);
    Manager().OnMeadowReached(AchievementsStats::First);
    EXPECT_FALSE(Earned(Kind::PLUMBER));
    Manager().OnMeadowReached(AchievementsStats::Second);
    EXPECT_TRUE(Earned(Kind::PLUMBER));

    // Both are kept in the store and come back with the next visit.
    Vek::Services::ServicesManager::Instance()->CloudSave().Save();
    // The two checks after this read the stats and not the achievement records, so they show that
    // the visited places themselves were saved and loaded again.
    Relaunch("game_proving");
    RunFrames(2);
    EXPECT_TRUE(Manager().Stats()->IsAllMeadowsVisited());
    EXPECT_TRUE(Manager().Stats()->IsTwoPeeksVisited());
}

TEST_F(Achieving, NightOpsLoadsAScatteredHeapOfBundles) {
    PlayProvingGround();
    ManualLogs& bundle = *Scenes::FindComponents<ManualLogs>().front();
    const std::vector<Ref<Physics::Trucks::LoadCheckPoint>> points = {bundle.Point1(), bundle.Point2()};
    // Sets both properties on the same bundle, reports its two load points and tells whether the
    // kind is earned by then. An earned record stays earned, so the one combination that succeeds
    // must be tried last.
    const auto load = [&](bool heap, bool scattered) {
        bundle.SetIsHeap(heap);
        bundle.SetIsScattered(scattered);
        Physics::Trucks::Ports::ReportNightOps(points);
        return Earned(Kind::NIGHT_OPS);
    };
    EXPECT_FALSE(load(false, true)) << "a plain bundle";
    EXPECT_FALSE(load(true, false)) << "a heap still in one piece";
    EXPECT_TRUE(load(true, true));
}

TEST_F(Achieving, AMillsDeliveryOfOneKindOfLogsOrOfOldTrucksOnlyEarnsItsAchievements) {
    PlayProvingGround();
    AchievementsStats::LumberMillData& mill = Flags().LumberMills().at(0);
    Truck& zil = Place("zil130", {-46.0f, -61.0f});
    Truck& kraz = Place("kraz255", {-46.0f, -50.0f});
    RunFrames(2);
    Load(zil, "zil_carriage", LogsType::SHORT);
    Load(kraz, "kraz_cart", LogsType::LONG);
    const std::vector<Ref<TruckAddon>> shortLoad = {&AddonOf(zil, "zil_carriage")};
    const std::vector<Ref<TruckAddon>> longLoad = {&AddonOf(kraz, "kraz_cart")};

    // A mill's flags start out set, and each delivery clears those that it contradicts. Short logs
    // on the zil130 clear only the long one, so completing the mill earns the short-log and
    // old-truck kinds together.
    Manager().UpdateLumberMillAchievementData(0, shortLoad, zil);
    EXPECT_FALSE(mill.IsLongLogsOnly());
    EXPECT_TRUE(mill.IsShortLogsOnly());
    EXPECT_TRUE(mill.IsB130Only());
    Manager().OnLumberMillCompleted(0);
    EXPECT_TRUE(Earned(Kind::SIZE_DOESNT_MATTER));
    EXPECT_TRUE(Earned(Kind::OLD_STILL_GOOD));
    EXPECT_FALSE(Earned(Kind::SIZE_DOES_MATTER));

    // Without this the earlier short delivery would still rule out a mill of long logs only. The
    // records are not touched, which is why the old-truck kind, earned above, is checked through
    // its flag and not its record.
    mill.Reset();
    Manager().UpdateLumberMillAchievementData(0, longLoad, kraz);
    EXPECT_FALSE(mill.IsB130Only()) << "not an old truck";
    Manager().OnLumberMillCompleted(0);
    EXPECT_TRUE(Earned(Kind::SIZE_DOES_MATTER));

    // Medium logs clear both kinds; a mill that the level's flags do not know changes nothing.
    mill.Reset();
    AddonOf(zil, "zil_carriage").RemovePlacedLogs();
    Manager().UpdateLumberMillAchievementData(0, shortLoad, zil);
    EXPECT_FALSE(mill.IsLongLogsOnly());
    EXPECT_FALSE(mill.IsShortLogsOnly());
    Manager().UpdateLumberMillAchievementData(5, longLoad, kraz);
    Manager().OnLumberMillCompleted(5);
}

/// Finishes both deliveries of a fresh run of a level that the flags know, after `before`.
class Finishing : public Achieving {
protected:
    void FinishAfter(const std::function<void()>& before) {
        // The rising number gives each run its own save keys, as in fixture_finish_1_main, so
        // deliveries finished in one run are not already finished in the next. The scene name
        // stays game_proving because the level needs flags.
        PlayAs(fmt::format("fixture_finish_{}", ++runs), "game_proving");
        Flags().Reset();
        // Each run starts as if none of these had been earned before.
        for (const Kind kind : {Kind::BLIND_NAVIGATION, Kind::ONLY_LOVE, Kind::ALL_I_NEED, Kind::FORESTER}) {
            Record(kind).ResetState();
        }
        before();
        // Gives the running level two frames to notice what `before` did, such as a new active
        // truck, before the win is judged. Both deliveries are needed for it.
        RunFrames(2);
        Running().MainObjectives().GetObjective(0).Complete();
        Running().MainObjectives().GetObjective(1).Complete();
    }
    // Keeps the order of the kinds given, so the result can be compared directly with a list
    // filtered in the same order.
    static std::vector<Kind> EarnedOf(std::initializer_list<Kind> kinds) {
        std::vector<Kind> earned;
        std::ranges::copy_if(kinds, std::back_inserter(earned), [](Kind kind) { return Earned(kind); });
        return earned;
    }

    int runs = 0;
};

TEST_F(Finishing, AWinWithoutWatchpointsTruckChangesAddonChangesOrTheMapEarnsEachOfThose) {
    const auto all = {Kind::BLIND_NAVIGATION, Kind::ONLY_LOVE, Kind::ALL_I_NEED, Kind::FORESTER};
    // The base case: a win with nothing done beforehand earns all four. It shows that a kind
    // missing in a later case was lost through that case's own action.
    FinishAfter([] {});
    EXPECT_EQ(EarnedOf(all), std::vector<Kind>(all));

    struct Case {
        std::string_view what;
        std::function<void()> before;
        Kind missed;
    };
    const Case cases[] = {
        {"a watchpoint", [] { Running().BonusObjectives().GetObjective(0).GetSubObjective(0).Complete(); },
         Kind::BLIND_NAVIGATION},
        {"another truck",
         [] {
             TrucksManager::Instance()->SetActiveTruck(&Place("zil130", {-46.0f, -61.0f}));
         },
         Kind::ONLY_LOVE},
        {"an add-on", [] { Manager().OnAddonChanged(*Active().AddonsManager().AddonsList().front(), true); },
         Kind::ALL_I_NEED},
        {"the map", [] { Gui::MenuManager::Instance()->Show("MapMenu"); }, Kind::FORESTER},
    };
    // Each action must cost exactly one kind. Opening the map, for example, loses FORESTER and
    // leaves the other three, so the comparison also catches an action that spoils too much.
    for (const Case& c : cases) {
        FinishAfter(c.before);
        std::vector<Kind> expected;
        std::ranges::copy_if(all, std::back_inserter(expected), [&](Kind kind) { return kind != c.missed; });
        EXPECT_EQ(EarnedOf(all), expected) << c.what;
        EXPECT_FALSE(Earned(c.missed)) << c.what;
    }
}

TEST_F(Achieving, AnExplorerReachesEveryWatchpointInTheRoofedUazAndOneOtherTruckSpoilsItUntilANewGame) {
    PlayAs("fixture_explorer", "game_proving");
    Flags().Reset();
    Level::LevelBonusObjectives& bonus = Running().BonusObjectives();
    // The first watchpoint is reached under the plain truck's name, which clears the flag for good
    // in this game.
    bonus.GetObjective(0).GetSubObjective(0).Complete();
    Manager().OnWatchpointReached();  // In the plain uaz.
    EXPECT_FALSE(Flags().IsAllWatchpointReachedWithUazRoof());
    // Renaming the truck is enough to make it count as the roofed one. The second watchpoint is
    // then reached properly, yet the earlier one still spoils the whole set.
    Active().Owner().SetName("uaz469_roof");
    bonus.GetObjective(0).GetSubObjective(1).Complete();
    Manager().OnWatchpointReached();
    EXPECT_FALSE(Earned(Kind::EXPLORER));

    // Reset sets the flag again as a new game would, while both watchpoints stay completed. One
    // more report with the roofed truck therefore earns the kind.
    Flags().Reset();
    EXPECT_TRUE(Flags().IsAllWatchpointReachedWithUazRoof());
    Manager().OnWatchpointReached();
    EXPECT_TRUE(Earned(Kind::EXPLORER));
}

TEST_F(Achieving, ASunbatherDrivesAlongTheShore) {
    PlayProvingGround();
    // A local event takes the place of the shoreline's own, so each Raise is one step spent on the
    // shore and the test decides how many there are.
    Event<> onStay;
    Manager().BindShorelineAction(onStay);
    // Each raise at 10 m/s adds 10 times Time::step metres. With a capacity of 100 and a step of
    // 0.02 s that is 0.2 m a raise and 500 steps: 498 raises give 99.6 and stay short, and four
    // more give 100.4. The two steps on either side absorb rounding.
    const int steps = static_cast<int>(Record(Kind::BEAUTIFUL_TAN).Capacity() / (10.0f * Time::step));
    Active().Chassis().SetVelocity(Vec3(0.0f));
    onStay.Raise();
    EXPECT_EQ(Record(Kind::BEAUTIFUL_TAN).Value(), 0.0f) << "standing still";
    Active().Chassis().SetVelocity({10.0f, 0.0f, 0.0f});
    for (int step = 0; step < steps - 2; ++step) {
        onStay.Raise();
    }
    EXPECT_FALSE(Earned(Kind::BEAUTIFUL_TAN));
    for (int step = 0; step < 4; ++step) {
        onStay.Raise();
    }
    EXPECT_TRUE(Earned(Kind::BEAUTIFUL_TAN));
}

// The routines

TEST_F(Achieving, TheDriverCountsMetresDrivenAndTheMachinesTheFuelOfOneHoldOfTheAccelerator) {
    PlayProvingGround();
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    // Position, fuel and distance are all read with the engine already running and just before the
    // hold, so they cover the same stretch of driving.
    const Vec3 from = Active().Owner().Position();
    const float fuel = Active().Fuel().Current();
    const float driven = Record(Kind::DRIVER).Value();
    Hold("AccelerateButton");
    RunSeconds(3.0);
    const float metres = glm::distance(from, Active().Owner().Position());
    ASSERT_GT(metres, 3.0f);
    // The straight line between start and end is only an estimate of the distance counted, so the
    // tolerance is wide: for 12 m driven it is 3.5 m either way. Fuel, below, is compared far more
    // tightly.
    EXPECT_NEAR(Record(Kind::DRIVER).Value() - driven, metres, 0.25f * metres + 0.5f);
    EXPECT_GT(Record(Kind::RISE_OF_MACHINES).Value(), 0.0f);
    EXPECT_NEAR(Record(Kind::RISE_OF_MACHINES).Value(), fuel - Active().Fuel().Current(), 0.02f);
    Release("AccelerateButton");
    RunFrames(2);
    EXPECT_EQ(Record(Kind::RISE_OF_MACHINES).Value(), 0.0f) << "letting go loses the hold's fuel";
    // The record falls back to zero but the routine goes on waiting for the next hold, unlike
    // after success, when it ends.
    EXPECT_TRUE(Tracked(Kind::RISE_OF_MACHINES));

    // A hold that burns the whole target, the most of it as if held for long already.
    Hold("AccelerateButton");
    RunSeconds(0.5);
    AchievementData& rise = Record(Kind::RISE_OF_MACHINES);
    // The value has to be set while the accelerator is held, because letting go would reset it.
    // Only the last 0.02 of fuel is then burned for real.
    rise.SetValue(rise.Capacity() - 0.02f);
    RunSeconds(2.0);
    EXPECT_TRUE(Earned(Kind::RISE_OF_MACHINES));
    EXPECT_FALSE(Tracked(Kind::RISE_OF_MACHINES));
}

TEST_F(Achieving, SisyphusCountsMetresMovedWithTheParkingBrakeOnAndStopsWhenItIsReleased) {
    PlayProvingGround();
    // The press is a toggle, so the brake is first put in a known state. From off, one press turns
    // it on and starts the routine.
    TruckControl::Instance()->SetHandbrakeInternal(false);
    TruckControl::Instance()->OnHandbrakePressed();
    ASSERT_TRUE(Tracked(Kind::SISYPHUS));
    for (int frame = 0; frame < 30; ++frame) {
        // The speed is set again on each frame, since the brake would otherwise stop the truck.
        // Half a second at 4 m/s gives about 2 m at most, which is why the later check allows less
        // than 2.5.
        Active().Chassis().SetVelocity({0.0f, 0.0f, 4.0f});
        RunFrames();
    }
    EXPECT_GT(Record(Kind::SISYPHUS).Value(), 0.5f);
    TruckControl::Instance()->OnHandbrakePressed();
    RunFrames(2);
    EXPECT_FALSE(Tracked(Kind::SISYPHUS));
    // Moving again with the brake off must add nothing, and the bound below would be passed if the
    // routine were still counting for long.
    Active().Chassis().SetVelocity({0.0f, 0.0f, 4.0f});
    RunFrames(2);
    EXPECT_LT(Record(Kind::SISYPHUS).Value(), 2.5f) << "the brake is off";

    AchievementData& sisyphus = Record(Kind::SISYPHUS);
    sisyphus.SetValue(sisyphus.Capacity() - 0.5f);
    TruckControl::Instance()->OnHandbrakePressed();
    for (int frame = 0; frame < 30 && !sisyphus.IsCompleted(); ++frame) {
        Active().Chassis().SetVelocity({0.0f, 0.0f, 4.0f});
        RunFrames();
    }
    EXPECT_TRUE(Earned(Kind::SISYPHUS));
}

TEST_F(Achieving, ACarChaseRollsThreeQuartersOfATurnWithPausesUnderFourSeconds) {
    PlayProvingGround();
    Truck& truck = Active();
    // Held 30 m up, the truck cannot touch the ground, which would change its turning. `roll` puts
    // position and speed back on each frame so that it does not fall.
    const Vec3 hold = truck.Owner().Position() + Vec3(0.0f, 30.0f, 0.0f);
    // The truck hangs in the air and turns about its length at `rate` for `seconds`.
    const auto roll = [&](float rate, double seconds) {
        for (double t = 0.0; t < seconds; t += Time::step) {
            truck.Owner().SetPosition(hold);
            truck.Chassis().SetVelocity(Vec3(0.0f));
            truck.Chassis().SetAngularVelocity(truck.Owner().Forward() * rate);
            RunFrames();
        }
    };
    // Three quarters of a turn is about 4.71 rad. This roll makes 2 × 1.5 = 3.0 rad, which is too
    // little; the one after the pause adds 2.4, and 5.4 is enough.
    roll(2.0f, 1.5);
    roll(0.0f, 3.0);
    EXPECT_FALSE(Earned(Kind::CAR_CHASE)) << "half a turn";
    roll(2.0f, 1.2);
    EXPECT_TRUE(Earned(Kind::CAR_CHASE)) << "a pause under 4 s keeps the count";
    EXPECT_FALSE(Tracked(Kind::CAR_CHASE));

    // The routine ended when the kind was earned, so the record is reset and the routine started
    // again by hand. After 4.5 s of calm only the last 2.4 rad count, and that is short of the
    // target.
    Record(Kind::CAR_CHASE).ResetState();
    Manager().StartAchievementTracking(Kind::CAR_CHASE);
    roll(2.0f, 1.5);
    roll(0.0f, 4.5);
    roll(2.0f, 1.2);
    EXPECT_FALSE(Earned(Kind::CAR_CHASE)) << "a longer calm starts afresh";
}

TEST_F(Achieving, ADiverKeepsTheEngineRunningAndWinchesNothingForThreeDrySeconds) {
    PlayProvingGround();
    // With the engine off the routine may start but must be gone within two frames. The engine is
    // then started before the real attempt.
    Active().EnableEngine(false, true);
    RunFrames(2);
    Physics::Trucks::Ports::TrackDiverAchievement();
    RunFrames(2);
    EXPECT_FALSE(Tracked(Kind::DIVER)) << "a stalled engine";
    StartEngine();
    WaitUntil("the engine runs", [] { return Active().IsEngineEnabled(true); });
    Active().DamageData().SetWaterDamageDelay(0.0f);
    Physics::Trucks::Ports::TrackDiverAchievement();
    EXPECT_TRUE(Tracked(Kind::DIVER));
    // 2.5 s is still short of the three needed, and one more second makes 3.5, so the two checks
    // enclose the limit.
    RunSeconds(2.5);
    EXPECT_FALSE(Earned(Kind::DIVER));
    RunSeconds(1.0);
    EXPECT_TRUE(Earned(Kind::DIVER));
}

TEST_F(Achieving, AFishermanPullsTheTruckThatWasInDeepWaterAndNoOther) {
    PlayProvingGround();
    const Vec2 lake{20.0f, 109.0f};
    const auto& terrain = *GameTerrain::TerrainWorld::Instance();
    // These assertions guard the setup: the lake must be more than 1 m deep where the truck sinks
    // and the bank less than that. If the land changes, the test fails here and not in the rule.
    ASSERT_GT(terrain.GetWaterHeight(lake) - terrain.GetHeight(lake), 1.0f);
    Truck& sunk = Place("uaz469", lake);
    const Vec2 bank = lake + Vec2(30.0f, 0.0f);
    ASSERT_LT(terrain.GetWaterHeight(bank) - terrain.GetHeight(bank), 1.0f);
    Truck& dry = Place("zil130", bank);
    Truck& puller = Place("kraz255", lake + Vec2(18.0f, 0.0f));
    TrucksManager::Instance()->SetActiveTruck(&puller);
    RunSeconds(1.0);
    Winch(puller, sunk);
    EXPECT_TRUE(Tracked(Kind::FISHERMAN));
    // The sunk truck is let go while still in the water, and a dry one is winched instead. Being
    // on dry land is not enough, because it must be the same truck that was in deep water.
    WinchManager::Instance()->RemoveWinch();
    RunFrames(3);
    Winch(puller, dry);
    RunFrames(3);
    EXPECT_FALSE(Earned(Kind::FISHERMAN)) << "another truck, on dry land";
    EXPECT_FALSE(Tracked(Kind::FISHERMAN));

    WinchManager::Instance()->RemoveWinch();
    RunFrames(2);
    Winch(puller, sunk);
    ASSERT_TRUE(Tracked(Kind::FISHERMAN));
    // The winch stays on while the truck is moved out, which stands for a finished pull. It is set
    // 5 m to the side because the zil130 was placed at the bank point itself.
    sunk.Owner().SetPosition(XAY(bank + Vec2(0.0f, 5.0f), terrain.GetHeight(bank + Vec2(0.0f, 5.0f)) + 0.3f));
    RunFrames(3);
    EXPECT_TRUE(Earned(Kind::FISHERMAN));
}

TEST_F(Achieving, ARescueTowsAWreckFromFarAwayToAGarage) {
    PlayProvingGround();
    // The proving ground's garages stand in the yard and by the ford, within 150 m of each other.
    const auto rescueFrom = [&](Vec2 at, bool isWreck) {
        // Drops the winch of the previous attempt, so that each one starts with a newly created
        // winch.
        WinchManager::RemoveAnyWinch();
        Truck& wreck = Place("uaz469", at + Vec2(0.0f, 12.0f));
        Truck& tow = Place("kraz255", at);
        TrucksManager::Instance()->SetActiveTruck(&tow);
        RunSeconds(0.5);
        if (isWreck) {
            // The damage must be full before the winch is made, since the tests look at whether
            // creating the winch started the routine.
            wreck.DamageData().SetFull();
        }
        Winch(tow, wreck);
        RunFrames();
        return std::pair<Truck*, Truck*>{&tow, &wreck};
    };
    rescueFrom({-60.0f, -40.0f}, true);
    EXPECT_FALSE(Tracked(Kind::RESCUE)) << "every garage is near";
    rescueFrom({100.0f, 100.0f}, false);
    EXPECT_FALSE(Tracked(Kind::RESCUE)) << "a truck that is not a wreck";
    const auto [tow, wreck] = rescueFrom({100.0f, 100.0f}, true);
    EXPECT_TRUE(Tracked(Kind::RESCUE));
    RunSeconds(0.5);
    EXPECT_FALSE(Earned(Kind::RESCUE));
    // Both, winch and all, to the yard's garage.
    const Vec3 shift = XAY(Vec2(-75.0f, -85.0f) - Vec2(100.0f, 100.0f), 0.0f);
    for (Truck* truck : {tow, wreck}) {
        const Vec3 to = truck->Owner().Position() + shift;
        truck->Owner().SetPosition(
            XAY(Vec2(to.x, to.z), GameTerrain::TerrainWorld::Instance()->GetHeight(Vec2(to.x, to.z)) + 0.5f));
    }
    RunFrames(3);
    EXPECT_TRUE(Earned(Kind::RESCUE));
}

TEST_F(Achieving, ACarrierCountsTheMetresOfASmallCarHeldClearOfTheGroundNearby) {
    PlayProvingGround();
    Truck& carrier = Active();
    const Vec3 base = carrier.Owner().Position();
    Truck& nearCar = Place("uaz469", Vec2(base.x + 12.0f, base.z));
    Truck& farCar = Place("uaz469", Vec2(base.x - 25.0f, base.z));
    RunSeconds(0.5);
    Manager().StartAchievementTracking(Kind::CARRIER);
    // The car is put back to `at` on each frame, so it does not really travel. The metres counted
    // come from its speed of 3 m/s, and one second of carrying gives about 3.
    const auto carry = [&](Truck& car, Vec3 at, double seconds) {
        for (double t = 0.0; t < seconds; t += Time::step) {
            car.Owner().SetPosition(at);
            car.Chassis().SetVelocity({3.0f, 0.0f, 0.0f});
            RunFrames();
        }
    };
    // Each of the first two attempts breaks one condition alone. This car is high enough but 25 m
    // away; the next is only 6 m away but at the height where it stands on its wheels.
    carry(farCar, base + Vec3(-25.0f, 4.0f, 0.0f), 0.5);
    EXPECT_EQ(Record(Kind::CARRIER).Value(), 0.0f) << "too far away";
    carry(nearCar, XAY(Vec2(base.x + 6.0f, base.z), nearCar.Owner().Position().y), 0.5);
    EXPECT_EQ(Record(Kind::CARRIER).Value(), 0.0f) << "on its wheels";
    carry(nearCar, base + Vec3(0.0f, 4.0f, 0.0f), 1.0);
    EXPECT_NEAR(Record(Kind::CARRIER).Value(), 3.0f, 0.5f);
    EXPECT_FALSE(Earned(Kind::CARRIER));
    // Whatever it carries itself never counts.
    nearCar.Owner().SetPosition(XAY(Vec2(base.x + 12.0f, base.z), base.y));
    carrier.Owner().SetName("uaz469_carrier");
    const float before = Record(Kind::CARRIER).Value();
    carry(carrier, base + Vec3(0.0f, 4.0f, 0.0f), 0.5);
    EXPECT_EQ(Record(Kind::CARRIER).Value(), before);

    // Half a second at 3 m/s makes about 1.5 m, enough to cover the last metre.
    Record(Kind::CARRIER).SetValue(Record(Kind::CARRIER).Capacity() - 1.0f);
    carry(nearCar, base + Vec3(0.0f, 4.0f, 0.0f), 0.5);
    EXPECT_TRUE(Earned(Kind::CARRIER));
    EXPECT_FALSE(Tracked(Kind::CARRIER));
}

TEST_F(Achieving, AWorldCruiseMeasuresTheAreaThatTheSmallCarCoversSinceItBecameActive) {
    PlayProvingGround();
    Truck& car = Place("uaz469", {-46.0f, -61.0f});
    // The rule goes by the truck's name, so it is changed before the truck becomes active, which
    // is when the routine starts.
    car.Owner().SetName("zaz968m");
    RunSeconds(0.5);
    TrucksManager::Instance()->SetActiveTruck(&car);
    RunFrames(2);
    ASSERT_TRUE(Tracked(Kind::WORLD_CRUISE));
    const Vec2 start{car.Owner().Position().x, car.Owner().Position().z};
    // The three stops span a box of 30 by 40 m, whose diagonal is 50. The last stop lies inside
    // the box and must add nothing; a count of metres driven would come to more than 100 instead.
    for (const Vec2& offset : {Vec2(30.0f, 0.0f), Vec2(30.0f, 40.0f), Vec2(0.0f, 10.0f)}) {
        const Vec2 to = start + offset;
        car.Owner().SetPosition(XAY(to, GameTerrain::TerrainWorld::Instance()->GetHeight(to) + 0.5f));
        RunFrames(2);
    }
    EXPECT_NEAR(Record(Kind::WORLD_CRUISE).Value(), 50.0f, 1.0f) << "the diagonal of 30 by 40 m";
    TrucksManager::Instance()->SetActiveTruck(&Place("zil130", {-40.0f, -50.0f}));
    RunFrames(2);
    EXPECT_FALSE(Tracked(Kind::WORLD_CRUISE));
    TrucksManager::Instance()->SetActiveTruck(&car);
    RunFrames(2);
    EXPECT_LT(Record(Kind::WORLD_CRUISE).Value(), 1.0f) << "each time it becomes active it starts again";

    // Corner to corner of the plains, which are wide enough for the target.
    Quit();
    Launch("level_plains");
    RunFrames(2);
    Truck& hatchback = Place("uaz469", {-190.0f, -190.0f});
    hatchback.Owner().SetName("zaz968m");
    TrucksManager::Instance()->SetActiveTruck(&hatchback);
    RunFrames(2);
    const Vec2 far{190.0f, 190.0f};
    // Guards the setup: 380 m along both axes makes a diagonal of about 537 m, which has to be
    // more than the target for a single jump to earn it.
    ASSERT_GT(glm::length(far - Vec2(-190.0f)), Record(Kind::WORLD_CRUISE).Capacity());
    hatchback.Owner().SetPosition(XAY(far, GameTerrain::TerrainWorld::Instance()->GetHeight(far) + 0.5f));
    RunFrames(2);
    EXPECT_TRUE(Earned(Kind::WORLD_CRUISE));
}

TEST_F(Achieving, DavidPullsAnotherTruckWithTheWinchInPullMode) {
    PlayProvingGround();
    Truck& small = Active();
    Truck& big = Place("kraz255", Vec2(small.Owner().Position().x + 10.0f, small.Owner().Position().z));
    RunSeconds(0.5);
    Winch(small, big);
    // False is the pull mode. It must be chosen before tracking starts, since switching to drive
    // mode ends the routine.
    TruckControl::Instance()->SetWinchDriveMode(false);
    Gui::Ports::StartWinchPullTracking();
    ASSERT_TRUE(Tracked(Kind::DAVID));
    // 60 frames are one second, so at 2 m/s the pulled truck covers about 2 m. Its speed is set on
    // each frame so that friction and the winch cannot slow it.
    for (int frame = 0; frame < 60; ++frame) {
        big.Chassis().SetVelocity({-2.0f, 0.0f, 0.0f});
        RunFrames();
    }
    EXPECT_NEAR(Record(Kind::DAVID).Value(), 2.0f, 0.6f);
    TruckControl::Instance()->SetWinchDriveMode(true);
    RunFrames(2);
    EXPECT_FALSE(Tracked(Kind::DAVID)) << "driving the winched truck ends it";

    TruckControl::Instance()->SetWinchDriveMode(false);
    Gui::Ports::StartWinchPullTracking();
    // Tracking restarts before the value is raised to half a metre short. At 2 m/s that takes
    // about 15 of the 60 frames, and the loop stops as soon as the kind is earned.
    Record(Kind::DAVID).SetValue(Record(Kind::DAVID).Capacity() - 0.5f);
    for (int frame = 0; frame < 60 && !Earned(Kind::DAVID); ++frame) {
        big.Chassis().SetVelocity({-2.0f, 0.0f, 0.0f});
        RunFrames();
    }
    EXPECT_TRUE(Earned(Kind::DAVID));
    RunFrames(2);
    EXPECT_FALSE(Tracked(Kind::DAVID));
}

TEST_F(Achieving, ALoadDrivenWithCareAndWithoutLettingGoReachesTheMill) {
    PlayProvingGround();
    Truck& zil = Place("zil130", {-46.0f, -61.0f});
    TrucksManager::Instance()->SetActiveTruck(&zil);
    RunSeconds(0.5);
    Load(zil, "zil_carriage", LogsType::SHORT);
    // Loading alone sets the careful flag and starts the unstoppable routine; nothing here asks
    // for either.
    EXPECT_TRUE(Flags().IsCarefulDriving());
    EXPECT_TRUE(Tracked(Kind::UNSTOPPABLE));
    StartEngine();
    Hold("AccelerateButton");
    RunFrames(2);
    // The accelerator is already held when the mill comes near, and it is let go only after the
    // kind is earned. Careful driving does not depend on it and is judged later, at the event
    // below.
    Level::Ports::SetLumberMillNearby(true);
    RunFrames(2);
    EXPECT_TRUE(Earned(Kind::UNSTOPPABLE));
    Release("AccelerateButton");
    Manager().OnDriveCareFullyAchievement();
    EXPECT_TRUE(Earned(Kind::DRIVE_CAREFULLY));
}

TEST_F(Achieving, AKnockOrALetGoOnTheWayToTheMillLosesTheCarefulAndTheUnstoppableLoad) {
    PlayProvingGround();
    Truck& zil = Place("zil130", {-46.0f, -61.0f});
    TrucksManager::Instance()->SetActiveTruck(&zil);
    RunSeconds(0.5);
    Load(zil, "zil_carriage", LogsType::SHORT);
    StartEngine();
    Hold("AccelerateButton");
    RunFrames(2);
    // One frame run tests two losses: the added damage clears the careful flag, and letting go
    // ends the unstoppable routine. Arriving at the mill afterwards brings back neither.
    zil.DamageData().SetValue(zil.DamageData().Value() + 10);
    Release("AccelerateButton");
    RunFrames(2);
    EXPECT_FALSE(Flags().IsCarefulDriving());
    EXPECT_FALSE(Tracked(Kind::UNSTOPPABLE));
    Level::Ports::SetLumberMillNearby(true);
    Manager().OnDriveCareFullyAchievement();
    RunFrames(2);
    EXPECT_FALSE(Earned(Kind::DRIVE_CAREFULLY));
    EXPECT_FALSE(Earned(Kind::UNSTOPPABLE));

    // Started while the accelerator is held and the truck is at the mill, it ends in its first step and keeps no
    // record of itself.
    Hold("AccelerateButton");
    RunFrames(2);
    // The mill is still marked as nearby from above, so the first step already finds both
    // conditions met. The kind must be earned before any frame runs.
    Manager().StartAchievementTracking(Kind::UNSTOPPABLE);
    EXPECT_TRUE(Earned(Kind::UNSTOPPABLE));
    EXPECT_FALSE(Tracked(Kind::UNSTOPPABLE));
}

TEST_F(Achieving, FourCarefulUnstoppableLoadsOfShortLogsInTheOldLorryFillTheMill) {
    PlayProvingGround();
    Level::Locator::LumberMill& mill = *Level::Locator::LocatorsOf<Level::Locator::LumberMill>(
        LevelManager::Instance()->Locators(), Level::Locator::Type::LumberMill)[0];
    Truck* zil = nullptr;
    for (const Ref<Truck>& truck : TrucksManager::Instance()->Trucks()) {
        // Takes the lorry that the level itself has parked; if there were several of that name,
        // the last would be used.
        zil = truck->Owner().Name() == "zil130" ? truck.Get() : zil;
    }
    ASSERT_NE(zil, nullptr);
    TrucksManager::Instance()->SetActiveTruck(zil);
    RunSeconds(0.5);
    TruckAddon& bunk = AddonOf(*zil, "zil_carriage");
    zil->AddonsManager().SetAddonToSlot(bunk);
    StartEngine();
    RunSeconds(1.0);
    for (int load = 0; load < 4; ++load) {
        SCOPED_TRACE(load);
        // Loaded as at a log station, then driven without a stop from before the mill's lane into it.
        Physics::Trucks::TruckTools::MoveTruck(*zil, mill.Owner().TransformPoint({0, 0, -14}) + Vec3(0, 0.5f, 0),
                                               mill.Owner().Rotation(), true, false);
        RunSeconds(1.0);
        // The press toggles the brake, so it is made only if the brake is on. Pressing it
        // regardless could lock the lorry before the drive.
        if (TruckControl::Instance()->IsHanbrakeEnabled()) {
            TruckControl::Instance()->OnHandbrakePressed();
        }
        bunk.InstallPlacedLogs(LogsType::SHORT);
        RunFrames(2);
        ASSERT_TRUE(bunk.IsHasPlacedLog());
        HoldKey("w");
        WaitUntil(
            "the lorry is at the mill", [&] { return mill.IsInside(*zil); }, 20.0);
        // The key stays down for another second inside the mill, so the routine sees the mill
        // nearby while the accelerator is still held.
        RunSeconds(1.0);
        ReleaseKey("w");
        if (load == 0) {
            EXPECT_TRUE(Earned(Kind::UNSTOPPABLE));
        }
        WaitUntil("the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); });
        // The offer is declined so that the unloading goes through the mill's own menu and its
        // button.
        Tap("MessageMenu/NoButton");
        WaitUntil("the mill's menu opens",
                  [] { return Gui::MenuManager::Instance()->IsMenuShowing("LumberMillMenu"); });
        Tap("LumberMillMenu/UnloadBtn");
        if (load == 0) {
            EXPECT_TRUE(Earned(Kind::DRIVE_CAREFULLY));
        }
        // Checked after each load: the first three must not earn it, since the mill is not full
        // until the fourth.
        EXPECT_EQ(Earned(Kind::OLD_STILL_GOOD), load == 3);
        Gui::MenuManager::Instance()->CloseAll();
        RunSeconds(0.5);
    }
    // Four loads bring the progress to 8, so each one counts for 2.
    EXPECT_EQ(mill.Progress(), 8);
    EXPECT_TRUE(Earned(Kind::SIZE_DOESNT_MATTER));
    EXPECT_FALSE(Earned(Kind::SIZE_DOES_MATTER));
}

TEST_F(Achieving, ABullWinchesTwoLadenTrucksTogetherAtALogStationAndKeepsThemTillTheMill) {
    PlayProvingGround();
    // The trucks stand on either side of this point, 5 m apart in x and 6 in z, so both are within
    // about 4 m of it.
    const Vec2 station{-84.0f, -52.0f};
    Truck& zil = Place("zil130", station + Vec2(-2.5f, -3.0f));
    Truck& kraz = Place("kraz255", station + Vec2(2.5f, 3.0f));
    TrucksManager::Instance()->SetActiveTruck(&kraz);
    RunSeconds(1.0);
    Load(zil, "zil_carriage", LogsType::SHORT);
    Winch(kraz, zil);
    EXPECT_FALSE(Tracked(Kind::BULL)) << "only one of them is laden";
    // The winch is removed before the second truck is loaded and made again after it, so the rule
    // judges a new winch with both trucks laden.
    WinchManager::Instance()->RemoveWinch();
    Load(kraz, "kraz_cart", LogsType::LONG);
    Winch(kraz, zil);
    EXPECT_TRUE(Tracked(Kind::BULL));
    WinchManager::Instance()->RemoveWinch();
    // Removing the winch ends the routine at once, with no frame in between. The next winch has to
    // start it again before the mill is reached.
    EXPECT_FALSE(Tracked(Kind::BULL)) << "the winch has gone";
    Winch(kraz, zil);
    Level::Ports::SetLumberMillNearby(true);
    RunFrames(2);
    EXPECT_TRUE(Earned(Kind::BULL));
}

TEST_F(Achieving, EveryLevelHasAManagerThatFindsTheWinchAtWakeUpAndLeavesNoHandlerOnItWhenItGoes) {
    for (const std::string_view level : {"game_proving", "level_plains"}) {
        SCOPED_TRACE(level);
        if (isLaunched) {
            Quit();
        }
        Launch(level);
        isLaunched = true;
        RunFrames(2);
        ASSERT_TRUE(AchievementsManager::Instance());
        EXPECT_NE(Manager().LevelAchievementStats(), nullptr);
        EXPECT_TRUE(Tracked(Kind::DRIVER));
        WinchManager& winch = *WinchManager::Instance();
        // The counts are read while the manager is alive, so that only the handlers lost with it
        // show up as a difference. They are compared and not expected to be zero, because others
        // may listen to the same events.
        const size_t created = winch.OnWinchCreated.Count(), removed = winch.OnWinchRemoved.Count();
        Destroy(Manager().Owner());
        // Gives the destruction a frame to take effect before the handlers are counted again. A
        // manager that now adds or drops a winch handler changes the numbers expected below.
        RunFrames();
        EXPECT_EQ(winch.OnWinchCreated.Count(), created - 2) << "the rival's and the fisherman's";
        EXPECT_EQ(winch.OnWinchRemoved.Count(), removed - 1);
    }
}

}  // namespace
}  // namespace Korvane::Achievements
