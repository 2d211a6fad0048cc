// The bonus goals, on the proving ground played as a challenge that lists a goal of every kind. The tests place the
// locators themselves, around the driven truck.
#include "engine/physics/joint.h"
#include "engine/serial/codecs.h"
#include "framework/services/services_manager.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/bonus/achievement_spots.h"
#include "levels/bonus/clock_goals.h"
#include "levels/bonus/driving_rules.h"
#include "levels/bonus/exploration.h"
#include "levels/bonus/vehicle_goals.h"
#include "levels/breakables/breakable_object.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "terrain/environment/birds_manager.h"
#include "terrain/environment/day_time_manager.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Level {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Locator::BonusObjective::GoalType;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;

// Fixture that plays one challenge from a fresh launch. Its helpers reach the goals through the
// running level's configuration. Most tests keep one order: spawn the locators, run a moment so
// they take up their goals, cause the event, run again, then check the goal's state and the hint.
// Running too briefly between those steps would check a state that nothing has updated yet.
class BonusGoals : public Testing::Player {
protected:
    void SetUp() override {
        Player::SetUp();
        Launch("bonus_goals_test");
        RunSeconds(1.5);  // The trucks settle, and the run counts as started.
        TakeMenuComplaint();
        Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
        RunFrames(2);
    }
    /// The challenge menus have lines for a few stars only, and say so about this one.
    void TakeMenuComplaint() { (void)TakeError("Bonus Descs array"); }

    // The cast is unchecked, so this and the helpers built on it hold only while the launched
    // level is a challenge. The plains test below casts to another configuration type and uses
    // none of them.
    static ChallengeConfiguration& Challenge() {
        return static_cast<ChallengeConfiguration&>(LevelManager::Instance()->Configuration());
    }
    // Returned by value, but it acts as a handle on the live goal: tests that keep one see
    // progress made later without asking again.
    static BonusObjective Goal(GoalType type) { return Challenge().BonusObjectives().GetObjective(type); }
    // Dereferenced without a check, so a truck must be active whenever this is called.
    static Truck& Driven() { return *Physics::Trucks::FindActiveTruck(); }
    // Matches the owner object's current name. Several tests rename trucks, after which the old
    // name no longer finds them, so keep the reference if the truck is needed again.
    static Truck& TruckNamed(std::string_view name) {
        for (const auto& truck : TrucksManager::Instance()->Trucks()) {
            if (truck->Owner().Name() == name) {
                return *truck;
            }
        }
        // Throwing ends the test at the wrong name instead of passing a null on to the code that
        // uses the truck.
        throw std::runtime_error("no such truck");
    }
    /// A trigger box around the driven truck, carrying the locator of `json`.
    Engine::Object& ZoneAtTruck(const std::string& components) {
        // `components` is the inside of a JSON object, without outer braces, because it is joined
        // on after the collider. Plain Spawn calls take the whole object. The box is 16 long, so
        // moving a zone 60 along z leaves the truck well outside.
        return Spawn(R"({"BoxCollider": {"size": [14, 8, 16], "isTrigger": true}, )" + components + "}",
                     {.position = Driven().Owner().Position()});
    }
    /// The last main objective completed, as a delivery would: the sub-objective takes `value`. The goals completed
    /// on the way are noted, since the win resets the challenge's objectives for the next run.
    std::vector<GoalType> WinTheRun(int value = 2) {
        std::vector<GoalType> completed;
        Challenge().BonusObjectives().OnObjectiveCompleted.Add(Engine::Handler<BonusObjective>(
            [&completed](BonusObjective goal) { completed.push_back(goal.Configuration().Type()); }));
        // Only the first sub-objective of the first main objective is set. The value matters to
        // the extra points goal, which needs 7: the default 2 wins the run without it, and 8 wins
        // both.
        Challenge().MainObjectives().GetSubObjective(0, 0).SetValue(value);
        RunFrames(2);
        TakeMenuComplaint();
        return completed;
    }
    static bool Contains(std::span<const GoalType> types, GoalType type) {
        return std::ranges::find(types, type) != types.end();
    }
    /// Marks the star of `type` as won in an earlier run.
    static void WonBefore(GoalType type) {
        // The record of stars is positional, one entry for each goal of the challenge in index
        // order, so it must be as long as the goal list. A shorter one would make `at` throw.
        std::vector<bool> won(Challenge().BonusObjectives().Count(), false);
        won.at(Goal(type).Index()) = true;
        Challenge().ChallengeState().SetCompletedBonusObjectives(won);
    }
    // Breaks one rule by the same signal or state its goal watches, without driving. Some cases
    // raise an event and others only change the truck or the clock; a changed state is noticed at
    // the goal's next check, so callers must run some time before they look.
    static void BreakTheRule(GoalType type) {
        switch (type) {
            case GoalType::Acceleration:
                // False reports the pedal as released; the truck's real input is left alone.
                Physics::Trucks::TruckControl::Instance()->OnAccelerating.Raise(false);
                break;
            case GoalType::NoDamage:
                // Added to the present value, so it counts as new damage even if the truck was
                // already scratched while settling.
                Driven().DamageData().SetValue(Driven().DamageData().Value() + 5);
                break;
            case GoalType::NoWinch:
                Physics::Trucks::WinchManager::Instance()->OnWinchPulling.Raise(true);
                break;
            case GoalType::NoDifflock:
                Driven().Input().isDiffLock = true;
                break;
            case GoalType::NoRear:
                Driven().SetGear(-1);
                break;
            case GoalType::Fences:
                FenceBreakHandler::OnBreak().Raise();
                break;
            case GoalType::Night:
                // Six o'clock itself is already too late for "before 6", so this is the earliest
                // time that breaks the rule.
                DayTime::DayTimeManager::Instance()->SetDayTime(6.0f);
                break;
            default:
                // FAIL returns from this helper only; the calling test goes on with its next line,
                // with the failure recorded.
                FAIL() << "no rule to break";
        }
    }
    static bool SeesHint(std::string_view heading, std::string_view description) {
        return SeesText(heading) && SeesText(description);
    }
};

