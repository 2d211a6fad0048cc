// The fifth challenge, the village, played with the player's own controls: the crane truck lays the four bundles of
// short logs across its bunk at the woodyard and loads them, hauls the load up through the village to the square and
// on to the carpenter's yard, crossing the green's flower beds and the pumpkin field on the way; a garden fence pushed
// over, and the only truck rolled; and a run left from the pause menu at each step that goes on where it was left.
#include "engine/core/time.h"
#include "interface/hud/hints.h"
#include "interface/menus/menu_manager.h"
#include "levels/challenges/destination_order.h"
#include "levels/challenges/hint_steps.h"
#include "levels/core/level_manager.h"
#include "play/crane_play.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/logs/challenge_manual_logs.h"

namespace Korvane::Level {
namespace {

using Locator::DestinationOrder;
using Physics::Trucks::ChallengeManualLogs;
using Physics::Trucks::ManualLogs;
using Physics::Trucks::TrucksManager;

enum Star { FencesStar, PumpkinStar, FlowersStar };

class Village : public Testing::CranePlay {
protected:
    static DestinationOrder& Order() { return Find<DestinationOrder>(Engine::Search::WithInactive); }
    static Hints::HintsOrder& HintScript() { return Find<Hints::HintsOrder>(); }
    static Physics::Trucks::Truck& Truck() { return *TrucksManager::Instance()->ActiveTruck(); }
    static bool Shows(std::string_view menu) { return Gui::MenuManager::Instance()->IsMenuShowing(menu); }
    static bool HintsSay(std::string_view words) {
        return std::ranges::any_of(Find<Gui::HintViewer>().Hints(), [&](const auto& hint) {
            return hint && hint->Data().text.find(words) != std::string::npos;
        });
    }
    static BonusObjective Star(Star star) {
        return LevelManager::Instance()->Configuration().BonusObjectives().GetObjective(star);
    }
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

    void Begin() {
        WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
        Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
        StartTheEngine();
    }
    /// The engine running and the handbrake off, whichever of them the truck was left with.
    void StartTheEngine() {
        auto& control = *Physics::Trucks::TruckControl::Instance();
        if (!control.IsEngineStarted()) {
            Tap("IgnitionBtn");
            WaitUntil("the engine runs", [&] { return control.IsEngineStarted(); });
        }
        if (control.IsHanbrakeEnabled()) {
            Tap("ParkingBreakBtn");
        }
    }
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
    void LeaveAndComeBack() {
        Tap("PauseBtn");
        Tap("MainMenuBtn");
        Tap("OkButton");
        WaitForScene("MainMenu");
        Relaunch("chlg_village");
        RunSeconds(1.0);
        EXPECT_FALSE(Shows("ChallengeWelcomeMenu")) << "a resumed run is not welcomed again";
    }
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
    HoldKey("w");
    WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
    ReleaseKey("w");
    std::cout << "chlg_village won in " << Engine::Time::Now() - started << " s of game time\n";
    RunSeconds(3.0);
    const std::vector<bool> stars = static_cast<ChallengeConfiguration&>(LevelManager::Instance()->Configuration())
                                        .ChallengeState()
                                        .CompletedBonusObjectives();
    EXPECT_EQ(stars, (std::vector<bool>{true, true, true})) << "no fence broken, a pumpkin and the flowers";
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

    Physics::Trucks::TruckTools::MoveTruck(Truck(), Truck().Owner().Position() + Engine::Vec3(0.0f, 1.5f, 0.0f),
                                           Truck().Owner().Rotation() * Engine::FromEuler({0.0f, 0.0f, 90.0f}), true,
                                           false);
    WaitUntil("the truck lies rolled over", [] { return Truck().DamageData().Rollover(); });
    WaitUntil("the challenge fails", [] { return Shows("ChallengeFailMenu"); });
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Your truck rolled over."));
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
    HoldKey("w");
    WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
    ReleaseKey("w");
}

INSTANTIATE_TEST_SUITE_P(EachStep, VillageLeftAtStep, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace Korvane::Level
