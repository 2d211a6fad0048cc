// The sixth challenge, the sands, played with the player's own controls: the tanker fills its tank under the pump's
// canopy, crosses the dunes on the marked way to the scout stranded in the dry river bed, empties fuel into it from the
// functions ring, and both go up the bed to the oasis camp, the tanker climbing to the lookout on the way; the stars of
// the countdown and of never reversing missed, and the tanker running dry; and a run left from the pause menu at each
// step that goes on where it was left, won without the lookout.
#include "engine/core/time.h"
#include "engine/ui/layout/rectangle.h"
#include "frontend/map/map_manager.h"
#include "interface/functions/selector.h"
#include "interface/hud/game_hud.h"
#include "levels/bonus/clock_goals.h"
#include "play/challenge_play.h"
#include "trucks/addons/truck_addon.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrucksManager;

enum Star { TimerStar, NoRearStar, LookoutStar };

class Sands : public Testing::ChallengePlay {
protected:
    static Physics::Trucks::Truck& TruckNamed(std::string_view name) {
        for (const auto& truck : TrucksManager::Instance()->Trucks()) {
            if (truck->Owner().Name() == name) {
                return *truck;
            }
        }
        throw Engine::Error("there is no {}", name);
    }
    static Physics::Trucks::TruckAddon& Tank() {
        for (const auto& addon : TruckNamed("ural4320").AddonsManager().PlacedAddons()) {
            if (addon->Name() == "fuel_tank") {
                return *addon;
            }
        }
        throw Engine::Error("the tanker has no tank");
    }
    static BonusObjective Star(Star star) { return Stars().GetObjective(star); }

    /// The engine running and the handbrake off, whichever of them the truck was left with.
    void StartTheEngine() { MakeReadyToDrive(); }
    void SwitchTo(std::string_view truck) {
        Tap("MapBtn");
        Tap("TrucksTab");
        Tap(fmt::format("MapMenu/{}", truck));
        WaitUntil("the truck is driven", [&] { return Driven().Owner().Name() == truck; });
        StartTheEngine();
    }
    /// Stopped beside the scout: the tank's entry of the functions ring, then the scout's marker.
    void RefuelTheScout() {
        PickFunction("FUEL");
        const auto marker = [] {
            for (Gui::Selector* each : Engine::Scenes::FindComponents<Gui::Selector>()) {
                if (each->Truck() == &TruckNamed("uaz469")) {
                    return each;
                }
            }
            return static_cast<Gui::Selector*>(nullptr);
        };
        WaitUntil("the scout is marked", [&] { return marker() != nullptr; });
        RunFrames(2);
        const auto& rectangle = marker()->Owner().Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
        RunSeconds(0.5);
        Tap("FunctionsBtn");
        EXPECT_FALSE(Gui::GameHud::Instance()->IsSelectionModeActive());
    }
    /// From the river bed: the scout up through the camp to its back, then the tanker up to the camp's edge and in.
    void BothUpTheBed() {
        SwitchTo("uaz469");
        EXPECT_TRUE(HintsSay("Drive up the river bed to the oasis camp"));
        DriveAlong(Driven().Owner(), "bed", 5.0f);
        DriveAlong(Driven().Owner(), "yard", 4.0f);
        SwitchTo("ural4320");
        DriveAlong(Driven().Owner(), "bed", 5.0f);
        RollInToTheWin();
    }
    /// Through the pause menu to the main menu, and back into the challenge.
    void LeaveAndComeBack() { ChallengeFixture::LeaveAndComeBack("chlg_sands", 1.0); }
};