// Ties a restriction to the locator that watches it and to the line its hint shows. The
// description is compared with text on the screen, so it must follow the game's wording.
struct RuleCase {
    GoalType type;
    std::string locator;
    std::string description;
};

// The tests walk this table and also use its size, so a new restriction needs a case in
// BreakTheRule as well as a row here.
const RuleCase ruleCases[] = {
    {GoalType::Acceleration, R"({"Acceleration": {}})", "Never lift off the accelerator"},
    {GoalType::NoDamage, R"({"DontDamage": {}})", "Take no damage"},
    {GoalType::NoWinch, R"({"NoWinch": {}})", "Never use the winch"},
    {GoalType::NoDifflock, R"({"NoDifflock": {}})", "Never lock the differential"},
    {GoalType::NoRear, R"({"NoRear": {}})", "Never reverse"},
    {GoalType::Fences, R"({"Fences": {}})", "Break no fence"},
    {GoalType::Night, R"({"FinishAtNight": {}})", "Finish before 6 in the morning"},
};

TEST_F(BonusGoals, EachRestrictionFailsWithAHintWhenItsRuleIsBroken) {
    // The night goal needs a time before 6. Freezing the clock keeps it at 2 through the long
    // waits for hints, so that only BreakTheRule can end the night.
    DayTime::DayTimeManager::Instance()->SetDayTime(2.0f);
    DayTime::DayTimeManager::Instance()->SetIsDayTimeFreeze(true);
    for (const RuleCase& rule : ruleCases) {
        // All the restrictions watch at once, so the loop below also proves that breaking one
        // leaves the later ones alone.
        Spawn(rule.locator);
    }
    RunSeconds(0.5);
    for (const RuleCase& rule : ruleCases) {
        SCOPED_TRACE(rule.description);
        // Fatal on purpose: a goal already failed by an earlier step would make the check after
        // the break pass for the wrong reason.
        ASSERT_TRUE(Goal(rule.type).IsInProcess());
        BreakTheRule(rule.type);
        RunSeconds(0.3);  // The differential and the gear are checked four times a second.
        EXPECT_TRUE(Goal(rule.type).IsFailed());
        // The hints queue, five seconds each.
        WaitUntil(
            "its hint shows", [&] { return SeesHint("Bonus goal missed", rule.description); }, 6.0);
    }
}

TEST_F(BonusGoals, TheLastMainObjectiveCompletesTheGoalsStillOpenSilentlyAndLeavesTheOthers) {
    DayTime::DayTimeManager::Instance()->SetDayTime(2.0f);
    DayTime::DayTimeManager::Instance()->SetIsDayTimeFreeze(true);
    for (const RuleCase& rule : ruleCases) {
        Spawn(rule.locator);
    }
    // These two are not restrictions. The timer has time left and should complete with the win,
    // while the extra points should stay open.
    Spawn(R"({"Timer": {}})");
    Spawn(R"({"ExtraPoints": {}})");
    RunSeconds(0.5);
    BreakTheRule(GoalType::NoWinch);
    RunSeconds(6.0);  // The failure hint has gone.
    ASSERT_FALSE(SeesText("Bonus goal missed"));

    const std::vector<GoalType> completed = WinTheRun();
    for (const RuleCase& rule : ruleCases) {
        // Exactly one rule was broken, so every row but NoWinch is expected among the completed
        // goals.
        EXPECT_EQ(Contains(completed, rule.type), rule.type != GoalType::NoWinch) << rule.description;
    }
    EXPECT_TRUE(Contains(completed, GoalType::Timer));
    EXPECT_FALSE(Contains(completed, GoalType::ExtraPoints)) << "2 is short of 7";
    EXPECT_FALSE(Contains(completed, GoalType::CockpitCamera)) << "nothing drives the camera goals";
    // Seven restrictions less the broken one, plus the timer, make seven again, which is why the
    // table's size fits. The total also catches a goal that completes without being named above.
    EXPECT_EQ(completed.size(), std::size(ruleCases)) << "the restrictions kept, and the timer";
    // Time for a hint to come up, so that its absence means something.
    RunSeconds(0.3);
    EXPECT_FALSE(SeesText("Bonus goal reached"));
}

