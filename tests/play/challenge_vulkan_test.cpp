// The ninth challenge, the volcano, played with the player's own controls: up the black ash to the west vent, round
// the crater's shoulder by the north fissure, the east vent and the south vent, and down the lava field to the
// weather station before the dawn; a run left at each of its steps that goes on where it was left; and a run that
// backs up and then dawdles past six, which costs two stars, and whose restart brings the fire lookout back.
#include "engine/core/time.h"
#include "frontend/front_end.h"
#include "frontend/map/map_manager.h"
#include "frontend/map/navigation.h"
#include "levels/bonus/exploration.h"
#include "play/challenge_play.h"
#include "terrain/environment/day_time_manager.h"

namespace Korvane::Level {
namespace {

class Volcano : public Testing::ChallengeFixture<::Testing::FrontEnd> {
protected:
    static Engine::Object& Truck() { return Driven().Owner(); }
    static float Hour() { return DayTime::DayTimeManager::Instance()->DayTime(); }
    static Locator::BonusObjective::WatchpointWithoutObjective& Lookout() {
        return Find<Locator::BonusObjective::WatchpointWithoutObjective>(Engine::Search::WithInactive);
    }

    /// Slowly, as one drives on loose ash by the headlights.
    void Drive(std::string_view road) { DriveAlong(Truck(), road, 3.5f); }
    void ClimbToTheWestVent() {
        Drive("ascent");
        WaitUntil("the west vent is passed", [] { return Order().CurrentStepIndex() == 1; });
    }
    /// From the west vent to the south vent, by the ring or over the lookout's knoll.
    void RoundTheCrater(std::string_view toTheNorth) {
        Drive(toTheNorth);
        Drive("east");
        Drive("south");
        WaitUntil("the vents round the crater are passed", [] { return Order().CurrentStepIndex() == 2; });
    }
    /// The road ends a few metres short of the station's yard; the last of it is a slow roll in.
    void DriveDownToTheStation() {
        Drive("descent");
        RollInToTheWin();
    }
    /// Through the pause menu to the main menu, and back into the challenge after a restart of the game.
    void LeaveAndComeBack() {
        ChallengeFixture::LeaveAndComeBack("chlg_vulkan");
        StartTheEngine();
    }
};

TEST_F(Volcano, IsWonBeforeDawnRoundTheCraterPastTheFireLookout) {
    Launch("chlg_vulkan");
    Begin();
    const float startedAt = Engine::Time::Now();
    Screenshot("chlg-vulkan-start");
    EXPECT_NEAR(Hour(), 3.0f, 0.1f) << "the small hours";
    EXPECT_TRUE(HintsSay("Open the map to see the way round the crater"));
    Tap("MapBtn");
    EXPECT_EQ(HintScript().CurrentStepIndex(), 1);
    Screenshot("chlg-vulkan-map");
    PressKey("escape");
    EXPECT_EQ(HintScript().CurrentStepIndex(), 2) << "closing the map met the second hint";
    EXPECT_TRUE(HintsSay("Follow the track up the black ash"));

    ClimbToTheWestVent();
    RunSeconds(0.5);
    EXPECT_GE(Gui::MapManager::Instance()->WorldRoute()->NavigationPoints().size(), 9u)
        << "the way round the crater is on the map";
    EXPECT_TRUE(HintsSay("Keep to the crater's shoulder"));
    EXPECT_TRUE(HintsSay("passes the fire lookout"));
    EXPECT_TRUE(Lookout().Owner().IsActiveSelf());

    // The longer way, over the knoll: the lookout is reached on the way and clears the map round it.
    EXPECT_FALSE(Gui::MapManager::Instance()->IsUncloaked(120.0f, 80.0f));
    Drive("lookout");
    EXPECT_FALSE(Lookout().Owner().IsActiveSelf()) << "the lookout switches off once reached";
    EXPECT_TRUE(Gui::MapManager::Instance()->IsUncloaked(120.0f, 80.0f)) << "the far side of the cone is on the map";
    Drive("east");
    Drive("south");
    WaitUntil("the vents round the crater are passed", [] { return Order().CurrentStepIndex() == 2; });
    EXPECT_TRUE(HintsSay("Drive down the lava field"));

    DriveDownToTheStation();
    const float played = Engine::Time::Now() - startedAt;
    RecordProperty("gameSeconds", static_cast<int>(played));
    EXPECT_GT(played, 180.0f) << "three to eight minutes";
    EXPECT_LT(played, 480.0f);
    EXPECT_LT(Hour(), 6.0f);
    RunSeconds(2.0);
    EXPECT_EQ(Run().CompletedBonusObjectives(), std::vector<bool>({true, true, true}))
        << "at night, never in reverse, and without a scratch";
    EXPECT_TRUE(IsChallengeAchievementEarned());
    Screenshot("chlg-vulkan-won");
}

class VolcanoLeftAtAStep : public Volcano, public testing::WithParamInterface<int> {};

TEST_P(VolcanoLeftAtAStep, GoesOnThereAtTheSameHourAndIsStillWon) {
    const int step = GetParam();
    Launch("chlg_vulkan");
    Begin();
    if (step == 0) {
        HoldKey("w", 4.0);
    }
    if (step >= 1) {
        ClimbToTheWestVent();
    }
    if (step == 1) {
        Drive("lookout");  // The lookout is reached, and the north fissure passed.
    }
    if (step == 2) {
        RoundTheCrater("north");
    }
    ASSERT_EQ(Order().CurrentStepIndex(), step);
    const float hour = Hour();
    const bool lookoutReached = !Lookout().Owner().IsActiveSelf();

    LeaveAndComeBack();
    EXPECT_EQ(Order().CurrentStepIndex(), step);
    EXPECT_NEAR(Hour(), hour, 0.05f) << "the clock goes on from where it stood";
    EXPECT_EQ(!Lookout().Owner().IsActiveSelf(), lookoutReached);
    for (int before = 0; before < step; ++before) {
        EXPECT_TRUE(Order().Steps()[before].IsCompleted()) << "step " << before;
    }

    if (step == 0) {
        ClimbToTheWestVent();
    }
    if (step == 0) {
        RoundTheCrater("north");
    }
    if (step == 1) {
        Drive("east");
        Drive("south");
        WaitUntil("the vents round the crater are passed", [] { return Order().CurrentStepIndex() == 2; });
    }
    DriveDownToTheStation();
}

INSTANTIATE_TEST_SUITE_P(EachStep, VolcanoLeftAtAStep, testing::Values(0, 1, 2));

TEST_F(Volcano, ReversingAndTheDawnCostTheirStarsAndARestartBringsTheLookoutBack) {
    Launch("chlg_vulkan");
    Begin();
    ClimbToTheWestVent();
    Drive("lookout");
    ASSERT_FALSE(Lookout().Owner().IsActiveSelf());

    const auto star = [](int index) { return Stars().GetObjective(index); };

    // A few metres back, for a look at the tower: no star for never reversing.
    HoldKey("s", 2.0);
    WaitUntil("the missed star is hinted", [] { return SeesText("Never back up"); });
    EXPECT_TRUE(star(1).IsFailed());
    EXPECT_TRUE(star(0).IsInProcess()) << "it is still night";

    // Parked up on the shoulder to watch the sun rise over the crater.
    WaitUntil(
        "the day breaks", [] { return Hour() >= 6.0f; }, 400.0);
    WaitUntil("the missed star is hinted", [] { return SeesText("Reach the weather station before dawn"); });
    EXPECT_TRUE(star(0).IsFailed());
    Screenshot("chlg-vulkan-dawn");

    Tap("PauseBtn");
    Tap("RestartBtn");
    Tap("OkButton");
    WaitForTheFreshRun("chlg_vulkan");
    EXPECT_TRUE(Lookout().Owner().IsActiveSelf()) << "a fresh run has the lookout to reach again";
    EXPECT_EQ(Order().CurrentStepIndex(), 0);
    EXPECT_NEAR(Hour(), 3.0f, 0.1f);
    EXPECT_FALSE(star(0).IsFailed());
    EXPECT_FALSE(star(1).IsFailed());
}

}  // namespace
}  // namespace Korvane::Level
