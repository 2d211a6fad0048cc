// The winch on the proving ground, worked as a player works it: the winch button, then the socket buttons.
#include "engine/render/scene/camera.h"
#include "engine/ui/layout/rectangle.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/hud/winch_socket_button.h"
#include "play/player/player.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Gui::WinchSocketButton;

class Winching : public Testing::Player {
protected:
    Winching() { Launch("game_proving"); }

    Truck& Place(std::string_view model, Vec2 place, float heading) {
        Truck* truck = TrucksManager::Instance()->Instantiate(
            model, XAY(place, GameTerrain::TerrainWorld::Instance()->GetHeight(place) + 0.1f),
            Engine::FromEuler({0.0f, heading, 0.0f}));
        RunSeconds(0.5);
        return *truck;
    }

    /// Makes it the player's, starts it and lets its handbrake go, all from the HUD.
    void Drive(Truck& truck) {
        TrucksManager::Instance()->SetActiveTruck(&truck);
        RunSeconds(0.5);
        Tap("IgnitionBtn");
        WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
    }

    static WinchSocketButton* ButtonOf(const WinchSocket* socket) {
        for (const WinchManager::OfferedSocket& offered : Winch().AvailableWinchSockets()) {
            if (offered.socket.Get() == socket && offered.button) {
                return offered.button->Get<WinchSocketButton>();
            }
        }
        return nullptr;
    }

    /// Waits for the button of that socket to be offered and shown, and taps it where it stands on the screen.
    void TapSocket(const WinchSocket* socket) {
        WaitUntil("the socket is offered", [&] {
            const WinchSocketButton* button = ButtonOf(socket);
            return button && button->WorldTransform();
        });
        RunFrames();
        const auto& rectangle = ButtonOf(socket)->Owner().Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    }

    /// The winch button, the truck's socket `own`, and then the target's socket.
    void HookUp(const Truck& truck, int own, const WinchSocket* target) {
        Tap("WinchBtn");
        TapSocket(truck.TruckWinchSockets().at(own).Get());
        TapSocket(target);
        WaitUntil("the winch is made", [] { return Winch().HasCurrentWinch(); });
    }

    static WinchSocket* AnchorSocket() {
        for (WinchSocket* socket : Engine::Scenes::FindComponents<WinchSocket>()) {
            if (!socket->AssociatedTruck()) {
                return socket;
            }
        }
        throw Engine::Error("the proving ground has no winch anchor");
    }

    static WinchManager& Winch() { return *WinchManager::Instance(); }
};

TEST_F(Winching, ATruckStuckInTheBogWinchesItselfOutToTheAnchor) {
    const WinchSocket* anchor = AnchorSocket();
    const Vec3 post = anchor->Owner().Position();
    Truck& truck = Place("zil130", XZ(post) + Vec2(-12.0f, -1.0f), 90.0f);
    Drive(truck);
    const float startGap = glm::distance(truck.TruckWinchSockets()[0]->Owner().Position(), post);

    HookUp(truck, 0, anchor);
    EXPECT_FALSE(Winch().IsTruckWinched());
    EXPECT_FALSE(TruckControl::Instance()->IsWinchDriveMode());
    EXPECT_NEAR(Winch().WinchJoint()->Settings().linearLimit.limit, startGap, 0.05f);
    Tap("WinchBtn");
    EXPECT_TRUE(Winch().IsWinchPulling());
    RunSeconds(2.0);
    Screenshot("winch_taut");

    WaitUntil(
        "the truck is pulled up to the post",
        [&] { return glm::distance(truck.TruckWinchSockets()[0]->Owner().Position(), post) < 2.0f; }, 40.0);
    EXPECT_LT(Winch().WinchJoint()->Settings().linearLimit.limit, 2.0f);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
