// The last challenge, the night haul, played with the player's own controls: the night switched on in the depot, the
// rescue wagon found at whichever stand of the siding it was left at and backed onto, brought with the short logs down
// the river road to the sawmill's first shed, and the bunk filled again at the landing for the second shed; a run left
// at each of its steps that goes on there and is still won; and the star that is missed and the run that is lost.
#include "engine/input/feed.h"
#include "engine/math/math.h"
#include "interface/hud/game_hud.h"
#include "interface/ports.h"
#include "levels/locators/log_station.h"
#include "levels/locators/lumber_mill.h"
#include "play/challenge_play.h"
#include "terrain/environment/day_time_manager.h"
#include "trucks/addons/truck_addon.h"
#include "trucks/trailers/truck_trailer.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::LogsType;
using Physics::Trucks::TrailersManager;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::TruckTrailer;

/// The first of the challenge's bonus goals: the night switched on in the depot.
constexpr int nightStar = 0;

class NightHaul : public Testing::ChallengePlay {
protected:
    static Physics::Trucks::Truck& Truck() { return Driven(); }
    static ChallengeConfiguration& Challenge() {
        return static_cast<ChallengeConfiguration&>(LevelManager::Instance()->Configuration());
    }
    static TruckTrailer& Wagon() { return *TrailersManager::Instance()->Trailers().front(); }
    /// The six-wheeler's add-on of that model.
    static Physics::Trucks::TruckAddon& Addon(std::string_view name) {
        for (const auto& addon : Truck().AddonsManager().PlacedAddons()) {
            if (addon->Name() == name) {
                return *addon;
            }
        }
        throw Engine::Error("the six-wheeler has no {}", name);
    }

    /// The stand that the wagon was left at, and the road on from it.
    static std::string_view Stand() { return Wagon().Owner().Position().x < -90.0f ? "stand_a" : "stand_b"; }
    static std::string_view FromStand() { return Stand() == "stand_a" ? "from_a" : "from_b"; }

