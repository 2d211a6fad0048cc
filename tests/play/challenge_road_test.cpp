// The first challenge, the old road, played as a person would: the welcome, the map, the hints, the legs of the road
// driven with the pad by both trucks in turn, and the win; a run left halfway that goes on where it was left; and a run
// from the challenge screen that spends a star on the winch, earns the rest, and opens the next challenge.
#include "engine/ui/layout/rectangle.h"
#include "framework/services/services_manager.h"
#include "frontend/challenges/challenge_menu_handler.h"
#include "frontend/front_end.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/map_markers.h"
#include "frontend/map/navigation.h"
#include "levels/bonus/clock_goals.h"
#include "play/challenge_play.h"
#include "terrain/environment/day_time_manager.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrucksManager;

// Built over the front end's fixture, since some runs start from the challenge screen instead of
// launching the scene directly. The step order runs from 0 to 3: the chapel, the crossroads, the
// scout parked at the camp, and the six-wheeler brought there, which is the win. The helpers
// follow that order, so each has to be called with the run at the step it starts from.
class OldRoad : public Testing::ChallengeFixture<::Testing::FrontEnd> {
protected:
    /// The driven truck: the scout, until the player switches.
    static Engine::Object& Scout() { return Driven().Owner(); }
    // The points are returned by value, so a route kept before a relaunch can still be compared
    // with the one built afterwards.
    static std::vector<Engine::Vec2> Route() { return Gui::MapManager::Instance()->WorldRoute()->NavigationPoints(); }

