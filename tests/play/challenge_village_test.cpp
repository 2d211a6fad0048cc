// The fifth challenge, the village, played with the player's own controls: the crane truck lays the four bundles of
// short logs across its bunk at the woodyard and loads them, hauls the load up through the village to the square and
// on to the carpenter's yard, crossing the green's flower beds and the pumpkin field on the way; a garden fence pushed
// over, and the only truck rolled; and a run left from the pause menu at each step that goes on where it was left.
#include "engine/core/time.h"
#include "play/challenge_play.h"
#include "play/crane_play.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/logs/challenge_manual_logs.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::ChallengeManualLogs;
using Physics::Trucks::ManualLogs;

enum Star { FencesStar, PumpkinStar, FlowersStar };

class Village : public Testing::ChallengeFixture<Testing::CranePlay> {
protected:
    static Physics::Trucks::Truck& Truck() { return Driven(); }
    static BonusObjective Star(Star star) { return Stars().GetObjective(star); }
    static Physics::Trucks::TruckAddon& Bunk() {
        for (const auto& addon : Truck().AddonsManager().PlacedAddons()) {
            if (addon->Name() == "zil_carriage") {
                return *addon;
            }
        }
        throw Engine::Error("the bunk is not fitted");
    }
    /// The level's bundles that are not laid on the bunk yet, in the order of their numbers.
    static std::vector<ManualLogs*> BundlesOnTheGround() {
        std::vector<ChallengeManualLogs*> bundles = Engine::Scenes::FindComponents<ChallengeManualLogs>();
        std::erase_if(bundles, [](const ChallengeManualLogs* bundle) { return bundle->IsCorrectPositionForLoad(); });
        std::ranges::sort(bundles, {}, &ChallengeManualLogs::Index);
        return {bundles.begin(), bundles.end()};
    }

    /// The engine running and the handbrake off, whichever of them the truck was left with.
    void StartTheEngine() { MakeReadyToDrive(); }
    /// The crane's control from the truck's functions, and its anchors out and down.
    void OpenTheCrane() {
        PickFunction("CRANE");
        WaitUntil("the crane menu shows", [] { return Shows("CraneMenu"); });
        PressKey("x");
        PressKey("z");
        RunSeconds(1.0);
    }
    /// Lays `count` of the bundles still on the ground across the bunk, two abreast and two high.
    void LayBundles(std::size_t count) {
        const std::vector<ManualLogs*> bundles = BundlesOnTheGround();
        ASSERT_GE(bundles.size(), count);
        const std::size_t laid = std::size(bunkSpots) - bundles.size();
        for (std::size_t index = 0; index < count; ++index) {
            SCOPED_TRACE(index);
            CarryBundle(Truck(), CraneOf(Truck()), *bundles[index], bunkSpots[laid + index], 0.85f, false);
        }
    }
    /// The load button over the laid bundles, and the crane folded away.
    void LoadTheBundles() {
        RunSeconds(1.0);
        Tap("ManualLogsButton");
        WaitUntil("the logs are loaded", [] { return Order().CurrentStepIndex() == 1; });
        Tap("FinishBtn");
        RunSeconds(1.0);
        StartTheEngine();
    }
    /// Through the pause menu to the main menu, and back into the challenge.
    void LeaveAndComeBack() { ChallengeFixture::LeaveAndComeBack("chlg_village", 1.0); }
};