    /// Up the valley and past the wagon to a stop ahead of its drawbar.
    void DriveToTheWagon() {
        DriveAlong(Truck().Owner(), "siding", 6.0f);
        DriveAlong(Truck().Owner(), Stand(), 4.0f);
    }
    /// A slow reverse that steers the hitch at the drawbar's eye, until `isDone`.
    void BackTowardsTheDrawbar(std::string_view what, const std::function<bool()>& isDone) {
        const TruckTrailer& wagon = Wagon();
        const auto flat = [](Engine::Vec3 v) { return Engine::Vec2(v.x, v.z); };
        Engine::Vec3 before = Truck().Owner().Position();
        for (int frame = 0; !isDone(); ++frame) {
            if (frame * frameSeconds > 40.0) {
                throw Engine::Error("could not back {}", what);
            }
            const Engine::Vec3 hitch = Gui::Ports::HitchPointFor(Truck(), wagon.Owner());
            const Engine::Vec3 eye = Gui::Ports::TrailerAttachFramePosition(wagon.Owner());
            const float turn = Engine::SignedAngle(flat(-Truck().Owner().Forward()), flat(eye - hitch));
            const float wheel = Engine::Clamp(turn / 15.0f, -1.0f, 1.0f);
            const float speed =
                glm::distance(flat(Truck().Owner().Position()), flat(before)) / static_cast<float>(frameSeconds);
            before = Truck().Owner().Position();
            // Going backwards, the wheels turn the rear the other way.
            Engine::InputFeed::SetAnalog(drivingControls.left, std::max(-wheel, 0.0f));
            Engine::InputFeed::SetAnalog(drivingControls.right, std::max(wheel, 0.0f));
            Engine::InputFeed::SetAnalog("s", speed < 1.2f ? 1.0f : 0.0f);
            RunFrames();
        }
        Engine::InputFeed::SetAnalog("s", 0.0f);
        Engine::InputFeed::SetAnalog(drivingControls.left, 0.0f);
        Engine::InputFeed::SetAnalog(drivingControls.right, 0.0f);
        RunSeconds(1.0);
    }
    /// Back up to the drawbar, take the hitch from the functions ring, and back onto it.
    void HookTheWagon() {
        BackTowardsTheDrawbar("up to the wagon", [] {
            return glm::distance(Gui::Ports::HitchPointFor(Truck(), Wagon().Owner()),
                                 Gui::Ports::TrailerAttachFramePosition(Wagon().Owner())) < 3.0f;
        });
        PickFunction("ATTACH_TRAILER");
        EXPECT_TRUE(HintsSay("back slowly onto the wagon's drawbar"));
        BackTowardsTheDrawbar("onto the drawbar", [] { return Wagon().TowingTruck() == &Truck(); });
        WaitUntil("the wagon is hooked", [] { return Order().CurrentStepIndex() == 2; });
    }
    /// A slow roll on until the station ahead has the truck, and the pedal let go there, so that it offers its service.
    void RollInto(std::string_view stationMenu) {
        HoldKey("w");
        WaitUntil(
            "the station has the truck",
            [&] { return Gui::GameHud::Instance()->AvailableLocatorMenuName() == stationMenu; }, 20.0);
        ReleaseKey("w");
    }
    /// Round the forest hill and down the river road, through the mill's gate into the first shed's lane.
    void HaulToTheMill() {
        DriveAlong(Truck().Owner(), FromStand(), 4.0f);
        DriveAlong(Truck().Owner(), "river", 5.0f, 200.0);
        RollInto(Locator::LumberMill::lumberMillMenuName);
    }
    /// In a shed's lane, the mill's offer taken.
    void UnloadAtTheMill() {
        WaitUntil("the mill offers to unload", [] { return SeesText("Unload the logs at the mill?"); });
        Tap("MessageMenu/OkButton");
        WaitUntil("the logs are off", [] { return !Addon("zil_carriage").IsHasPlacedLog(); });
    }
    /// Down the river bank into the landing's lane, where the bunk is filled again, and on to the second shed.
    void FetchTheLastLoad() {
        DriveAlong(Truck().Owner(), "landing", 3.5f);
        RollInto(Locator::LogStation::LOG_STATION_MENU_NAME);
        WaitUntil("the bunk is filled again", [] { return Addon("zil_carriage").IsHasPlacedLog(); });
        DriveAlong(Truck().Owner(), "sawmill", 5.0f);
        RollInto(Locator::LumberMill::lumberMillMenuName);
        UnloadAtTheMill();
    }
};