// Once the run is won, its saves are reset and its objectives are back at their start; the watch goes on in the
// scene, but must not lose the next run's stars.
TEST_F(BonusGoals, ARuleBrokenAfterTheWinChangesNothingAndShowsNoHint) {
    Spawn(R"({"NoWinch": {}})");
    RunSeconds(0.5);
    WinTheRun();
    // Makes sure the win went through first. Without the reset, a goal that was simply completed
    // could also pass as not failed.
    ASSERT_TRUE(Challenge().IsSavesReset());
    BreakTheRule(GoalType::NoWinch);
    RunSeconds(0.3);
    EXPECT_FALSE(Goal(GoalType::NoWinch).IsFailed());
    EXPECT_FALSE(SeesText("Bonus goal missed"));
}

TEST_F(BonusGoals, AStarWonInAnEarlierRunChangesAgainWithoutAHint) {
    Spawn(R"({"NoWinch": {}})");
    Spawn(R"({"Pumpkin": {}})");
    WonBefore(GoalType::NoWinch);
    RunSeconds(0.5);
    BreakTheRule(GoalType::NoWinch);
    RunSeconds(0.3);
    // The earlier star holds back only the hint; the goal's state in this run still changes as
    // usual.
    EXPECT_TRUE(Goal(GoalType::NoWinch).IsFailed());
    EXPECT_FALSE(SeesText("Bonus goal missed"));
    // Another goal of the same run still tells.
    PumpkinBreakHandler::OnGroundJointBreak().Raise();
    RunSeconds(0.3);
    EXPECT_TRUE(Goal(GoalType::Pumpkin).IsCompleted());
    EXPECT_TRUE(SeesHint("Bonus goal reached", "Squash a pumpkin"));
}

// The bridge fails as soon as the truck is inside its zone. The lane depends on direction: the
// truck's heading is compared with that of the section it stands in.
TEST_F(BonusGoals, ABridgeFailsOnceAndALaneOnlyWhenDrivenAgainstIt) {
    Engine::Object& bridge = ZoneAtTruck(R"("DontDriveBridge": {})");
    RunSeconds(0.3);
    EXPECT_TRUE(Goal(GoalType::Bridge).IsFailed());
    EXPECT_FALSE(bridge.IsActiveSelf()) << "the trigger is gone";

    // Each lane section relays its stays to the lane goal.
    const Vec3 forward = Driven().Owner().Forward();
    // A failed goal stays failed, so the one failing case has to come last. The cosine of the
    // angle changes sign at 90 degrees: about 0.09 at 85, still along the lane, and about -0.09 at
    // 95, against it.
    struct Case {
        float yaw;  ///< Of the section against the truck, degrees.
        bool isFailed;
    };
    // Nearly square across is not against the lane yet.
    for (const Case& step : {Case{0, false}, Case{85, false}, Case{95, true}}) {
        Engine::Object& lane = Spawn(R"({"Lane": {}, "children": [{"name": "Section",
                                         "BoxCollider": {"size": [8, 6, 10], "isTrigger": true},
                                         "Trigger2StayReceiver": {"triggerEvent": ["/:Lane.OnStay"]}}]})",
                                     {.position = Driven().Owner().Position()});
        // Turning the truck's own forward vector makes the angle relative to the truck, whichever
        // way it came to rest.
        lane.Find("Section")->SetRotation(
            Engine::LookRotation(Engine::FromEuler({0, step.yaw, 0}) * forward, {0, 1, 0}));
        RunSeconds(0.2);
        EXPECT_EQ(Goal(GoalType::Lane).IsFailed(), step.isFailed) << step.yaw;
        // The old section has to be gone before the next one is placed, or both would relay stays
        // in the same step.
        lane.Destroy();
        RunFrames();
    }
}

