// The third challenge, the spilled load, played with the player's own controls: the crane truck driven out to the
// crash, its stabilisers put down, the four strewn bundles lifted onto the bunk and loaded, and the load brought home
// by the one-way timber road for both stars; each rule broken and the run lost; and a run left through the pause menu
// at each step that still wins.
#include "engine/core/time.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/navigation.h"
#include "interface/hud/hints.h"
#include "interface/menus/menu_manager.h"
#include "levels/challenges/delivery_goals.h"
#include "levels/challenges/destination_order.h"
#include "levels/challenges/hint_steps.h"
#include "levels/core/level_manager.h"
#include "play/crane_play.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/challenge_manual_logs.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrucksManager;

class SpilledLoad : public Testing::CranePlay {
protected:
    static Locator::DestinationOrder& Order() { return Find<Locator::DestinationOrder>(Engine::Search::WithInactive); }
    static Hints::HintsOrder& HintScript() { return Find<Hints::HintsOrder>(); }
    static Truck& Driven() { return *TrucksManager::Instance()->ActiveTruck(); }
    static bool Shows(std::string_view menu) { return Gui::MenuManager::Instance()->IsMenuShowing(menu); }
    static bool HintsSay(std::string_view words) {
        return std::ranges::any_of(Find<Gui::HintViewer>().Hints(), [&](const auto& hint) {
            return hint && hint->Data().text.find(words) != std::string::npos;
        });
    }
    static ChallengeConfiguration::State& Run() {
        return static_cast<ChallengeConfiguration&>(LevelManager::Instance()->Configuration()).ChallengeState();
    }
    static bool IsStarLost(int index) {
        return LevelManager::Instance()->Configuration().BonusObjectives().GetObjective(index).IsFailed();
    }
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

    void Begin() {
        WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
        Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
        StartTheEngine();
    }
    void StartTheEngine() {
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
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
        HoldKey("w");
        WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
        ReleaseKey("w");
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
    ScreenshotAtEveryShape("chlg-crash-stars");
}

TEST_F(SpilledLoad, EachRuleBrokenCostsItsStarAndARollLosesTheRun) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        int star;  ///< Of the goal broken; -1 for the run lost.
    };
    const Case cases[] = {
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
        {"the truck rolled onto its side",
         [] {
             Truck& truck = Driven();
             Physics::Trucks::TruckTools::MoveTruck(truck, truck.Owner().Position() + Engine::Vec3(0.0f, 1.5f, 0.0f),
                                                    truck.Owner().Rotation() * Engine::FromEuler({0.0f, 0.0f, 90.0f}),
                                                    true, false);
         },
         -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh profile each time, for a new run.
        dataFolder = TemporaryFolder() / test.what / "data";
        cloudFolder = TemporaryFolder() / test.what / "cloud";
        Launch("chlg_crash");
        Begin();
        test.breakIt();
        if (test.star >= 0) {
            WaitUntil("the star is lost", [&] { return IsStarLost(test.star); });
            WaitUntil("the missed star is hinted", [] { return SeesText("Bonus goal missed"); });
            EXPECT_FALSE(IsStarLost(1 - test.star)) << "the other star stands";
        } else {
            WaitUntil("the run is lost", [] { return Shows("ChallengeFailMenu"); });
            RunSeconds(0.5);
            EXPECT_TRUE(SeesText("Your truck rolled over."));
            Screenshot("chlg-crash-fail");
        }
        Quit();
    }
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

    LeaveThroughThePauseMenu();
    Relaunch("chlg_crash");
    RunSeconds(0.5);
    EXPECT_FALSE(Shows("ChallengeWelcomeMenu")) << "a resumed run is not welcomed again";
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
