// The fourth challenge, the steep climb, played with the player's own controls: the scout driven leg by leg from the
// valley to the summit with its tank filled on the bench, a climb with the accelerator never let go for both stars,
// each rule broken and the run lost, and a run left through the pause menu at each step that still wins.
#include "engine/core/time.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/navigation.h"
#include "interface/hud/hints.h"
#include "interface/menus/menu_manager.h"
#include "levels/challenges/destination_order.h"
#include "levels/challenges/hint_steps.h"
#include "levels/core/level_manager.h"
#include "play/player/player.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/vehicle/truck.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrucksManager;

class SteepClimb : public Testing::Player {
protected:
    /// The legs of the climb, each ending where the next step begins.
    static constexpr std::array<const char*, 4> legs{"valley", "lower", "scree", "summit"};

    static Locator::DestinationOrder& Order() { return Find<Locator::DestinationOrder>(Engine::Search::WithInactive); }
    static Hints::HintsOrder& HintScript() { return Find<Hints::HintsOrder>(); }
    static Physics::Trucks::Truck& Scout() { return *TrucksManager::Instance()->ActiveTruck(); }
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
    /// All-wheel drive on, as the hint on the way up says; a resumed scout keeps it.
    void EngageAllWheels() {
        if (!Scout().Input().isAllWheelDrive) {
            PressKey("q");
        }
        ASSERT_TRUE(Scout().Input().isAllWheelDrive);
    }
    /// Drives the legs from `first` on, the last of them into the win.
    void ClimbFrom(size_t first) {
        for (size_t leg = first; leg < legs.size(); ++leg) {
            SCOPED_TRACE(legs[leg]);
            DriveAlong(Scout().Owner(), legs[leg], leg == 0 ? 5.0f : 4.0f);
            if (leg + 1 < legs.size()) {
                WaitUntil("the leg's checkpoint is passed", [&] { return Order().CurrentStepIndex() == int(leg) + 1; });
            }
        }
        RollOntoTheSummit();
    }
    /// The summit's road ends a few metres short of its checkpoint.
    void RollOntoTheSummit() {
        HoldKey("w");
        WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
        ReleaseKey("w");
    }
};

TEST_F(SteepClimb, IsWonCheckpointByCheckpointWithTheTankFilledOnTheBench) {
    Launch("chlg_hill");
    Begin();
    const float started = Engine::Time::Now();
    Screenshot("chlg-hill-start");
    EXPECT_TRUE(HintsSay("Cross the valley meadow"));
    const float startFuel = Scout().Fuel().Current();
    EXPECT_LT(startFuel, Scout().Fuel().Capacity() / 2.0f) << "it sets off part-filled";

    DriveAlong(Scout().Owner(), "valley", 5.0f);
    WaitUntil("the foot is passed", [] { return Order().CurrentStepIndex() == 1; });
    EXPECT_TRUE(HintsSay("Switch on all-wheel drive"));
    RunSeconds(0.5);
    EXPECT_GE(Gui::MapManager::Instance()->WorldRoute()->NavigationPoints().size(), 6u) << "the way up is on the map";
    Tap("MapBtn");
    Screenshot("chlg-hill-map");
    PressKey("escape");
    EngageAllWheels();

    // The lower track ends under the fuel station's canopy on the bench.
    DriveAlong(Scout().Owner(), "lower", 4.0f);
    WaitUntil("the bench is reached", [] { return Order().CurrentStepIndex() == 2; });
    WaitUntil("the tank is filled", [] { return Scout().Fuel().Current() > Scout().Fuel().Capacity() - 0.5f; });
    WaitUntil("the refuelling moves the hints on", [] { return HintsSay("Keep to the marked way up the scree"); });

    DriveAlong(Scout().Owner(), "scree", 4.0f);
    WaitUntil("the top of the scree is passed", [] { return Order().CurrentStepIndex() == 3; });
    EXPECT_TRUE(HintsSay("Drive on out onto the summit"));
    ClimbFrom(3);
    Screenshot("chlg-hill-won");
    const float took = Engine::Time::Now() - started;
    fmt::print("The steep climb was won in {:.0f} s of game time.\n", took);
    EXPECT_GT(took, 180.0f) << "three minutes at the least";
    EXPECT_LT(took, 480.0f);
    RunSeconds(3.0);
    const std::vector<bool> stars = Run().CompletedBonusObjectives();
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_FALSE(stars[0]) << "the accelerator was let go at the end of each leg";
    EXPECT_TRUE(stars[1]) << "the lock was never used";
}