TEST_F(BonusGoals, TheTimerCountsDownFromWhatTheStoreKeptAndFailsAtZero) {
    auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
    // Stored before the timer is spawned, because the timer takes up its remaining seconds when it
    // starts.
    store.SetFloat("bonus_goals_test_timer", 3.0f);
    auto& timer = *Spawn(R"({"Timer": {}})").Get<Locator::BonusObjective::Timer>();
    RunFrames(2);
    EXPECT_NEAR(timer.SecondsLeft(), 3.0f, 0.2f) << "a started run resumes its countdown";
    RunSeconds(1.0);
    // The store is read after a save. Two frames and one second off 3 leave just under 2, which
    // the tolerance of 0.2 covers.
    store.Save();
    EXPECT_NEAR(store.GetFloat("bonus_goals_test_timer"), 2.0f, 0.2f);
    // Together with the time already run this makes about 3.5 seconds, past the 3 that were left,
    // yet soon enough that the hint is still up.
    RunSeconds(2.5);
    EXPECT_TRUE(Goal(GoalType::Timer).IsFailed());
    EXPECT_TRUE(SeesHint("Bonus goal missed", "Finish within 6 minutes"));
    EXPECT_FALSE(timer.IsEnabled());
}

TEST_F(BonusGoals, ExtraPointsAreWonOnlyByTheStepThatOvershootsFarEnough) {
    Spawn(R"({"ExtraPoints": {}})");
    RunSeconds(0.3);
    // The value jumps to 8 in a single step, past the 7 that the goal asks for.
    EXPECT_TRUE(Contains(WinTheRun(8), GoalType::ExtraPoints));
}

TEST_F(BonusGoals, TheNightSwitchTurnsTheClockToMidnightAndLeavingAtNightWinsIt) {
    // Ten in the morning is day, so the zone has a reason to offer the switch.
    DayTime::DayTimeManager::Instance()->SetDayTime(10.0f);
    Engine::Object& zone = ZoneAtTruck(R"("NightSwitch": {})");
    RunSeconds(1.5);
    ASSERT_TRUE(SeesText("Switch to night"));
    Tap("NightBtn");
    // An exact comparison works because the clock is set and then frozen, not counted down to
    // zero.
    EXPECT_EQ(DayTime::DayTimeManager::Instance()->DayTime(), 0.0f);
    EXPECT_TRUE(DayTime::DayTimeManager::Instance()->IsDayTimeFreeze());
    EXPECT_TRUE(Challenge().ChallengeState().IsNightSwitched());
    // Moving the zone away stands in for driving out; the truck itself stays where it is.
    zone.SetPosition(zone.Position() + Vec3(0, 0, 60));  // The truck is left outside.
    RunSeconds(0.3);
    EXPECT_TRUE(Goal(GoalType::NightSwitch).IsCompleted());
    EXPECT_TRUE(SeesHint("Bonus goal reached", "Leave the yard at night"));
    EXPECT_FALSE(zone.IsActiveSelf());
}

TEST_F(BonusGoals, LeavingTheNightSwitchZoneByDayFailsIt) {
    DayTime::DayTimeManager::Instance()->SetDayTime(10.0f);
    Engine::Object& zone = ZoneAtTruck(R"("NightSwitch": {})");
    RunSeconds(0.5);
    // The button was never tapped, so the clock still says day when the truck leaves.
    zone.SetPosition(zone.Position() + Vec3(0, 0, 60));
    RunSeconds(0.3);
    EXPECT_TRUE(Goal(GoalType::NightSwitch).IsFailed());
    EXPECT_TRUE(SeesHint("Bonus goal missed", "Leave the yard at night"));
}

// A challenge that lacks the goal has no index for it in the record of stars.
TEST_F(BonusGoals, ANightSwitchInAChallengeWithoutItsGoalDoesNothing) {
    // Replaces the goal list with a single NoWinch goal, so a lookup of the night switch finds
    // nothing.
    LevelBonusObjectives& bonus = Challenge().BonusObjectives();
    Engine::ReadContent(Engine::Json::Parse(R"({"saveKey": "bonus_goals_test_short",
        "configurations": [{"type": "NoWinch", "descriptionId": "bonus_goals_test_nowinch",
                            "subObjectives": [{"completeValue": 1}]}]})"),
                        bonus);
    bonus.OnAfterLoad(Vek::Services::ServicesManager::Instance()->CloudSave());
    // One entry for the one goal left. An index taken for the missing goal would fall outside this
    // record.
    Challenge().ChallengeState().SetCompletedBonusObjectives({true});
    Engine::Object& zone = ZoneAtTruck(R"("NightSwitch": {})");
    RunSeconds(1.5);
    EXPECT_FALSE(SeesText("Switch to night"));
    zone.SetPosition(zone.Position() + Vec3(0, 0, 60));
    RunSeconds(0.3);
    // Where the goal exists, leaving the zone switches it off. Here it stays on, which shows that
    // the locator did not act at all.
    EXPECT_TRUE(zone.IsActiveSelf());
    EXPECT_FALSE(SeesText("Bonus goal missed"));
    EXPECT_FALSE(SeesText("Bonus goal reached"));
}

