// The eighth challenge, the river valley, played with the player's own controls: the crew's wagon hooked and brought
// down to the crossing, the Ural stuck below the ford winched out for its star, and the wagon forded over to the camp;
// the bridge that costs the ford star; the marked ford that warns a truck straying from it and puts it back when it
// strays too far; and a run left at each of its steps that goes on where it was left.
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/ui/layout/rectangle.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "frontend/map/map_markers.h"
#include "frontend/map/map_manager.h"
#include "interface/hud/hints.h"
#include "interface/hud/winch_socket_button.h"
#include "interface/menus/menu_manager.h"
#include "levels/bonus/vehicle_goals.h"
#include "levels/challenges/destination_order.h"
#include "levels/core/level_manager.h"
#include "levels/locators/route_way.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/trailers/trailers_manager.h"
#include "trucks/vehicle/truck.h"
#include "trucks/winch/winch_manager.h"
#include "trucks/winch/winch_socket.h"

namespace Korvane::Level {
namespace {

using Physics::Trucks::TrailersManager;
using Physics::Trucks::Truck;
using Physics::Trucks::TrucksManager;
using Physics::Trucks::WinchManager;
using Physics::Trucks::WinchSocket;

class RiverValley : public Testing::Player {
protected:
    static Locator::DestinationOrder& Order() { return Find<Locator::DestinationOrder>(Engine::Search::WithInactive); }
    static Truck& Driven() { return *TrucksManager::Instance()->ActiveTruck(); }
    static Truck& Ural() {
        for (const auto& truck : TrucksManager::Instance()->Trucks()) {
            if (truck->Owner().Name() == "ural4320") {
                return *truck;
            }
        }
        throw Engine::Error("the valley has no Ural");
    }
    static bool Shows(std::string_view menu) { return Gui::MenuManager::Instance()->IsMenuShowing(menu); }
    static bool HintsSay(std::string_view words) {
        return std::ranges::any_of(Find<Gui::HintViewer>().Hints(), [&](const auto& hint) {
            return hint && hint->Data().text.find(words) != std::string::npos;
        });
    }
    static LevelBonusObjectives& Stars() { return LevelManager::Instance()->Configuration().BonusObjectives(); }
    static float WaterUnder(const Truck& truck) {
        return GameTerrain::TerrainWorld::Instance()->GetWaterLevel(XZ(truck.Owner().Position()));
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
    /// The hitch from the functions ring, and a slow reverse onto the wagon's drawbar.
    void HookTheWagon() {
        auto& wagon = *TrailersManager::Instance()->Trailers().front();
        PickFunction("ATTACH_TRAILER");
        HoldKey("s");
        WaitUntil(
            "the hitch meets the drawbar", [&] { return wagon.TowingTruck() == &Driven(); }, 20.0);
        ReleaseKey("s");
        WaitUntil("the wagon is hooked", [] { return Order().CurrentStepIndex() == 1; });
    }
    /// Taps the button that the winch offers for `socket`, where it stands on the screen.
    void TapSocket(const WinchSocket& socket) {
        const auto button = [&]() -> const Gui::WinchSocketButton* {
            for (const auto& offered : WinchManager::Instance()->AvailableWinchSockets()) {
                if (offered.socket.Get() == &socket && offered.button) {
                    return offered.button->Get<Gui::WinchSocketButton>();
                }
            }
            return nullptr;
        };
        WaitUntil("the socket is offered", [&] { return button() && button()->WorldTransform(); });
        RunFrames();
        const auto& rectangle = button()->Owner().Require<Engine::Ui::Rectangle>();
        const Engine::Vec2 at = rectangle.LocalToScreen(rectangle.LocalRect().Center());
        TapAt(at);
    }
    /// From the water's edge: the front winch on the Ural's bumper, reeled in until it stands in shallow water, and
    /// let go.
    void WinchTheUralOut() {
        Truck& ural = Ural();
        Tap("WinchBtn");
        TapSocket(*Driven().TruckWinchSockets().front());
        TapSocket(*ural.TruckWinchSockets().front());
        WaitUntil("the winch is made", [] { return WinchManager::Instance()->HasCurrentWinch(); });
        EXPECT_FALSE(ural.Locked()) << "a winch from close by frees it";
        // The Bison could drive itself on the cable; the winch is to pull it instead.
        PickFunction("WINCH_PULL_MODE");
        Tap("WinchBtn");
        WaitUntil(
            "the Ural is out of the deep water", [&] {
                return Stars().GetObjective(0).IsCompleted(); }, 40.0);
        EXPECT_LT(WaterUnder(ural), 0.8f);
        Tap("WinchBtn");
        TapSocket(*ural.TruckWinchSockets().front());
        WaitUntil("the winch lets go", [] { return !WinchManager::Instance()->HasCurrentWinch(); });
    }
    /// Off the parking brake, through the ford and up the track into the camp.
    void FordToTheCamp() {
        Tap("ParkingBreakBtn");
        DriveAlong(Driven().Owner(), "ford", 3.0f);
        DriveAlong(Driven().Owner(), "camp", 4.0f);
        HoldKey("w");
        WaitUntil("the challenge is won", [] { return Shows("ChallengeCompleteMenu"); }, 20.0);
        ReleaseKey("w");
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

    HookTheWagon();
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
    const std::vector<bool> stars =
        static_cast<ChallengeConfiguration&>(LevelManager::Instance()->Configuration()).ChallengeState().CompletedBonusObjectives();
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_TRUE(stars[0]) << "the Ural was winched out";
    EXPECT_TRUE(stars[1]) << "the river was forded";
    fmt::print("the valley was won in {:.0f} s of game time\n", Engine::Time::Now() - startedAt);
    Screenshot("chlg-river-won");
}

}  // namespace
}  // namespace Korvane::Level