TEST_F(Village, IsWonByLoadingTheLogsWithTheCraneAndHaulingThemThroughTheVillageForThreeStars) {
    Launch("chlg_village");
    Begin();
    Screenshot("chlg-village-start");
    const float started = Engine::Time::Now();
    EXPECT_TRUE(HintsSay("take the crane"));
    EXPECT_FALSE(Bunk().IsHasPlacedLog());

    OpenTheCrane();
    EXPECT_TRUE(HintsSay("Lay the bundles across the bunk")) << "the crane open and its anchors down";
    LayBundles(4);
    Screenshot("chlg-village-laid");
    LoadTheBundles();
    EXPECT_TRUE(Bunk().IsHasPlacedLog());
    EXPECT_TRUE(HintsSay("Take the lane up into the village"));
    Tap("MapBtn");
    Screenshot("chlg-village-map");
    PressKey("escape");

    DriveAlong(Truck().Owner(), "lane", 5.0f);
    DriveAlong(Truck().Owner(), "green", 4.0f);
    WaitUntil("the square is passed", [] { return Order().CurrentStepIndex() == 2; });
    EXPECT_TRUE(Star(FlowersStar).IsCompleted()) << "the back lane crosses the green's flower beds";
    DriveAlong(Truck().Owner(), "street", 5.0f);
    DriveAlong(Truck().Owner(), "field", 4.0f);
    EXPECT_TRUE(Star(PumpkinStar).IsCompleted()) << "a pumpkin in the ruts went under a wheel";
    DriveAlong(Truck().Owner(), "out", 5.0f);
    RollInToTheWin();
    std::cout << "chlg_village won in " << Engine::Time::Now() - started << " s of game time\n";
    RunSeconds(3.0);
    EXPECT_EQ(WonStars(), (std::vector<bool>{true, true, true})) << "no fence broken, a pumpkin and the flowers";
    EXPECT_TRUE(IsChallengeAchievementEarned());
    Screenshot("chlg-village-won");
}

TEST_F(Village, AFencePushedOverCostsItsStarAndTheOnlyTruckRolledFailsTheRun) {
    Launch("chlg_village");
    Begin();
    DriveAlong(Truck().Owner(), "lane", 5.0f);
    // A little way up the village road, then off it to the right, into a garden fence.
    HoldKey("w");
    RunSeconds(5.0);
    HoldKey("d");
    WaitUntil(
        "a fence is broken", [] { return Star(FencesStar).IsFailed(); }, 20.0);
    ReleaseKey("d");
    ReleaseKey("w");
    EXPECT_TRUE(SeesText("Bonus goal missed"));
    EXPECT_FALSE(Star(PumpkinStar).IsFailed()) << "the pumpkin and the flowers cannot be missed";
    Screenshot("chlg-village-fence");

    TipOver(Truck());
    WaitUntil("the truck lies rolled over", [] { return Truck().DamageData().Rollover(); });
    SeeTheRunLost("Your truck rolled over.");
}

/// Left at step k, resumed, and won from there.
class VillageLeftAtStep : public Village, public ::testing::WithParamInterface<int> {};

TEST_P(VillageLeftAtStep, GoesOnWhereItWasLeftAndIsStillWon) {
    const int step = GetParam();
    Launch("chlg_village");
    Begin();
    OpenTheCrane();
    if (step == 0) {
        LayBundles(2);
        Tap("FinishBtn");
        RunSeconds(1.0);
        LeaveAndComeBack();
        EXPECT_EQ(Order().CurrentStepIndex(), 0);
        EXPECT_EQ(BundlesOnTheGround().size(), 2u) << "the laid bundles stay on the bunk";
        StartTheEngine();
        OpenTheCrane();
    }
    LayBundles(BundlesOnTheGround().size());
    LoadTheBundles();
    DriveAlong(Truck().Owner(), "lane", 5.0f);
    if (step == 1) {
        LeaveAndComeBack();
        EXPECT_EQ(Order().CurrentStepIndex(), 1);
        EXPECT_TRUE(HintsSay("Take the lane up into the village"));
        StartTheEngine();
        WaitUntil("the load is back on the bunk", [] { return Bunk().IsHasPlacedLog(); });
    }
    DriveAlong(Truck().Owner(), "village", 5.0f);
    WaitUntil("the square is passed", [] { return Order().CurrentStepIndex() == 2; });
    DriveAlong(Truck().Owner(), "street", 5.0f);
    if (step == 2) {
        const int hintStep = HintScript().CurrentStepIndex();
        LeaveAndComeBack();
        EXPECT_EQ(Order().CurrentStepIndex(), 2);
        EXPECT_EQ(HintScript().CurrentStepIndex(), hintStep);
        StartTheEngine();
        WaitUntil("the load is back on the bunk", [] { return Bunk().IsHasPlacedLog(); });
    }
    DriveAlong(Truck().Owner(), "out", 5.0f);
    RollInToTheWin();
}

INSTANTIATE_TEST_SUITE_P(EachStep, VillageLeftAtStep, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace Korvane::Level