TEST_F(BonusGoals, BirdsCountUpToTheLimitAndFlowersAreWonByTheFirstTruck) {
    Spawn(R"({"Birds": {}})");
    RunSeconds(0.3);
    BirdsManager& birds = *BirdsManager::Instance();
    // Kept through the whole test, since it reads the live count.
    const BonusSubObjective counted = Goal(GoalType::Birds10).GetSubObjective(0);
    // The raises are handled at once, so no frames are needed before the checks. 4 and 7 make 11:
    // the count is not cut off at 10, but once the goal is complete the next 3 birds are ignored.
    birds.OnSpawned.Raise(4);
    EXPECT_EQ(counted.Value(), 4);
    EXPECT_TRUE(Goal(GoalType::Birds10).IsInProcess());
    birds.OnSpawned.Raise(7);
    EXPECT_EQ(counted.Value(), 11);
    EXPECT_TRUE(Goal(GoalType::Birds10).IsCompleted());
    birds.OnSpawned.Raise(3);
    EXPECT_EQ(counted.Value(), 11);
    RunSeconds(0.3);
    EXPECT_TRUE(SeesHint("Bonus goal reached", "Scare up 10 birds"));

    Engine::Object& field = ZoneAtTruck(R"("Flowers": {})");
    RunSeconds(0.3);
    EXPECT_TRUE(Goal(GoalType::Flowers).IsCompleted());
    EXPECT_FALSE(field.IsActiveSelf());
}

TEST_F(BonusGoals, WatchpointsCompleteTheirSubObjectivesAndTheGoalWithTheLast) {
    // It has no trigger box, so it stays unreached while the first one completes.
    Spawn(R"({"Watchpoint": {"subObjectiveIndex": 1}})");
    Engine::Object& first = ZoneAtTruck(R"("Watchpoint": {"subObjectiveIndex": 0})");
    RunSeconds(0.5);
    // Fetched once and used to the end; the later checks see the second watchpoint through the
    // same handle.
    const BonusObjective goal = Goal(GoalType::Watchpoints);
    EXPECT_TRUE(goal.GetSubObjective(0).IsCompleted());
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_FALSE(goal.IsCompleted());
    EXPECT_TRUE(SeesText("Watchpoint reached"));
    EXPECT_FALSE(SeesText("Reach both lookouts")) << "the hint waits for the whole goal";

    Engine::Object& second = ZoneAtTruck(R"("Watchpoint": {"subObjectiveIndex": 1})");
    RunSeconds(0.5);
    EXPECT_TRUE(goal.IsCompleted());
    EXPECT_FALSE(second.IsActiveSelf());
    EXPECT_TRUE(SeesHint("Bonus goal reached", "Reach both lookouts"));

    // One placed after its sub-objective was completed is off from its first frame.
    Engine::Object& again = Spawn(R"({"Watchpoint": {"subObjectiveIndex": 0}})");
    RunFrames(2);
    EXPECT_FALSE(again.IsActiveSelf());
}

TEST_F(BonusGoals, AWatchpointWithoutGoalIsRememberedUnlessTheRunStartsAgain) {
    using Locator::BonusObjective::WatchpointWithoutObjective;
    auto& store = Vek::Services::ServicesManager::Instance()->CloudSave();
    // The key joins the challenge's state name with the locator's sub-objective index, here 3.
    // Locators with the same index in one challenge therefore share a flag, which the copies below
    // rely on.
    const std::string key = "ChallengeState_bonus_goals_test_watchpointNoObjective_3";
    Engine::Object& reached = ZoneAtTruck(R"("WatchpointWithoutObjective": {"subObjectiveIndex": 3})");
    RunSeconds(0.3);
    ASSERT_EQ(reached.Get<WatchpointWithoutObjective>()->SaveKey(), key);
    EXPECT_FALSE(reached.IsActiveSelf());
    store.Save();
    EXPECT_TRUE(store.GetBool(key));

    // In this run, a copy reads it as reached; in a run that starts from the beginning it is forgotten.
    const std::string far = R"({"WatchpointWithoutObjective": {"subObjectiveIndex": 3}})";
    // Eighty metres off and without a trigger, so only the stored flag can switch it off.
    Engine::Object& later = Spawn(far, {.position = Driven().Owner().Position() + Vec3(0, 0, 80)});
    RunFrames(2);
    EXPECT_FALSE(later.IsActiveSelf());
    // Puts the run's clock back to half a second, early enough for the run to count as not yet
    // started.
    Challenge().Status().SetTime(0.5f);
    Engine::Object& fresh = Spawn(far, {.position = Driven().Owner().Position() + Vec3(0, 0, 80)});
    RunFrames(2);
    EXPECT_TRUE(fresh.IsActiveSelf());
    // The fresh watchpoint erases the flag, not just ignores it, so later copies in this run start
    // open as well.
    EXPECT_FALSE(store.HasKey(key));
}

