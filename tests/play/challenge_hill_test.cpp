// The fourth challenge, the steep climb, played with the player's own controls: the scout driven leg by leg from the
// valley to the summit with its tank filled on the bench, a climb with the accelerator never let go for both stars,
// each rule broken and the run lost, and a run left through the pause menu at each step that still wins.
#include "engine/core/time.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/navigation.h"
#include "play/challenge_play.h"

namespace Korvane::Level {
namespace {

class SteepClimb : public Testing::ChallengePlay {
protected:
    /// The legs of the climb, each ending where the next step begins.
    static constexpr std::array<const char*, 4> legs{"valley", "lower", "scree", "summit"};

    /// The driven truck.
    static Truck& Scout() { return Driven(); }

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
        // The summit's road ends a few metres short of its checkpoint.
        RollInToTheWin();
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
    EXPECT_TRUE(IsChallengeAchievementEarned());
    ScreenshotAtEveryShape("chlg-hill-stars");
}

TEST_F(SteepClimb, EachRuleBrokenCostsItsStarAndARollLosesTheRun) {
    const RuleBroken rules[] = {
        {"the lock switched on", [this] { PressKey("r"); }, 1},
        {"the accelerator let go", [this] { HoldKey("w", 1.0); }, 0},
        {"the scout rolled onto its side", [] { TipOver(Scout()); }, -1},
    };
    BreakEachRule("chlg_hill", "chlg-hill", rules, [](const RuleBroken&) { EXPECT_FALSE(Shows("ChallengeFailMenu")); });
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

    LeaveAndComeBack("chlg_hill");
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
