// The second challenge, the depot yard, played with the player's own controls: the trailer hooked from the functions
// ring and backed onto, hauled to the timber lot, left there, and the truck parked in the lot's bay; and the yard's
// only truck on its side, which ends the run with the reason and starts a fresh one.
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/hud/hints.h"
#include "interface/menus/menu_manager.h"
#include "levels/challenges/destination_order.h"
#include "play/player/player.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/truck_tools.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrailersManager;
using Physics::Trucks::TrucksManager;

class DepotYard : public Testing::Player {
protected:
    static Locator::DestinationOrder& Order() { return Find<Locator::DestinationOrder>(Engine::Search::WithInactive); }
    static Physics::Trucks::Truck& Truck() { return *TrucksManager::Instance()->ActiveTruck(); }
    static bool Shows(std::string_view menu) { return Gui::MenuManager::Instance()->IsMenuShowing(menu); }
    static bool HintsSay(std::string_view words) {
        return std::ranges::any_of(Find<Gui::HintViewer>().Hints(), [&](const auto& hint) {
            return hint && hint->Data().text.find(words) != std::string::npos;
        });
    }
};

TEST_F(DepotYard, IsWonByHaulingTheTrailerToTheLotAndParkingInItsBay) {
    Launch("chlg_parking");
    WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    Screenshot("chlg-parking-start");
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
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

    DriveAlong(Truck().Owner(), "haul", 5.0f);
    WaitUntil("the lot's gate is passed with the trailer", [] { return Order().CurrentStepIndex() == 2; });
    PickFunction("DETACH_TRAILER");
    WaitUntil("the trailer is left in the lot", [] { return Order().CurrentStepIndex() == 3; });
    EXPECT_TRUE(HintsSay("Drive up into the bay"));

    DriveAlong(Truck().Owner(), "bay", 4.0f);
    HoldKey("w");
    WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); });
    ReleaseKey("w");
    Screenshot("chlg-parking-won");
}

TEST_F(DepotYard, TheOnlyTruckOnItsSideFailsTheRunAFewSecondsLaterWithTheReasonAndRestartsAfresh) {
    Launch("chlg_parking");
    WaitUntil("the challenge welcomes", [] { return Shows("ChallengeWelcomeMenu"); });
    Tap("ChallengeWelcomeMenu/Panel/CloseBtn");
    Tap("IgnitionBtn");
    WaitUntil("the engine runs", [] { return Physics::Trucks::TruckControl::Instance()->IsEngineStarted(); });
    Tap("ParkingBreakBtn");
    HoldKey("w", 3.0);
    const Engine::Vec3 start = Truck().Owner().Position();

    // Tipped onto its side where it stands, as a slope taken too fast would leave it.
    Physics::Trucks::TruckTools::MoveTruck(Truck(), start + Engine::Vec3(0.0f, 1.5f, 0.0f),
                                           Truck().Owner().Rotation() * Engine::FromEuler({0.0f, 0.0f, 90.0f}), true,
                                           false);
    WaitUntil("the truck lies rolled over", [] { return Truck().DamageData().Rollover(); });
    const float rolledAt = Engine::Time::Now();
    RunSeconds(2.0);
    EXPECT_FALSE(Shows("ChallengeFailMenu")) << "the trucks are judged only once the last mishap has settled";
    WaitUntil("the challenge fails", [] { return Shows("ChallengeFailMenu"); });
    EXPECT_NEAR(Engine::Time::Now() - rolledAt, 3.0f, 0.5f);
    RunSeconds(0.5);
    EXPECT_TRUE(SeesText("Your truck rolled over."));
    ScreenshotAtEveryShape("chlg-parking-fail");

    Tap("ChallengeFailMenu/RestartBtn");
    WaitUntil("the challenge starts again", [] { return Engine::Scenes::Find("Loading") != nullptr; });
    WaitForScene("chlg_parking");
    WaitUntil("it welcomes again", [] { return Shows("ChallengeWelcomeMenu"); });
    EXPECT_FALSE(Truck().DamageData().Rollover()) << "a fresh run";
    EXPECT_GT(Truck().Owner().Up().y, 0.9f);
    EXPECT_LT(glm::distance(XZ(Truck().Owner().Position()), Engine::Vec2(-70.0f, -66.0f)), 3.0f)
        << "back where the run starts";
    EXPECT_EQ(Order().CurrentStepIndex(), 0);
}

}  // namespace
}  // namespace Korvane::Level