TEST_F(BonusGoals, TheEscortMayFallBackByUnderAMetre) {
    Truck& kraz = TruckNamed("kraz255");
    Truck& uaz = TruckNamed("uaz469");
    const Vec3 aside(60, 0, 0);  // Out of reach; a locator is put on the ground where it is made.
    Engine::Object& zone = Spawn(R"({"BoxCollider": {"size": [6, 6, 8], "isTrigger": true}, "DeliverUaz": {}})",
                                 {.position = kraz.Owner().Position() + aside});
    RunFrames(2);
    const auto& deliver = *zone.Get<Locator::BonusObjective::DeliverUaz>();
    const Vec3 uazStart = uaz.Owner().Position();
    // The allowed distance is fixed when the locator starts: the gap between the two trucks at
    // that moment plus one metre.
    EXPECT_NEAR(deliver.Distance(), glm::distance(kraz.Owner().Position(), uazStart) + 1.0f, 1e-3f);

    // The kraz is at the zone whenever the zone comes down onto it; the uaz stands back a little farther each time.
    Vec3 away = uazStart - kraz.Owner().Position();
    // Flattened before normalising, so that the uaz is moved back level and `back` is very nearly
    // the growth of the gap.
    away.y = 0;
    away = glm::normalize(away);
    // Both steps are measured from the uaz's starting place, so they do not add up. 1.1 exceeds
    // the metre allowed and must fail first; 0.9 then completes the goal, which switches the zone
    // off for good.
    for (const float back : {1.1f, 0.9f}) {
        Physics::Trucks::TruckTools::MoveTruck(uaz, uazStart + away * back, uaz.Owner().Rotation(), false, false);
        RunSeconds(0.5);
        zone.SetPosition(kraz.Owner().Position());
        RunSeconds(0.2);
        EXPECT_EQ(Goal(GoalType::DeliverUaz).IsCompleted(), back < 1.0f) << back;
        // Takes the zone off the kraz again, so that the next step begins with a new arrival.
        zone.SetPosition(kraz.Owner().Position() + aside);
        RunFrames(2);
    }
    EXPECT_FALSE(zone.IsActiveSelf());
}

TEST_F(BonusGoals, TwoRoofScoutsInTheZoneWinDoubleUaz) {
    // The goal goes by the trucks' names, so two ordinary trucks given the same name serve as the
    // pair.
    TruckNamed("uaz469").Owner().SetName("uaz469_roof");
    TruckNamed("zil130").Owner().SetName("uaz469_roof");
    // Forty wide, to take in both scouts beside the driven truck. The wagon goal shares the box to
    // show that trucks alone do not complete it.
    Spawn(R"({"BoxCollider": {"size": [40, 8, 16], "isTrigger": true}, "DoubleUaz": {}, "TrailerVagon": {}})",
          {.position = Driven().Owner().Position()});
    RunSeconds(0.3);
    EXPECT_TRUE(Goal(GoalType::DoubleUaz).IsCompleted());
    EXPECT_TRUE(Goal(GoalType::TrailerVagon).IsInProcess()) << "no truck brings the wagon";
}

TEST_F(BonusGoals, ARescuedTruckCountsOnceOutOfTheWaterAndNotWrecked) {
    Truck& ural = TruckNamed("zil130");
    ural.Owner().SetName("ural4320");
    // Unlocked from the start, so that the damage is the only thing in the way.
    ural.SetLocked(false);
    ural.DamageData().SetFull();
    Engine::Object& rescue = Spawn(R"({"RescueUral": {}})");
    // Twice as long as the wait that is enough below, so the goal had its chance to complete and
    // refused the wreck.
    RunSeconds(1.2);
    EXPECT_TRUE(Goal(GoalType::RescueUral).IsInProcess()) << "a wreck does not count";
    EXPECT_EQ(rescue.Get<Locator::BonusObjective::RescueUral>()->Truck(), &ural);
    ural.DamageData().SetEmpty();
    RunSeconds(0.6);
    EXPECT_TRUE(Goal(GoalType::RescueUral).IsCompleted());
    EXPECT_TRUE(SeesHint("Bonus goal reached", "Rescue the"));
    EXPECT_FALSE(rescue.IsActiveSelf());
}