    /// Up the marked way to the crossroads and round to the camp, where the road ends a few metres short of the
    /// place: the last of it is a slow roll in, until `isThere`.
    void DriveFromTheChapel(Engine::Object& truck, std::string_view what, const std::function<bool()>& isThere) {
        DriveAlong(truck, "ridge", 5.0f);
        DriveAlong(truck, "camp", 6.0f);
        // The key stays down for the whole wait, so the truck keeps rolling until the condition
        // holds; it has to be released afterwards or the truck would drive on into whatever the
        // test does next.
        HoldKey("w");
        WaitUntil(what, isThere);
        ReleaseKey("w");
    }
    /// The scout parks, the player switches to the six-wheeler on the map and drives it the whole way.
    void FinishFromTheChapel() {
        // Needs the chapel already passed. Step index 3 means that both the crossroads and the
        // scout's parking are done, which is when the game asks for the other truck.
        DriveFromTheChapel(Scout(), "the scout is parked", [] { return Order().CurrentStepIndex() == 3; });
        BringTheSixWheeler();
    }
    /// With the scout parked at the camp, the six-wheeler driven there the whole way.
    void BringTheSixWheeler() {
        EXPECT_TRUE(HintsSay("switch to the six-wheeler"));
        Tap("MapBtn");
        Tap("TrucksTab");
        Tap("MapMenu/kraz255");
        // Scout() looks up the active truck on each call, so from here on it means the
        // six-wheeler. Without this wait the ignition tap and the drive below could still go to
        // the parked scout.
        WaitUntil("the six-wheeler is driven", [] { return Scout().Name() == "kraz255"; });
        EXPECT_TRUE(HintsSay("Drive the six-wheeler along the same road"));
        StartTheEngine();
        // The six-wheeler has not moved yet, so it starts with the chapel leg that the scout drove
        // earlier, then shares the remaining legs. Its arrival is awaited through the win screen,
        // not through a step index.
        DriveAlong(Scout(), "chapel", 6.0f);
        DriveFromTheChapel(Scout(), "the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
    }
    /// The scout's winch hooked on a tree in sight, ready to pull; null when no tree is in sight.
    Engine::Ref<Physics::Trucks::WinchSocket> HookTheWinchOnATree() {
        Physics::Trucks::Truck& scout = *TrucksManager::Instance()->ActiveTruck();
        Tap("WinchBtn");
        TapWinchSocket(*scout.TruckWinchSockets().front());
        RunSeconds(0.3);
        Engine::Ref<Physics::Trucks::WinchSocket> tree;
        // There is no break, so when several sockets qualify the last one offered is taken.
        for (const auto& offered : Physics::Trucks::WinchManager::Instance()->AvailableWinchSockets()) {
            const auto& rectangle = offered.button->Require<Engine::Ui::Rectangle>();
            const Engine::Vec2 at = rectangle.LocalToScreen(rectangle.LocalRect().Center());
            // A socket with an associated truck belongs to a vehicle, so it is passed over. The
            // button's centre must also lie inside a 1280 by 720 screen, or the tap could not land
            // on it: a centre at (640, 360) qualifies, one at (1300, 360) does not.
            if (!offered.socket->AssociatedTruck() && at.x > 0.0f && at.y > 0.0f && at.x < 1280.0f && at.y < 720.0f) {
                tree = offered.socket;
            }
        }
        // With no tree found nothing more is tapped and the null goes back to the caller, which
        // has to check it before using the socket.
        if (tree) {
            TapWinchSocket(*tree);
            WaitUntil("the winch is made", [] { return Physics::Trucks::WinchManager::Instance()->HasCurrentWinch(); });
        }
        // The socket is handed back because tapping it a second time is how a test lets the cable
        // go.
        return tree;
    }
};

TEST_F(OldRoad, IsWonByDrivingTheRoadLegByLeg) {
    Launch("chlg_road");
    Begin();
    Screenshot("chlg-road-start");
    EXPECT_EQ(Order().CurrentStepIndex(), 0);
    EXPECT_TRUE(HintsSay("Open the map to see where the road leads"));

    Tap("MapBtn");
    EXPECT_EQ(HintScript().CurrentStepIndex(), 1) << "opening the map met the first hint";
    Screenshot("chlg-road-map");
    PressKey("escape");
    EXPECT_EQ(HintScript().CurrentStepIndex(), 2);
    EXPECT_TRUE(HintsSay("Follow the old road to the chapel"));

    // A lambda, so each use asks the map for its current marker instead of holding on to an
    // earlier one.
    const auto marker = [] { return Gui::MapManager::Instance()->DestinationMarker(); };
    ASSERT_NE(marker(), nullptr);
    EXPECT_TRUE(marker()->Owner().IsActiveSelf()) << "the chapel is marked on the map";
    // Copied while the chapel is the goal, so that the later distance shows whether the marker has
    // moved.
    const Engine::Vec3 markedFirst = marker()->Owner().LocalPosition();

    DriveAlong(Scout(), "chapel", 6.0f);
    WaitUntil("the chapel is passed", [] { return Order().CurrentStepIndex() == 1; });
    EXPECT_TRUE(HintsSay("Keep to the marked way through the forest"));
    EXPECT_TRUE(marker()->Owner().IsActiveSelf());
    EXPECT_GT(glm::distance(marker()->Owner().LocalPosition(), markedFirst), 1.0f) << "the marker moves on";
    FinishFromTheChapel();
    EXPECT_TRUE(LevelManager::Instance()->Configuration().MainObjectives().IsAllCompleted() ||
                LevelManager::Instance()->Configuration().IsSavesReset());
    // For "chlg_road" the key looked up is "CHALLENGE_ROAD". That achievement needs every star
    // won, so this also checks that the run kept off the winch and beat the countdown.
    EXPECT_TRUE(IsChallengeAchievementEarned());
    Screenshot("chlg-road-won");
}

TEST_F(OldRoad, LeftHalfwayGoesOnAtTheSameStepRouteHourAndTimer) {
    Launch("chlg_road");
    Begin();
    DriveAlong(Scout(), "chapel", 6.0f);
    WaitUntil("the chapel is passed", [] { return Order().CurrentStepIndex() == 1; });
    RunSeconds(1.0);  // The rest of the way goes on the map.
    const std::vector<Engine::Vec2> route = Route();
    ASSERT_GE(route.size(), 5u) << "from the truck through the four points of the way on";
    const int hintStep = HintScript().CurrentStepIndex();
    const float hour = Run().DayTime();
    const float played = Run().Time();
    const float timeLeft = Find<Locator::BonusObjective::Timer>().SecondsLeft();
    // Proves the countdown was running before the relaunch. Were it still at its full limit, the
    // comparison after the resume would also pass for a timer that had simply been reset.
    ASSERT_LT(timeLeft, Locator::BonusObjective::Timer::timerLimit);

    // The game is started again straight from the drive, without going through the pause menu, so
    // the run must have been saved along the way.
    Relaunch("chlg_road");
    RunSeconds(0.5);
    EXPECT_FALSE(Shows("ChallengeWelcomeMenu")) << "a resumed run is not welcomed again";
    EXPECT_EQ(Order().CurrentStepIndex(), 1);
    EXPECT_TRUE(Order().Steps()[0].IsCompleted());
    EXPECT_EQ(HintScript().CurrentStepIndex(), hintStep);
    EXPECT_TRUE(HintsSay("Keep to the marked way through the forest"));
    EXPECT_NEAR(Run().DayTime(), hour, 0.05f);
    // The resumed run has already played half a second by now, so a tolerance of one second leaves
    // room for that: 100.0 s before and 100.5 s after still agree.
    EXPECT_NEAR(Run().Time(), played, 1.0f);
    EXPECT_NEAR(Find<Locator::BonusObjective::Timer>().SecondsLeft(), timeLeft, 1.0f) << "the countdown goes on";
    const std::vector<Engine::Vec2> resumed = Route();
    ASSERT_EQ(resumed.size(), route.size());
    // Point 0 is the truck's own position, which may shift slightly on loading, so the comparison
    // starts at 1 with the fixed points of the way.
    for (size_t k = 1; k < route.size(); ++k) {
        EXPECT_NEAR(glm::distance(resumed[k], route[k]), 0.0f, 0.01f) << "point " << k;
    }

    // And it can still be won from there.
    StartTheEngine();
    FinishFromTheChapel();
    EXPECT_TRUE(SeesText("Drive the whole road without the winch"));
}

TEST_F(OldRoad, FromTheChallengeScreenTheWinchCostsAStarAndTheWinRatesAndOpensTheNextChallenge) {
    ReachMainMenuReadyToPlay();
    Tap("MissionsBtn");
    Tap("chlg_parking");
    // The tap on a locked challenge must leave another card selected. The same tap is repeated
    // after the win, when it has to select this one.
    EXPECT_NE(Find<Gui::ChallengeMenuHandler>().SelectedChallengeCard()->ChallengeConfig()->SceneName(), "chlg_parking")
        << "the depot yard waits for the old road";
    Tap("chlg_road");
    Tap("StartBtn");
    WaitForScene("chlg_road");
    Begin();
    // Gives the countdown time to drop below its limit, which the next check compares against.
    RunSeconds(2.0);
    EXPECT_LT(Find<Locator::BonusObjective::Timer>().SecondsLeft(), Locator::BonusObjective::Timer::timerLimit)
        << "the countdown runs";

    // The scout's winch on a tree in sight, and one pull: the star for the road without the winch is gone.
    const Engine::Ref<Physics::Trucks::WinchSocket> tree = HookTheWinchOnATree();
    ASSERT_TRUE(tree) << "no tree in sight to winch on";
    // The first tap on this button, inside the helper, opened the choice of sockets; with the
    // winch made, the same button pulls.
    Tap("WinchBtn");
    WaitUntil("the missed star is hinted", [] { return SeesText("Bonus goal missed"); });
    Screenshot("chlg-road-winch-hint");
    EXPECT_TRUE(LevelManager::Instance()->Configuration().BonusObjectives().GetObjective(0).IsFailed());
    RunSeconds(2.0);
    // The cable has to be let go before the drive, or the scout would still be tied to the tree.
    TapWinchSocket(*tree);
    WaitUntil("the winch lets go", [] { return !Physics::Trucks::WinchManager::Instance()->HasCurrentWinch(); });

    DriveAlong(Scout(), "chapel", 6.0f);
    WaitUntil("the chapel is passed", [] { return Order().CurrentStepIndex() == 1; });
    FinishFromTheChapel();
    // The win screen has just appeared; the pause lets it settle before the stars and their sizes
    // are read.
    RunSeconds(3.0);
    const std::vector<bool> stars = Run().CompletedBonusObjectives();
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_FALSE(stars[0]) << "the winch was used";
    EXPECT_TRUE(stars[1]) << "the camp was reached in time";
    // The slots are numbered from 1 and fill by the count of stars won, not by which goal was met.
    // Here the goals read {false, true}, yet Star1 is at full scale and Star2 at zero.
    const auto starScale = [](int star) {
        return Engine::Scenes::FindObject(fmt::format("ChallengeCompleteMenu/Panel/Stars/Star{}/Full", star))
            ->LocalScale()
            .x;
    };
    EXPECT_FLOAT_EQ(starScale(1), 1.0f) << "one star earned";
    EXPECT_FLOAT_EQ(starScale(2), 0.0f);
    // Index 2 is the third slot, which has to be hidden for a challenge with two goals.
    EXPECT_FALSE(Engine::Scenes::FindObject("ChallengeCompleteMenu/Panel/Stars")->Children()[2]->IsActiveSelf())
        << "two goals, two slots";
    ScreenshotAtEveryShape("chlg-road-stars");
    EXPECT_TRUE(CanTap("ChallengeCompleteMenu/Panel/Buttons/NextBtn")) << "the depot yard comes next";

    Tap("ChallengeCompleteMenu/Panel/Buttons/MainMenuBtn");
    // Leaving the win screen brings up the rating question first, so it has to be answered before
    // the main menu can be waited for.
    WaitUntil("the rating is asked for", [] { return Shows("RateMeMenu"); });
    RunSeconds(1.0);
    Screenshot("chlg-road-rating");
    Tap("NotNowBtn");
    WaitForMainMenu();
    Tap("MissionsBtn");
    Tap("chlg_parking");
    EXPECT_EQ(Find<Gui::ChallengeMenuHandler>().SelectedChallengeCard()->ChallengeConfig()->SceneName(), "chlg_parking")
        << "the old road won, the depot yard is open";
    Tap("StartBtn");
    WaitForScene("chlg_parking");
    WaitUntil("the next challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
}

TEST_F(OldRoad, IsGuidedLeftHalfwayResumedWonRatedAndRestartedAfresh) {
    ReachMainMenuReadyToPlay();
    Tap("MissionsBtn");
    Tap("chlg_road");
    Tap("StartBtn");
    WaitForScene("chlg_road");
    Begin();
    // The goal of a step is marked on the ground while the step is on, and the map's marker stands at it.
    const auto isMarked = [](int step) {
        // A locator without an overlay counts as unmarked. The check that the chapel is marked at
        // the start is therefore what gives the later "not marked" checks their meaning.
        const Engine::Object* overlay = Order().Steps()[step].Locators().front()->Owner().Find("Overlay");
        return overlay && overlay->IsActiveSelf();
    };
    const auto marker = [] { return Gui::MapManager::Instance()->DestinationMarker(); };
    EXPECT_TRUE(HintsSay("Open the map to see where the road leads"));
    EXPECT_TRUE(isMarked(0)) << "the chapel's checkpoint";
    Tap("MapBtn");
    ASSERT_TRUE(marker());
    EXPECT_TRUE(marker()->Owner().IsActiveSelf());
    const Engine::Vec3 atChapel = marker()->Owner().LocalPosition();
    PressKey("escape");

    DriveAlong(Scout(), "chapel", 6.0f);
    WaitUntil("the chapel is passed", [] { return Order().CurrentStepIndex() == 1; });
    EXPECT_FALSE(isMarked(0)) << "the chapel is passed";
    EXPECT_TRUE(HintsSay("Keep to the marked way through the forest"));
    EXPECT_GT(glm::distance(marker()->Owner().LocalPosition(), atChapel), 1.0f) << "the marker moved on";
    RunSeconds(1.0);
    const std::vector<Engine::Vec2> route = Route();
    const float hour = Run().DayTime();
    const float timeLeft = Find<Locator::BonusObjective::Timer>().SecondsLeft();

    // The game is closed halfway and the run is continued from the challenge screen.
    Relaunch();
    // Relaunched without a scene, the game opens on the main menu, so this resume goes through the
    // challenge card and its start button.
    WaitForMainMenu();
    Tap("MissionsBtn");
    Tap("chlg_road");
    Tap("StartBtn");
    WaitForScene("chlg_road");
    // No Begin() here: it waits for the welcome, which a resumed run does not show. The engine is
    // started separately once the state has been compared.
    RunSeconds(0.5);
    EXPECT_EQ(Order().CurrentStepIndex(), 1);
    EXPECT_FALSE(isMarked(0));
    EXPECT_TRUE(HintsSay("Keep to the marked way through the forest"));
    EXPECT_NEAR(Run().DayTime(), hour, 0.05f);
    EXPECT_NEAR(Find<Locator::BonusObjective::Timer>().SecondsLeft(), timeLeft, 1.0f);
    ASSERT_EQ(Route().size(), route.size());
    // The last point is the goal and must not move, whereas the first follows the truck.
    EXPECT_LT(glm::distance(Route().back(), route.back()), 0.01f);
    StartTheEngine();
    FinishFromTheChapel();
    RunSeconds(3.0);
    // The comparison covers the number of goals as well as their results.
    EXPECT_EQ(Run().CompletedBonusObjectives(), (std::vector<bool>{true, true})) << "no winch, and in time";

    // The rating is answered, and the restart is a fresh run in which the won stars say nothing.
    Tap("ChallengeCompleteMenu/Panel/Buttons/RestartBtn");
    // The restart waits behind the rating question too; only after the answer does the loading
    // screen come.
    WaitUntil("the rating is asked for", [] { return Shows("RateMeMenu"); });
    Tap("NotNowBtn");
    WaitForTheFreshRun("chlg_road");
    Begin();
    EXPECT_EQ(Order().CurrentStepIndex(), 0);
    const auto isAt = [](std::string_view model, Engine::Vec2 start) {
        for (const auto& truck : TrucksManager::Instance()->Trucks()) {
            if (truck->Owner().Name() == model) {
                const Engine::Vec3 at = truck->Owner().Position();
                // Height is left out, and up to 2 m of drift is allowed. A scout at x -111.4, z
                // -108.4 is about 1.4 m from its start and passes. An unknown model name gives
                // false.
                return glm::distance(Engine::Vec2(at.x, at.z), start) < 2.0f;
            }
        }
        return false;
    };
    // Both trucks ended the won run at the camp, so finding them here shows that the restart did
    // not keep their positions.
    EXPECT_TRUE(isAt("uaz469", {-110.4f, -107.4f}));
    EXPECT_TRUE(isAt("kraz255", {-116.5f, -117.5f}));
    // Inactive objects are included in the search because the timer is expected to be off.
    EXPECT_FALSE(Find<Locator::BonusObjective::Timer>(Engine::Search::WithInactive).IsEnabled())
        << "the countdown's star is won";
    DriveAlong(Scout(), "chapel", 6.0f);
    WaitUntil("the chapel is passed", [] { return Order().CurrentStepIndex() == 1; });
    EXPECT_FALSE(SeesText("Bonus goal"));
}

TEST_F(OldRoad, AfterTheRatingARestartBeginsAtTheStartAndAStarWonBeforeIsNoLongerHinted) {
    ReachMainMenuReadyToPlay();
    // Begin() waits for the welcome, so the second call also proves that the finished run is not
    // resumed.
    const auto startTheRoad = [&] {
        Tap("MissionsBtn");
        Tap("chlg_road");
        Tap("StartBtn");
        WaitForScene("chlg_road");
        Begin();
    };
    startTheRoad();
    // Taken by value once the first run has begun, in the order of the manager's list; the second
    // run is compared index by index, so it relies on the same order.
    std::vector<Engine::Vec3> starts;
    for (const auto& truck : TrucksManager::Instance()->Trucks()) {
        starts.push_back(truck->Owner().Position());
    }
    DriveAlong(Scout(), "chapel", 6.0f);
    WaitUntil("the chapel is passed", [] { return Order().CurrentStepIndex() == 1; });
    FinishFromTheChapel();
    RunSeconds(3.0);
    ASSERT_EQ(Run().CompletedBonusObjectives(), std::vector<bool>({true, true})) << "both stars earned";
    Tap("ChallengeCompleteMenu/Panel/Buttons/MainMenuBtn");
    WaitUntil("the rating is asked for", [] { return Shows("RateMeMenu"); });
    Tap("NoBtn");
    WaitForMainMenu();

    startTheRoad();
    EXPECT_EQ(Order().CurrentStepIndex(), 0);
    const auto& trucks = TrucksManager::Instance()->Trucks();
    // Stops the test here if the counts differ, since the loop below indexes both lists with the
    // same k.
    ASSERT_EQ(trucks.size(), starts.size());
    for (size_t k = 0; k < trucks.size(); ++k) {
        EXPECT_LT(glm::distance(trucks[k]->Owner().Position(), starts[k]), 3.0f) << trucks[k]->Owner().Name();
    }
    EXPECT_FALSE(Find<Locator::BonusObjective::Timer>(Engine::Search::WithInactive).IsEnabled())
        << "the countdown's star is won: no countdown";
    const Engine::Ref<Physics::Trucks::WinchSocket> tree = HookTheWinchOnATree();
    ASSERT_TRUE(tree) << "no tree in sight to winch on";
    Tap("WinchBtn");
    // The goal still fails within this run even though its star was won earlier. That shows the
    // winch really pulled, so the missing hint below is not just a pull that never happened.
    WaitUntil("the winch pulls",
              [] { return LevelManager::Instance()->Configuration().BonusObjectives().GetObjective(0).IsFailed(); });
    // Leaves time for a hint to appear; checked at once, its absence would prove little.
    RunSeconds(1.0);
    EXPECT_FALSE(SeesText("Bonus goal missed")) << "the star for the road without the winch was won before";
}

// The parameter is the index of the step that is on when the run is left.
class OldRoadLeftAtAStep : public OldRoad, public testing::WithParamInterface<int> {};

// The other steps than the one left halfway above: each comes back where it was left and the run is still won.
TEST_P(OldRoadLeftAtAStep, GoesOnThereAndIsStillWon) {
    const int step = GetParam();
    Launch("chlg_road");
    Begin();
    // The stages add up: for 3 the scout drives past the crossroads and then parks as well, while
    // for 0 neither block runs and the run is left at the start.
    if (step >= 2) {
        DriveAlong(Scout(), "chapel", 6.0f);
        DriveAlong(Scout(), "ridge", 5.0f);
        WaitUntil("the crossroads are passed", [] { return Order().CurrentStepIndex() == 2; });
    }
    if (step >= 3) {
        DriveAlong(Scout(), "camp", 6.0f);
        HoldKey("w");
        WaitUntil("the scout is parked", [] { return Order().CurrentStepIndex() == 3; });
        ReleaseKey("w");
    }
    // Begin() took the brake off, so this tap sets it again and the truck stands still while the
    // state is noted and the run is left.
    Tap("ParkingBreakBtn");
    RunSeconds(1.0);
    const int hintStep = HintScript().CurrentStepIndex();
    const float played = Run().Time();

    LeaveThroughThePauseMenu();
    Relaunch("chlg_road");
    RunSeconds(0.5);
    EXPECT_FALSE(Shows("ChallengeWelcomeMenu")) << "a resumed run is not welcomed again";
    EXPECT_EQ(Order().CurrentStepIndex(), step);
    EXPECT_EQ(HintScript().CurrentStepIndex(), hintStep);
    EXPECT_NEAR(Run().Time(), played, 1.0f);

    StartTheEngine();
    // Only what is left of the run is driven. From 0 the chapel comes first and then the rest,
    // from 2 the scout still has to park, and from 3 only the six-wheeler is missing.
    if (step == 0) {
        DriveAlong(Scout(), "chapel", 6.0f);
        WaitUntil("the chapel is passed", [] { return Order().CurrentStepIndex() == 1; });
    }
    if (step <= 2) {
        FinishFromTheChapel();
    } else {
        BringTheSixWheeler();
    }
}

// Step 1 is left out because the halfway tests already leave and resume the run there.
INSTANTIATE_TEST_SUITE_P(OtherSteps, OldRoadLeftAtAStep, testing::Values(0, 2, 3));

}  // namespace
}  // namespace Korvane::Level
