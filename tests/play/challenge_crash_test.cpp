// The third challenge, the spilled load, played with the player's own controls: the crane truck driven out to the
// crash, its stabilisers put down, the four strewn bundles lifted onto the bunk and loaded, and the load brought home
// by the one-way timber road for both stars; each rule broken and the run lost; and a run left through the pause menu
// at each step that still wins.
#include "challenge_play.h"
#include "engine/core/time.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/navigation.h"
#include "levels/challenges/delivery_goals.h"
#include "play/crane_play.h"
#include "trucks/logs/challenge_manual_logs.h"

namespace Korvane::Level {
namespace {

class SpilledLoad : public Testing::ChallengeFixture<Testing::CranePlay> {
protected:
    static Physics::Trucks::ChallengeManualLogs& Bundle(int index) {
        for (auto* bundle : Engine::Scenes::FindComponents<Physics::Trucks::ChallengeManualLogs>()) {
            if (bundle->Index() == index) {
                return *bundle;
            }
        }
        throw Engine::Error("there is no bundle {}", index);
    }
    static bool IsBunkLoaded() {
        return std::ranges::any_of(Driven().AddonsManager().PlacedAddons(), [](const auto& addon) {
            return addon->Name() == "zil_carriage" && addon->IsHasPlacedLog();
        });
    }

    void DriveToTheCrash() {
        DriveAlong(Driven().Owner(), "out", 6.0f);
        WaitUntil("the crash is reached", [] { return Order().CurrentStepIndex() == 1; });
    }
    /// The crane opened from the ring and its stabilisers turned out and put down.
    void SetUpTheCrane() {
        OpenCraneFromRing("CRANE");
        PressKey("x");
        PressKey("z");
        RunSeconds(1.0);
    }
    void LayTheFourBundles() {
        for (int index = 1; index <= 4; ++index) {
            SCOPED_TRACE(index);
            CarryBundle(Driven(), CraneOf(Driven()), Bundle(index), bunkSpots[index - 1], 0.85f, false);
        }
        WaitUntil("the bundles lie on the bunk", [] { return Order().CurrentStepIndex() == 2; });
    }
    /// The laid bundles loaded, the crane folded, its stabilisers raised, and the menu closed.
    void LoadAndCloseTheCrane() {
        WaitUntil("the crane offers to load them", [] { return Bundle(1).ManualLogsButton() != nullptr; });
        Tap("ManualLogsButton");
        WaitUntil("the bundles are loaded", [] { return IsBunkLoaded(); });
        PressKey("y");
        PressKey("z");
        PressKey("x");
        RunSeconds(3.0);
        Tap("CraneMenu/FinishBtn");
        WaitUntil("the crane menu closes", [] { return !IsCraneMenuShowing(); });
    }
    void DriveHome() {
        DriveAlong(Driven().Owner(), "home", 6.0f, 150.0);
        RollInToTheWin();
    }
};

TEST_F(SpilledLoad, IsWonByCraningTheStrewnBundlesOntoTheBunkAndBringingThemHome) {
    Launch("chlg_crash");
    Begin();
    const float started = Engine::Time::Now();
    Screenshot("chlg-crash-start");
    EXPECT_TRUE(HintsSay("Follow the forest road north"));
    EXPECT_EQ(Find<Locator::LogsMapProvider>().MarkersCount(), 0u) << "the bundles are marked once the crash is found";

    DriveToTheCrash();
    RunSeconds(0.5);
    EXPECT_EQ(Find<Locator::LogsMapProvider>().MarkersCount(), 4u);
    EXPECT_TRUE(HintsSay("open the crane"));
    Tap("MapBtn");
    Screenshot("chlg-crash-map");
    PressKey("escape");

    OpenCraneFromRing("CRANE");
    EXPECT_TRUE(HintsSay("put their feet down"));
    PressKey("x");
    PressKey("z");
    RunSeconds(1.0);
    EXPECT_TRUE(HintsSay("an end over each half")) << "the stabilisers are down";
    EXPECT_TRUE(HintsSay("The map shows where every bundle lies"));
    LayTheFourBundles();
    Screenshot("chlg-crash-laid");
    EXPECT_TRUE(HintsSay("Load the bundles"));
    LoadAndCloseTheCrane();
    EXPECT_TRUE(HintsSay("one-way timber road"));
    RunSeconds(0.5);
    EXPECT_GE(Gui::MapManager::Instance()->WorldRoute()->NavigationPoints().size(), 7u) << "the way home is on the map";

    DriveHome();
    Screenshot("chlg-crash-won");
    const float took = Engine::Time::Now() - started;
    fmt::print("The spilled load was won in {:.0f} s of game time.\n", took);
    EXPECT_GT(took, 180.0f);
    EXPECT_LT(took, 480.0f);
    RunSeconds(3.0);
    EXPECT_EQ(Run().CompletedBonusObjectives(), std::vector<bool>({true, true}))
        << "no scratch, and the timber road driven the way it runs";
    EXPECT_TRUE(IsChallengeAchievementEarned());
    ScreenshotAtEveryShape("chlg-crash-stars");
}

TEST_F(SpilledLoad, EachRuleBrokenCostsItsStarAndARollLosesTheRun) {
    const RuleBroken rules[] = {
        // From the yard, full tilt into the sawmill's shed.
        {"the truck driven into the shed",
         [this] {
             HoldKey("d");
             HoldKey("w", 6.0);
             ReleaseKey("d");
         },
         0},
        // Up the end of the timber road from the yard, against its way.
        {"the timber road taken against its way",
         [this] {
             HoldKey("a");
             HoldKey("w", 2.5);
             ReleaseKey("a");
             HoldKey("w", 5.0);
         },
         1},
        {"the truck rolled onto its side", [] { TipOver(Driven()); }, -1},
    };
    BreakEachRule("chlg_crash", "chlg-crash", rules,
                  [](const RuleBroken& rule) { EXPECT_FALSE(IsStarLost(1 - rule.star)) << "the other star stands"; });
}

class SpilledLoadLeft : public SpilledLoad, public testing::WithParamInterface<int> {};

TEST_P(SpilledLoadLeft, AtAStepGoesOnThereAndIsStillWon) {
    const int step = GetParam();
    Launch("chlg_crash");
    Begin();
    if (step >= 1) {
        DriveToTheCrash();
    }
    if (step >= 2) {
        SetUpTheCrane();
        LayTheFourBundles();
        LoadAndCloseTheCrane();
    }
    Tap("ParkingBreakBtn");
    RunSeconds(1.0);
    const int hint = HintScript().CurrentStepIndex();
    const float played = Run().Time();

    LeaveAndComeBack("chlg_crash");
    EXPECT_EQ(Order().CurrentStepIndex(), step);
    EXPECT_EQ(HintScript().CurrentStepIndex(), hint);
    EXPECT_NEAR(Run().Time(), played, 1.0f);
    EXPECT_EQ(Find<Locator::LogsMapProvider>().MarkersCount(), step == 1 ? 4u : 0u)
        << "the bundles are marked while they lie strewn past the crash";
    EXPECT_EQ(IsBunkLoaded(), step == 2) << "the load comes back on the bunk";

    StartTheEngine();
    if (step == 0) {
        DriveToTheCrash();
    }
    if (step <= 1) {
        SetUpTheCrane();
        LayTheFourBundles();
        LoadAndCloseTheCrane();
    }
    DriveHome();
}

INSTANTIATE_TEST_SUITE_P(Steps, SpilledLoadLeft, testing::Range(0, 3));

}  // namespace
}  // namespace Korvane::Level