TEST_F(BonusGoals, AShoreRaisesItsStayOncePerStepWhereItsSegmentsOverlap) {
    // The truck's place lies 2 m from the centres of the first two segments, inside both. The
    // third is 50 m off and out of play until the lookup at the end.
    const Vec2 at = XZ(Driven().Owner().Position());
    auto& shore = *Spawn(fmt::format(R"({{"Shoreline": {{"segments": [
                                         {{"position": [{0}, {1}], "width": 6}}, {{"position": [{2}, {1}], "width": 6}},
                                         {{"position": [{0}, {3}], "width": 3}}]}}}})",
                                     at.x + 2, at.y, at.x - 2, at.y + 50))
                       .Get<Locator::Shoreline>();
    int stays = 0;
    shore.OnStay().Add(Engine::Handler<>([&stays] { ++stays; }));
    RunFrames(2);
    // Drops the stays of the frames before, so that exactly one second is counted.
    stays = 0;
    RunSeconds(1.0);
    // Raising once for each overlapping segment would give about 120 here.
    EXPECT_NEAR(stays, 60, 2) << "one a physics step";
    EXPECT_EQ(shore.SegmentAt(at), &shore.Segments()[0]) << "the first segment that holds it";
    EXPECT_EQ(shore.SegmentAt(at + Vec2(2, 54)), nullptr) << "4 m from the centre of the third, 3 m wide";
}

TEST_F(BonusGoals, AFenceThatBreaksTwiceFailsTheGoalOnceAndKeepsOneFlag) {
    Spawn(R"({"Fences": {}})");
    Engine::Object& part =
        Spawn(R"({"extends": "props/fence"})", {.position = Driven().Owner().Position() + Vec3(0, 0, 30)});
    RunSeconds(0.3);
    auto& fence = *part.Get<FenceBreakHandler>();
    int breaks = 0;
    FenceBreakHandler::OnBreak().Add(Engine::Handler<>([&breaks] { ++breaks; }));
    int failures = 0;
    Challenge().BonusObjectives().OnObjectiveFailed.Add(Engine::Handler<BonusObjective>([&failures] { ++failures; }));
    Engine::Joint& joint = *part.Get<Engine::FixedJoint>();
    // Called directly, in place of physics, with the same joint twice. The event goes out both
    // times, but a goal that has already failed does not report failing again.
    fence.OnJointBreak(joint, 1e5f);
    fence.OnJointBreak(joint, 1e5f);
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Goal(GoalType::Fences).IsFailed());
    EXPECT_EQ(part.GetLayer(), Engine::Layer::Named("Default"));
    EXPECT_TRUE(part.IsActiveSelf()) << "it lies where it fell until the level is loaded again";
    // The flag is kept in the file save, unlike the timer's seconds and the watchpoint flags,
    // which go to the cloud save.
    EXPECT_TRUE(Vek::Services::ServicesManager::Instance()->FileSave().GetBool(fence.SaveKey()));
}

// The locked truck is winched from the driven one, first from beyond 30 m and then from within.
TEST_F(BonusGoals, WinchingTheLockedTruckUnlocksItOnlyFromWithinThirtyMetres) {
    Truck& ural = TruckNamed("zil130");
    ural.Owner().SetName("ural4320");
    ural.SetLocked(true);
    Truck& driven = Driven();
    const Vec3 from = driven.Owner().Position();
    // Level and of length one, so that `metres` is the distance over the ground even if the truck
    // leans.
    const Vec3 across = glm::normalize(Vec3(driven.Owner().Right().x, 0, driven.Owner().Right().z));
    auto& rescue = *Spawn(R"({"RescueUral": {}})").Get<Locator::BonusObjective::RescueUral>();
    int changes = 0;
    rescue.OnDataChanged().Add(Engine::Handler<>([&changes] { ++changes; }));
    auto& winches = *Physics::Trucks::WinchManager::Instance();
    // The far try has to come first: unlocking is not undone, so after the near one the lock could
    // show nothing.
    for (const float metres : {31.0f, 29.0f}) {
        Vec3 to = from + across * metres;
        // The ground may rise or fall on the way, so the height is taken at the new place, with
        // half a metre to spare so the truck drops onto it.
        to.y = GameTerrain::TerrainWorld::Instance()->GetHeightInterpolated(XZ(to)) + 0.5f;
        Physics::Trucks::TruckTools::MoveTruck(ural, to, ural.Owner().Rotation(), false, false);
        RunSeconds(0.5);
        // CreateWinch takes its two ends from this pair, so both must be set before the call.
        winches.SocketsPair().Item1 = driven.TruckWinchSockets().at(0);
        winches.SocketsPair().Item2 = ural.TruckWinchSockets().at(0);
        winches.CreateWinch();
        RunFrames(2);
        EXPECT_EQ(ural.Locked(), metres > 30.0f) << metres;
        winches.RemoveWinch();
        RunFrames(2);
    }
    // One change over both tries: the winch from 31 m announced nothing, and the one from 29 m
    // announced the unlocking once.
    EXPECT_EQ(changes, 1);
}

