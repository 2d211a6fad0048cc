// The eighth challenge, the river valley, played with the player's own controls: the crew's wagon hooked and brought
// down to the crossing, the Bison stuck above the ford winched out for its star, and the wagon forded over to the camp;
// the bridge that costs the ford star; the marked ford that warns a truck straying from it and puts it back when it
// strays too far; and a run left at each of its steps that goes on where it was left.
#include "engine/core/time.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "levels/locators/route_way.h"
#include "play/challenge_play.h"
#include "terrain/world/terrain_world.h"

namespace Korvane::Level {
namespace {

class RiverValley : public Testing::ChallengePlay {
protected:
    static Truck& Ural() {
        for (const auto& truck : Physics::Trucks::TrucksManager::Instance()->Trucks()) {
            if (truck->Owner().Name() == "ural4320") {
                return *truck;
            }
        }
        throw Engine::Error("the valley has no Ural");
    }
    static float WaterUnder(const Truck& truck) {
        return GameTerrain::TerrainWorld::Instance()->GetWaterLevel(XZ(truck.Owner().Position()));
    }

    /// From the water's edge: the front winch on the Bison's bumper, reeled in until it stands in shallow water, and
    /// let go.
    void WinchTheUralOut() {
        Truck& ural = Ural();
        Tap("WinchBtn");
        TapWinchSocket(*Driven().TruckWinchSockets().front());
        TapWinchSocket(*ural.TruckWinchSockets().front());
        WaitUntil("the winch is made", [] { return WinchManager::Instance()->HasCurrentWinch(); });
        EXPECT_FALSE(ural.Locked()) << "a winch from close by frees it";
        // The Bison could drive itself on the cable; the winch is to pull it instead.
        PickFunction("WINCH_PULL_MODE");
        Tap("WinchBtn");
        WaitUntil(
            "the Bison is out of the deep water", [] { return Stars().GetObjective(0).IsCompleted(); }, 40.0);
        EXPECT_LT(WaterUnder(ural), 0.8f);
        Tap("WinchBtn");
        TapWinchSocket(*ural.TruckWinchSockets().front());
        WaitUntil("the winch lets go", [] { return !WinchManager::Instance()->HasCurrentWinch(); });
    }
    /// Off the parking brake, through the ford and up the track into the camp.
    void FordToTheCamp() {
        Tap("ParkingBreakBtn");
        DriveAlong(Driven().Owner(), "ford", 3.0f);
        DriveAlong(Driven().Owner(), "camp", 4.0f);
        RollInToTheWin(20.0);
    }
    /// The distance of the driven truck from the marked ford.
    static float OffTheWay(const Locator::RouteWay& way) {
        const Engine::Vec2 at = XZ(Driven().Owner().Position());
        return glm::distance(at, way.GetNearestRoutePoint(at).nearestPoint);
    }
};

TEST_F(RiverValley, IsWonByFordingWithTheWagonAfterWinchingTheUralOutOfTheRiver) {
    Launch("chlg_river");
    const float startedAt = Engine::Time::Now();
    Begin();
    Screenshot("chlg-river-start");
    EXPECT_TRUE(HintsSay("Open the truck's functions"));
    Truck& ural = Ural();
    EXPECT_TRUE(ural.Locked());
    EXPECT_GE(WaterUnder(ural), 0.8f) << "it stands in deep water";

    HookTheTrailer();
    Tap("MapBtn");
    Screenshot("chlg-river-map");
    PressKey("escape");
    DriveAlong(Driven().Owner(), "yard", 4.0f);
    WaitUntil("the crossing is reached", [] { return Order().CurrentStepIndex() == 2; });
    EXPECT_TRUE(HintsSay("A Bison is stuck in the river"));
    DriveAlong(Driven().Owner(), "to_ford", 3.0f);
    Tap("ParkingBreakBtn");
    WinchTheUralOut();
    EXPECT_TRUE(HintsSay("Cross the river"));
    FordToTheCamp();
    RunSeconds(3.0);
    const std::vector<bool> stars = WonStars();
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_TRUE(stars[0]) << "the Ural was winched out";
    EXPECT_TRUE(stars[1]) << "the river was forded";
    EXPECT_TRUE(IsChallengeAchievementEarned());
    fmt::print("the valley was won in {:.0f} s of game time\n", Engine::Time::Now() - startedAt);
    Screenshot("chlg-river-won");
}

TEST_F(RiverValley, TheBridgeCostsTheFordStarAndATruckOnItsSideEndsTheRun) {
    Launch("chlg_river");
    Begin();
    DriveAlong(Driven().Owner(), "yard", 6.0f);
    EXPECT_TRUE(Stars().GetObjective(1).IsInProcess());
    DriveAlong(Driven().Owner(), "to_bridge", 4.0f);
    HoldKey("w");
    WaitUntil("the bridge star is missed", [] { return SeesText("Bonus goal missed"); });
    RunSeconds(2.0);
    ReleaseKey("w");
    EXPECT_TRUE(Stars().GetObjective(1).IsFailed());
    EXPECT_TRUE(SeesText("Ford the river")) << "the hint says which";
    RunSeconds(1.5);
    Screenshot("chlg-river-bridge");

    // Tipped onto its side where it stands, as a wheel over the edge of the ramp would leave it.
    TipOver(Driven());
    WaitUntil("the truck lies rolled over", [] { return Driven().DamageData().Rollover(); });
    SeeTheRunLost("Your truck rolled over.");
    EXPECT_FALSE(Stars().GetObjective(0).IsCompleted()) << "the Bison is still in the river";
}

TEST_F(RiverValley, TheMarkedFordWarnsATruckThatStraysPastSixMetresAndPutsItBackPastSixteen) {
    Launch("chlg_river");
    Begin();
    auto& way = Find<Locator::RouteWay>(Engine::Search::WithInactive);
    DriveAlong(Driven().Owner(), "yard", 4.0f);
    EXPECT_FALSE(way.IsEnabled()) << "the bridge road is free";
    HoldKey("w");
    WaitUntil("the way's gate is passed", [&] { return way.IsEnabled(); });
    EXPECT_FALSE(way.IsWarning());

    // Off the way to the east, and straight on across the open bank with the accelerator held.
    HoldKey("d", 1.2);
    float farthest = 0.0f;
    float warnedAt = 0.0f;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        RunFrames();
        const float off = OffTheWay(way);
        farthest = std::max(farthest, off);
        if (way.IsWarning() && warnedAt == 0.0f) {
            warnedAt = off;
            EXPECT_TRUE(SeesText("Keep to the marked way"));
            Screenshot("chlg-river-stray");
        }
    }
    EXPECT_GT(warnedAt, 6.0f);
    EXPECT_LT(warnedAt, 6.6f) << "warned as soon as it is past 6 m";
    EXPECT_GT(farthest, 15.5f) << "the truck did stray";
    EXPECT_LE(farthest, 16.05f) << "never let past 16 m";
    const Engine::Vec3 held = Driven().Owner().Position();
    RunSeconds(3.0);
    ReleaseKey("w");
    EXPECT_LT(glm::distance(Driven().Owner().Position(), held), 0.5f) << "put back each frame where it last was inside";
    EXPECT_LT(glm::distance(Driven().Owner().Position(), way.PrevTruckPosition()), 0.5f);
}

/// Left through the pause menu at step k, resumed there, and still won.
class RiverValleyLeftAtAStep : public RiverValley, public testing::WithParamInterface<int> {};

TEST_P(RiverValleyLeftAtAStep, GoesOnAtThatStepAndIsWon) {
    const int step = GetParam();
    Launch("chlg_river");
    Begin();
    if (step >= 1) {
        HookTheTrailer();
    }
    if (step >= 2) {
        DriveAlong(Driven().Owner(), "yard", 4.0f);
        WaitUntil("the crossing is reached", [] { return Order().CurrentStepIndex() == 2; });
    }
    RunSeconds(1.0);
    LeaveAndComeBack("chlg_river");
    ASSERT_EQ(Order().CurrentStepIndex(), step);
    for (int before = 0; before < step; ++before) {
        EXPECT_TRUE(Order().Steps()[before].IsCompleted()) << "step " << before;
    }
    StartTheEngine();
    if (step < 1) {
        HookTheTrailer();
    } else {
        EXPECT_EQ(Physics::Trucks::TrailersManager::Instance()->Trailers().front()->TowingTruck(), &Driven())
            << "still on the hitch";
    }
    if (step < 2) {
        DriveAlong(Driven().Owner(), "yard", 4.0f);
        WaitUntil("the crossing is reached", [] { return Order().CurrentStepIndex() == 2; });
    }
    EXPECT_TRUE(HintsSay("A Bison is stuck in the river"));
    DriveAlong(Driven().Owner(), "to_ford", 3.0f);
    Tap("ParkingBreakBtn");
    FordToTheCamp();
}

INSTANTIATE_TEST_SUITE_P(EachStep, RiverValleyLeftAtAStep, testing::Values(0, 1, 2));

}  // namespace
}  // namespace Korvane::Level