TEST_F(NightHaul, IsWonWithEveryStarByNightWithTheWagonAndBothLoads) {
    Launch("chlg_dlc3_02");
    Begin();
    Screenshot("chlg-dlc3-02-start");
    EXPECT_EQ(Order().CurrentStepIndex(), 0);
    EXPECT_TRUE(HintsSay("find the wagon"));
    WaitUntil("the night is offered", [] { return SeesText("Switch to night"); });
    Tap("NightBtn");
    EXPECT_EQ(DayTime::DayTimeManager::Instance()->DayTime(), 0.0f);

    DriveToTheWagon();
    EXPECT_TRUE(Challenge().BonusObjectives().GetObjective(nightStar).IsCompleted()) << "left the yard by night";
    WaitUntil("the wagon is found", [] { return Order().CurrentStepIndex() == 1; });
    HookTheWagon();
    Tap("MapBtn");
    EXPECT_TRUE(SeesText("0:00")) << "the map's clock stands at midnight";
    Screenshot("chlg-dlc3-02-map");
    PressKey("escape");

    HaulToTheMill();
    UnloadAtTheMill();
    Screenshot("chlg-dlc3-02-mill");
    EXPECT_EQ(Challenge().MainObjectives().GetSubObjective(0, 0).Value(), 5) << "the bunk's 2 and the crib's 3";
    EXPECT_TRUE(HintsSay("fill the bunk at the landing"));
    FetchTheLastLoad();
    WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
    const std::vector<bool> stars = Challenge().ChallengeState().CompletedBonusObjectives();
    EXPECT_EQ(stars, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(IsChallengeAchievementEarned());
    EXPECT_TRUE(Engine::Scenes::FindObject("ChallengeCompleteMenu/Panel/Stars")->Children()[2]->IsActiveSelf());
    EXPECT_FALSE(CanTap("ChallengeCompleteMenu/Panel/Buttons/NextBtn")) << "the last of the chain";
    EXPECT_FALSE(SeesText("Next challenge"));
    RunSeconds(2.0);
    Screenshot("chlg-dlc3-02-won");
}

TEST_F(NightHaul, LeavingTheYardByDayMissesTheNightAndRollingTheSixWheelerEndsTheRun) {
    Launch("chlg_dlc3_02");
    Begin();
    DriveAlong(Truck().Owner(), "siding", 6.0f);
    EXPECT_TRUE(Challenge().BonusObjectives().GetObjective(nightStar).IsFailed()) << "left the yard by day";

    // On its side where it stands: the scout alone cannot tow the wagon, so the run is lost.
    TipOver(Truck());
    WaitUntil("the six-wheeler lies rolled over", [] { return Truck().DamageData().Rollover(); });
    SeeTheRunLost("Your truck rolled over.");
}

/// Left from the pause menu after `GetParam()` legs of the haul, resumed, and played to the end.
class NightHaulLeftAtAStep : public NightHaul, public testing::WithParamInterface<int> {
protected:
    void PlayLeg(int leg) {
        switch (leg) {
            case 0:
                DriveToTheWagon();
                WaitUntil("the wagon is found", [] { return Order().CurrentStepIndex() == 1; });
                break;
            case 1:
                HookTheWagon();
                break;
            case 2:
                HaulToTheMill();
                UnloadAtTheMill();
                break;
            default:
                FetchTheLastLoad();
                break;
        }
    }
};

TEST_P(NightHaulLeftAtAStep, GoesOnThereAndIsStillWon) {
    const int left = GetParam();
    seed = 1 + left;  // Runs that find the wagon at either stand.
    Launch("chlg_dlc3_02");
    Begin();
    WaitUntil("the night is offered", [] { return SeesText("Switch to night"); });
    Tap("NightBtn");
    for (int leg = 0; leg < left; ++leg) {
        PlayLeg(leg);
    }
    if (left == 3) {
        // The mill shows its menu again once it has the first load; it is closed before the pause.
        Tap("LumberMillMenu/CloseBtn");
    }
    Tap("PauseBtn");
    const int step = Order().CurrentStepIndex();
    const Engine::Vec3 wagon = Wagon().Owner().Position();
    const int delivered = Challenge().MainObjectives().GetSubObjective(0, 0).Value();
    LeaveFromThePauseMenu();
    WaitForMainMenu();
    ComeBack("chlg_dlc3_02");
    EXPECT_EQ(Order().CurrentStepIndex(), step);
    ASSERT_EQ(TrailersManager::Instance()->Trailers().size(), 1u) << "the wagon is not spawned again";
    EXPECT_LT(glm::distance(Wagon().Owner().Position(), wagon), 1.0f);
    EXPECT_EQ(Challenge().MainObjectives().GetSubObjective(0, 0).Value(), delivered);
    EXPECT_LT(DayTime::DayTimeManager::Instance()->DayTime(), 0.1f) << "still midnight";
    EXPECT_FALSE(SeesText("Switch to night")) << "the switch is used";

    StartTheEngine();
    for (int leg = left; leg < 4; ++leg) {
        PlayLeg(leg);
    }
    WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
    EXPECT_EQ(Challenge().ChallengeState().CompletedBonusObjectives(), (std::vector<bool>{true, true, true}));
}

INSTANTIATE_TEST_SUITE_P(EachStep, NightHaulLeftAtAStep, testing::Values(0, 1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) { return fmt::format("AfterLeg{}", info.param); });

}  // namespace
}  // namespace Korvane::Level