// The props wire their joint's break to their handler in content; a break is announced once and remembered.
TEST_F(BonusGoals, APumpkinOrAMushroomThatBreaksIsAnnouncedAndRemembered) {
    struct Case {
        std::string prop;
        std::string prefix;
        // A reference, because the handler must be added to the very event the prop raises, not to
        // a copy.
        Engine::Event<>& event;
    };
    const Case cases[] = {{"props/pumpkin", "pumpkin", PumpkinBreakHandler::OnGroundJointBreak()},
                          {"props/mushroom", "mushroom", MushroomBreakHandler::OnGroundJointBreak()}};
    float offset = 20;
    for (const Case& step : cases) {
        Engine::Object& prop = Spawn(R"({"extends": ")" + step.prop + R"("})",
                                     {.position = Driven().Owner().Position() + Vec3(offset, 0, 0)});
        offset += 5;
        RunFrames(2);
        int announced = 0;
        // Named so that the same handler can be removed at the end of the step. The events are
        // shared beyond one prop, and the counter lives only as long as the step.
        const Engine::Handler<> count([&announced] { ++announced; });
        step.event.Add(count);
        auto& breakable = *prop.Get<BreakableObject>();
        EXPECT_TRUE(breakable.SaveKey().starts_with(step.prefix)) << breakable.SaveKey();
        breakable.OnJointBreak(*prop.Get<Engine::FixedJoint>(), 1e4f);
        EXPECT_EQ(announced, 1) << step.prop;
        EXPECT_TRUE(Vek::Services::ServicesManager::Instance()->FileSave().GetBool(breakable.SaveKey())) << step.prop;
        step.event.Remove(count);
    }
}

// Has no SetUp of its own, since it plays a different level and has no welcome menu to close.
class PlainsWatchpoints : public Testing::Player {};

// Each watchpoint of the plains is brought to the truck, as if it drove up to each in turn.
TEST_F(PlainsWatchpoints, TheLastOfThemCompletesTheGoalWithAHintAndMarksTheLevel) {
    Launch("level_plains");
    RunSeconds(1.0);
    auto& level = static_cast<SinglePlayerConfiguration&>(LevelManager::Instance()->Configuration());
    const BonusObjective goal = level.BonusObjectives().GetObjective(GoalType::Watchpoints);
    const auto watchpoints = Locator::LocatorsOf<Locator::BonusObjective::Watchpoint>(
        LevelManager::Instance()->Locators(), Locator::Type::Watchpoint);
    // Fatal, as the loop expects the goal to stay open until the last watchpoint, which is true
    // only if each sub-objective has one.
    ASSERT_EQ(watchpoints.size(), 3u);
    ASSERT_EQ(goal.Count(), 3);
    const Vec3 truck = Physics::Trucks::FindActiveTruck()->Owner().Position();
    for (Locator::BonusObjective::Watchpoint* watchpoint : watchpoints) {
        EXPECT_FALSE(goal.IsCompleted());
        EXPECT_FALSE(level.SingleState().ReachAllWatchpoints());
        watchpoint->Owner().SetPosition(truck);
        RunSeconds(0.3);
        // Looked up by the watchpoint's own index, as the order of the locators need not be that
        // of the sub-objectives.
        EXPECT_TRUE(goal.GetSubObjective(watchpoint->SubObjectiveIndex()).IsCompleted());
    }
    EXPECT_TRUE(goal.IsCompleted());
    EXPECT_TRUE(level.SingleState().ReachAllWatchpoints());
    EXPECT_TRUE(SeesText("Climb to the three lookouts"));
}

// The key is the prefix and then x and z in tenths; the height is left out. Cutting towards zero
// turns -4.06 into -40, where rounding down would give -41, and makes everything within a tenth
// either side of zero share 0. Saved flags are found by these keys, so another rounding would lose
// them.
TEST(BreakableObject, TheKeyTakesTenthsOfAMetreTruncatedTowardsZero) {
    struct Case {
        Engine::Vec3 position;
        std::string key;
    };
    for (const Case& step : {Case{{12.37f, 3, -4.06f}, "fence123_-40"}, Case{{0.05f, 0, -0.05f}, "fence0_0"},
                             Case{{-0.099f, 0, 0.099f}, "fence0_0"}, Case{{-7.31f, 0, 100.0f}, "fence-73_1000"}}) {
        EXPECT_EQ(BreakableObject::SaveKeyFor("fence", step.position), step.key);
    }
}

}  // namespace
}  // namespace Korvane::Level