TEST_F(SteepClimb, AClimbWithTheAcceleratorNeverLetGoEarnsBothStars) {
    Launch("chlg_hill");
    Begin();
    EngageAllWheels();
    // The key stays down from the meadow to the summit; the pad steers and its brake holds the speed.
    HoldKey("w");
    for (const char* leg : legs) {
        SCOPED_TRACE(leg);
        DriveAlong(Scout().Owner(), leg, 4.5f);
    }
    WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
    ReleaseKey("w");
    RunSeconds(3.0);
    EXPECT_EQ(Run().CompletedBonusObjectives(), std::vector<bool>({true, true}));
    ScreenshotAtEveryShape("chlg-hill-stars");
}

TEST_F(SteepClimb, EachRuleBrokenCostsItsStarAndARollLosesTheRun) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        int star;  ///< Of the goal broken; -1 for the run lost.
    };
    const Case cases[] = {
        {"the lock switched on", [this] { PressKey("r"); }, 1},
        {"the accelerator let go", [this] { HoldKey("w", 1.0); }, 0},
        {"the scout rolled onto its side",
         [] {
             Physics::Trucks::Truck& scout = Scout();
             Physics::Trucks::TruckTools::MoveTruck(scout, scout.Owner().Position() + Engine::Vec3(0.0f, 1.5f, 0.0f),
                                                    scout.Owner().Rotation() * Engine::FromEuler({0.0f, 0.0f, 90.0f}),
                                                    true, false);
         },
         -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh profile each time, for a new run.
        dataFolder = TemporaryFolder() / test.what / "data";
        cloudFolder = TemporaryFolder() / test.what / "cloud";
        Launch("chlg_hill");
        Begin();
        test.breakIt();
        if (test.star >= 0) {
            WaitUntil("the star is lost", [&] { return IsStarLost(test.star); });
            WaitUntil("the missed star is hinted", [] { return SeesText("Bonus goal missed"); });
            EXPECT_FALSE(Shows("ChallengeFailMenu"));
        } else {
            WaitUntil("the run is lost", [] { return Shows("ChallengeFailMenu"); });
            RunSeconds(0.5);
            EXPECT_TRUE(SeesText("Your truck rolled over."));
            Screenshot("chlg-hill-fail");
        }
        Quit();
    }
}

class SteepClimbLeft : public SteepClimb, public testing::WithParamInterface<int> {};

TEST_P(SteepClimbLeft, AtAStepGoesOnThereAndIsStillWon) {
    const int step = GetParam();
    Launch("chlg_hill");
    Begin();
    EngageAllWheels();
    for (int leg = 0; leg < step; ++leg) {
        DriveAlong(Scout().Owner(), legs[leg], leg == 0 ? 5.0f : 4.0f);
    }
    WaitUntil("the step is reached", [&] { return Order().CurrentStepIndex() == step; });
    Tap("ParkingBreakBtn");
    RunSeconds(1.0);
    const int hint = HintScript().CurrentStepIndex();
    const float played = Run().Time();
    const float hour = Run().DayTime();

    LeaveThroughThePauseMenu();
    Relaunch("chlg_hill");
    RunSeconds(0.5);
    EXPECT_FALSE(Shows("ChallengeWelcomeMenu")) << "a resumed run is not welcomed again";
    EXPECT_EQ(Order().CurrentStepIndex(), step);
    EXPECT_EQ(HintScript().CurrentStepIndex(), hint);
    EXPECT_NEAR(Run().Time(), played, 1.0f);
    EXPECT_NEAR(Run().DayTime(), hour, 0.05f);
    StartTheEngine();
    EngageAllWheels();
    ClimbFrom(step);
}

INSTANTIATE_TEST_SUITE_P(Steps, SteepClimbLeft, testing::Range(0, 4));

}  // namespace
}  // namespace Korvane::Level