TEST_F(Sands, IsWonByFillingTheTankCrossingTheDunesAndBringingTheScoutAndTheTankerToTheCamp) {
    Launch("chlg_sands");
    Begin();
    Screenshot("chlg-sands-start");
    const float started = Engine::Time::Now();
    EXPECT_FLOAT_EQ(Tank().Fuel(), 0.0f);
    EXPECT_FLOAT_EQ(TruckNamed("uaz469").Fuel().Current(), 0.0f) << "the scout ran dry";
    EXPECT_TRUE(HintsSay("Drive under the pump's canopy"));

    DriveAlong(Driven().Owner(), "post", 4.0f);
    EXPECT_FLOAT_EQ(Tank().Fuel(), Tank().FuelCapacity()) << "the pump filled the tank";
    WaitUntil("the post is left", [] { return Order().CurrentStepIndex() == 1; });
    EXPECT_TRUE(HintsSay("Keep to the marked way between the dunes"));
    Tap("MapBtn");
    Screenshot("chlg-sands-map");
    PressKey("escape");

    // Out of the way's far gate, round up onto the high dune to the lookout, and back down round its flank to the
    // scout, in one sweep that never needs reverse.
    const Engine::Object& tanker = Driven().Owner();
    DriveAlong(tanker, "dunes", 6.0f, 120.0, [&] { return tanker.Position().z > -42.0f; });
    EXPECT_FALSE(Star(LookoutStar).IsCompleted());
    EXPECT_FALSE(Gui::MapManager::Instance()->IsUncloaked(150.0f, 20.0f));
    const std::array<Engine::Vec2, 5> upTheDune{
        {{114.0f, -31.0f}, {121.0f, -28.0f}, {126.0f, -33.0f}, {127.0f, -41.0f}, {127.0f, -48.0f}}};
    DriveThrough(tanker, upTheDune, 4.0f);
    WaitUntil("the lookout is reached", [] { return Star(LookoutStar).IsCompleted(); });
    EXPECT_TRUE(Gui::MapManager::Instance()->IsUncloaked(150.0f, 20.0f)) << "the land round the lookout is on the map";
    Screenshot("chlg-sands-lookout");
    const std::array<Engine::Vec2, 5> downToTheScout{
        {{122.0f, -56.0f}, {114.0f, -54.0f}, {110.0f, -46.0f}, {114.0f, -32.0f}, {117.5f, -9.0f}}};
    DriveThrough(tanker, downToTheScout, 4.0f);
    WaitUntil("the scout is found", [] { return Order().CurrentStepIndex() == 2; });
    EXPECT_TRUE(HintsSay("take the fuel tank and tap the scout"));
    RefuelTheScout();
    EXPECT_GT(TruckNamed("uaz469").Fuel().Current(), 0.0f);
    EXPECT_LT(Tank().Fuel(), Tank().FuelCapacity()) << "what the scout got came out of the tank";
    EXPECT_TRUE(HintsSay("switch to the scout"));
    BothUpTheBed();
    std::cout << "chlg_sands won in " << Engine::Time::Now() - started << " s of game time\n";
    RunSeconds(3.0);
    EXPECT_EQ(WonStars(), (std::vector<bool>{true, true, true}))
        << "in time, never in reverse, and the lookout reached";
    EXPECT_TRUE(IsChallengeAchievementEarned());
    Screenshot("chlg-sands-won");
}

TEST_F(Sands, ReversingAndTheCountdownCostTheirStarsAndTheTankerRunningDryFailsTheRun) {
    Launch("chlg_sands");
    Begin();
    // Held on the brake at a standstill, the gearbox goes into reverse.
    HoldKey("s", 2.0);
    WaitUntil("reversing costs its star", [] { return Star(NoRearStar).IsFailed(); });
    EXPECT_TRUE(SeesText("Bonus goal missed"));
    RunSeconds(Locator::BonusObjective::Timer::timerLimit + 1.0);
    EXPECT_TRUE(Star(TimerStar).IsFailed()) << "the countdown ran out";

    // The tanker's own tank nearly empty, and the scout dry: the run is lost once it has run out.
    Driven().Fuel().SetCurrent(0.05f);
    HoldKey("w");
    WaitUntil(
        "the challenge fails", [] { return Shows("ChallengeFailMenu"); }, 60.0);
    ReleaseKey("w");
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Your truck ran out of fuel."));
    Screenshot("chlg-sands-fail");
}

/// Left at step k, resumed, and won from there.
class SandsLeftAtStep : public Sands, public ::testing::WithParamInterface<int> {};

TEST_P(SandsLeftAtStep, GoesOnWhereItWasLeftAndIsStillWon) {
    const int step = GetParam();
    Launch("chlg_sands");
    Begin();
    if (step == 0) {
        LeaveAndComeBack();
        EXPECT_EQ(Order().CurrentStepIndex(), 0);
        EXPECT_TRUE(HintsSay("Drive under the pump's canopy"));
        StartTheEngine();
    }
    DriveAlong(Driven().Owner(), "post", 4.0f);
    WaitUntil("the post is left", [] { return Order().CurrentStepIndex() == 1; });
    if (step == 1) {
        const float timeLeft = Find<Locator::BonusObjective::Timer>().SecondsLeft();
        LeaveAndComeBack();
        EXPECT_EQ(Order().CurrentStepIndex(), 1);
        EXPECT_FLOAT_EQ(Tank().Fuel(), Tank().FuelCapacity()) << "the tank stays full";
        EXPECT_NEAR(Find<Locator::BonusObjective::Timer>().SecondsLeft(), timeLeft - 1.0f, 0.3f)
            << "the countdown goes on from where it was left, less the second played since";
        StartTheEngine();
    }
    DriveAlong(Driven().Owner(), "dunes", 6.0f);
    WaitUntil("the scout is found", [] { return Order().CurrentStepIndex() == 2; });
    RefuelTheScout();
    if (step == 2) {
        const int hintStep = HintScript().CurrentStepIndex();
        LeaveAndComeBack();
        EXPECT_EQ(Order().CurrentStepIndex(), 2);
        EXPECT_EQ(HintScript().CurrentStepIndex(), hintStep);
        EXPECT_GT(TruckNamed("uaz469").Fuel().Current(), 0.0f) << "the scout keeps what it was given";
    }
    BothUpTheBed();
    RunSeconds(3.0);
    EXPECT_FALSE(Star(LookoutStar).IsCompleted());
    EXPECT_EQ(WonStars(), (std::vector<bool>{true, true, false})) << "won straight over the dunes, past the lookout";
}

INSTANTIATE_TEST_SUITE_P(EachStep, SandsLeftAtStep, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace Korvane::Level
