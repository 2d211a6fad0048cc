// The second challenge, the depot yard, played with the player's own controls: the trailer hooked from the functions
// ring and backed onto, hauled to the timber lot, left there, and the truck parked in the lot's bay; and the yard's
// only truck on its side, which ends the run with the reason and starts a fresh one.
#include "engine/core/time.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "play/challenge_play.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrailersManager;

class DepotYard : public Testing::ChallengePlay {
protected:
    static Physics::Trucks::Truck& Truck() { return Driven(); }
    /// The trailer hooked, then hauled through the lot's gate.
    void HaulToTheLot() {
        DriveAlong(Truck().Owner(), "haul", 5.0f);
        WaitUntil("the lot's gate is passed with the trailer", [] { return Order().CurrentStepIndex() == 2; });
    }
    void LeaveTheTrailer() {
        PickFunction("DETACH_TRAILER");
        WaitUntil("the trailer is left in the lot", [] { return Order().CurrentStepIndex() == 3; });
    }
    void ParkInTheBay() {
        DriveAlong(Truck().Owner(), "bay", 4.0f);
        RollInToTheWin();
    }
};

TEST_F(DepotYard, IsWonByHaulingTheTrailerToTheLotAndParkingInItsBay) {
    Launch("chlg_parking");
    WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    Screenshot("chlg-parking-start");
    StartTheEngine();
    EXPECT_TRUE(HintsSay("Open the truck's functions"));

    auto& trailer = *TrailersManager::Instance()->Trailers().front();
    PickFunction("ATTACH_TRAILER");
    EXPECT_TRUE(HintsSay("back up slowly onto the trailer"));
    HoldKey("s");
    WaitUntil(
        "the hitch meets the drawbar", [&] { return trailer.TowingTruck() == &Truck(); }, 20.0);
    ReleaseKey("s");
    WaitUntil("the trailer is hooked", [] { return Order().CurrentStepIndex() == 1; });
    Tap("MapBtn");
    Screenshot("chlg-parking-map");
    PressKey("escape");

    HaulToTheLot();
    LeaveTheTrailer();
    EXPECT_TRUE(HintsSay("Drive up into the bay"));

    ParkInTheBay();
    Screenshot("chlg-parking-won");
    EXPECT_TRUE(IsChallengeAchievementEarned());
}

TEST_F(DepotYard, TheOnlyTruckOnItsSideFailsTheRunAFewSecondsLaterWithTheReasonAndRestartsAfresh) {
    Launch("chlg_parking");
    Begin();
    HoldKey("w", 3.0);

    // Tipped onto its side where it stands, as a slope taken too fast would leave it.
    TipOver(Truck());
    WaitUntil("the truck lies rolled over", [] { return Truck().DamageData().Rollover(); });
    SeeTheRunLostOnceSettled("Your truck rolled over.", Engine::Time::Now(), 0.5f);
    ScreenshotAtEveryShape("chlg-parking-fail");

    Tap("ChallengeFailMenu/RestartBtn");
    WaitForTheFreshRun("chlg_parking");
    EXPECT_FALSE(Truck().DamageData().Rollover()) << "a fresh run";
    EXPECT_GT(Truck().Owner().Up().y, 0.9f);
    EXPECT_LT(glm::distance(XZ(Truck().Owner().Position()), Engine::Vec2(-70.0f, -66.0f)), 3.0f)
        << "back where the run starts";
    EXPECT_EQ(Order().CurrentStepIndex(), 0);
}

class DepotYardLeftAtAStep : public DepotYard, public testing::WithParamInterface<int> {};

// Each step left through the pause menu comes back as it was left, the trailer where it stood or on the hitch, and the
// run is still won from there.
TEST_P(DepotYardLeftAtAStep, GoesOnThereAndIsStillWon) {
    const int step = GetParam();
    Launch("chlg_parking");
    Begin();
    if (step >= 1) {
        HookTheTrailer();
    }
    if (step >= 2) {
        HaulToTheLot();
    }
    if (step >= 3) {
        LeaveTheTrailer();
    }
    Tap("ParkingBreakBtn");
    RunSeconds(1.0);
    const int hint = Find<Hints::HintsOrder>().CurrentStepIndex();
    const float played = Run().Time();
    const bool hooked = TrailersManager::Instance()->Trailers().front()->TowingTruck() != nullptr;
    EXPECT_EQ(hooked, step == 1 || step == 2);

    LeaveThroughThePauseMenu();
    Relaunch("chlg_parking");
    RunSeconds(0.5);
    EXPECT_FALSE(Shows("ChallengeWelcomeMenu")) << "a resumed run is not welcomed again";
    EXPECT_EQ(Order().CurrentStepIndex(), step);
    EXPECT_EQ(Find<Hints::HintsOrder>().CurrentStepIndex(), hint);
    EXPECT_NEAR(Run().Time(), played, 1.0f);
    EXPECT_EQ(TrailersManager::Instance()->Trailers().front()->TowingTruck() != nullptr, hooked)
        << "the trailer comes back as it was left";

    StartTheEngine();
    if (step == 0) {
        HookTheTrailer();
    }
    if (step <= 1) {
        HaulToTheLot();
    }
    if (step <= 2) {
        LeaveTheTrailer();
    }
    ParkInTheBay();
}

INSTANTIATE_TEST_SUITE_P(EachStep, DepotYardLeftAtAStep, testing::Range(0, 4));

}  // namespace
}  // namespace Korvane::Level
