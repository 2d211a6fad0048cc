// The winch on the proving ground, worked as a player works it: the winch button, then the socket buttons.
#include "engine/render/scene/camera.h"
#include "engine/ui/layout/rectangle.h"
#include "framework/tools/extensions/vector_extentions.h"
#include "interface/hud/winch_socket_button.h"
#include "play/player/player.h"
#include "terrain/plants/plant_physics_component.h"
#include "terrain/plants/plant_renderer_system.h"
#include "terrain/world/terrain_world.h"
#include "trucks/control/truck_control.h"
#include "trucks/control/trucks_manager.h"
#include "trucks/winch/winch_manager.h"

namespace Korvane::Physics::Trucks {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Gui::WinchSocketButton;

// The tests launch the proving ground, put trucks at chosen places and work the winch through taps
// on the HUD, then read the winch manager, the joint and the rope to see what came of it. A test
// places its trucks first, then makes one the player's and starts it, and only then opens the
// winch, since the sockets on offer belong to the active truck. The winch manager's list of
// offered sockets is the shared state: the helpers search it afresh for the button or the plant
// they need. A cable takes three taps in order: the winch button, the truck's own socket, the
// target's socket.
class Winching : public Testing::Player {
protected:
    Winching() { Launch("game_proving"); }

    Truck& Place(std::string_view model, Vec2 place, float heading) {
        // Spawned a tenth of a metre above the terrain height, so the truck drops onto its wheels;
        // the half second that follows lets it settle before its position is measured.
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
        // The handbrake tap below is unconditional, so the truck must come here with its brake on.
        WaitUntil("the engine runs", [] { return TruckControl::Instance()->IsEngineStarted(); });
        Tap("ParkingBreakBtn");
    }

    static WinchSocketButton* ButtonOf(const WinchSocket* socket) {
        // Gives null both when the socket is not on offer and when the offer has no button yet, so
        // callers can poll it.
        for (const WinchManager::OfferedSocket& offered : Winch().AvailableWinchSockets()) {
            if (offered.socket.Get() == socket && offered.button) {
                return offered.button->Get<WinchSocketButton>();
            }
        }
        return nullptr;
    }

    /// Waits for the button of that socket to be offered and shown, and taps it where it stands on the screen.
    void TapSocket(const WinchSocket* socket) {
        // Being listed is not enough: the button must also have a world transform before its place
        // on the screen can be worked out.
        WaitUntil("the socket is offered", [&] {
            const WinchSocketButton* button = ButtonOf(socket);
            return button && button->WorldTransform();
        });
        RunFrames();
        // The button is looked up again after the frames have run, and the tap goes to the centre
        // of its rectangle as it stands then.
        const auto& rectangle = ButtonOf(socket)->Owner().Require<Engine::Ui::Rectangle>();
        TapAt(rectangle.LocalToScreen(rectangle.LocalRect().Center()));
    }

    /// The winch button, the truck's socket `own`, and then the target's socket.
    void HookUp(const Truck& truck, int own, const WinchSocket* target) {
        Tap("WinchBtn");
        // The index picks the truck's end of the cable: 0 where the target lies ahead, 1 for a
        // leader whose follower stands behind it. The target's socket is tapped second, after the
        // truck's own has been chosen.
        TapSocket(truck.TruckWinchSockets().at(own).Get());
        TapSocket(target);
        WaitUntil("the winch is made", [] { return Winch().HasCurrentWinch(); });
    }

    static WinchSocket* AnchorSocket() {
        // A socket that belongs to no truck counts as the anchor, and the first one found is
        // taken. A level without one throws, so the tests use the result without a null check.
        for (WinchSocket* socket : Engine::Scenes::FindComponents<WinchSocket>()) {
            if (!socket->AssociatedTruck()) {
                return socket;
            }
        }
        throw Engine::Error("the proving ground has no winch anchor");
    }

    /// From beside the cable, so that its sag shows.
    static void ShootFromAside(const Vec3& from, const Vec3& to, std::string_view name) {
        const Vec3 middle = (from + to) * 0.5f;
        // Level and square to the cable. For a cable from (0, 0, 0) to (10, 0, 0) the side is (0,
        // 0, 1), which puts the eye at (5, 2.5, 9). The two ends must not stand one straight above
        // the other, or the cross product is zero.
        const Vec3 side = Engine::Normalized(glm::cross(to - from, Engine::Axis::up));
        Engine::Object& eye = Engine::Object::Create("Eye");
        eye.SetPosition(middle + side * 9.0f + Vec3(0.0f, 2.5f, 0.0f));
        eye.LookAt(middle);
        auto& camera = eye.Add<Engine::Camera>();
        camera.fieldOfView = 50.0f;
        camera.order = 1;
        Screenshot(name);
        // The extra camera lasts for one picture, so later screenshots show the game's own view
        // again.
        eye.Destroy();
    }

    static WinchManager& Winch() { return *WinchManager::Instance(); }

    /// Where the standing tree of that kind nearest to `from` grows.
    static Vec3 NearestTree(std::string_view kind, Vec2 from) {
        Engine::EntityWorld& world = *GameTerrain::TerrainWorld::Instance()->World();
        const auto& prototypes = world.FindSystem<GameTerrain::PlantRendererSystem>()->Parameters().prototypes;
        // Starting at infinity lets the first plant of the right kind win. If there is none,
        // infinity is returned, and the caller has to check the distance before using the place.
        Vec3 nearest{Engine::infinity};
        Engine::Query<const GameTerrain::PlantComponent>(world).Each([&](const GameTerrain::PlantComponent& plant) {
            const Vec3 at = plant.position.Value();
            if (prototypes.at(plant.prototype).plant->Name() == kind &&
                glm::distance(XZ(at), from) < glm::distance(XZ(nearest), from)) {
                nearest = at;
            }
        });
        return nearest;
    }

    /// The socket on offer of the plant that grows at `at`, once there is one.
    static WinchSocket* OfferedPlantSocket(const Vec3& at) {
        // The tree is known here by its position alone, so the offer is matched by place: its body
        // must carry the plant component and stand within half a metre of the spot, height left
        // out.
        for (const WinchManager::OfferedSocket& offered : Winch().AvailableWinchSockets()) {
            const Engine::RigidBody* body = offered.socket ? offered.socket->AssociatedBody() : nullptr;
            if (body && body->Owner().Get<GameTerrain::PlantPhysicsComponent>() &&
                glm::distance(XZ(body->Owner().Position()), XZ(at)) < 0.5f) {
                return offered.socket.Get();
            }
        }
        return nullptr;
    }
};

/// The yard's east side, clear of the trucks that the level starts with; the leader faces north.
constexpr Vec2 leaderAt{-54.0f, -72.0f};
// The same x and ten metres less along z, so a leader at heading 0 has the follower straight
// behind it.
constexpr Vec2 followerAt{-54.0f, -82.0f};

TEST_F(Winching, ATruckStuckInTheBogWinchesItselfOutToTheAnchor) {
    const WinchSocket* anchor = AnchorSocket();
    const Vec3 post = anchor->Owner().Position();
    // Twelve metres to the -x side of the post and one metre off its line, with heading 90 facing
    // +x, towards the post.
    Truck& truck = Place("zil130", XZ(post) + Vec2(-12.0f, -1.0f), 90.0f);
    Drive(truck);
    // Measured before hooking up, because the cable's limit is expected to start at the distance
    // between the two sockets.
    const float startGap = glm::distance(truck.TruckWinchSockets()[0]->Owner().Position(), post);

    Tap("WinchBtn");
    TapSocket(truck.TruckWinchSockets()[0].Get());
    EXPECT_TRUE(truck.TruckWinchSockets()[0]->Overlay()->Owner().IsActiveInTree()) << "its reach shows";
    EXPECT_EQ(Winch().SocketsPair().Item1, truck.TruckWinchSockets()[0]);
    RunSeconds(0.5);
    Screenshot("winch_reach");
    TapSocket(anchor);
    ASSERT_TRUE(Winch().HasCurrentWinch());
    EXPECT_FALSE(truck.TruckWinchSockets()[0]->Overlay()->Owner().IsActiveInTree());
    EXPECT_EQ(Winch().AvailableWinchSockets().size(), 1u) << "only the target's button stays";
    EXPECT_FALSE(Winch().IsTruckWinched());
    EXPECT_FALSE(TruckControl::Instance()->IsWinchDriveMode());
    EXPECT_NEAR(Winch().WinchJoint()->Settings().linearLimit.limit, startGap, 0.05f);
    std::vector<bool> pulls;
    Winch().OnWinchPulling.Add([&](bool isPulling) { pulls.push_back(isPulling); });
    Tap("WinchBtn");
    const float reeled = Winch().WinchJoint()->Settings().linearLimit.limit;
    // The tap has already started the pull, so asking for it again must not raise a second event.
    Winch().SetWinchPulling(true);
    EXPECT_EQ(pulls, std::vector<bool>{true});
    RunSeconds(2.0);
    // Two seconds of reeling at half a metre a second take one metre off: a limit of 11 would
    // become 10.
    EXPECT_NEAR(Winch().WinchJoint()->Settings().linearLimit.limit, reeled - 1.0f, 0.05f) << "half a metre a second";
    ShootFromAside(truck.TruckWinchSockets()[0]->Owner().Position(), post, "winch_taut");

    WaitUntil(
        "the truck is pulled up to the post",
        [&] { return glm::distance(truck.TruckWinchSockets()[0]->Owner().Position(), post) < 2.0f; }, 40.0);
    // Reeling goes on after the truck has arrived; five more seconds can take in up to 2.5 m, and
    // the limit must come to rest at the shortest length instead of passing it.
    RunSeconds(5.0);
    EXPECT_NEAR(Winch().WinchJoint()->Settings().linearLimit.limit, WinchManager::shortestLimit, 0.01f);

    // Once the winch is made, tapping the target's button again takes the cable off, even with the
    // pull still on.
    TapSocket(anchor);
    EXPECT_FALSE(Winch().HasCurrentWinch());
    EXPECT_FALSE(Winch().IsWinchPulling());
    EXPECT_EQ(pulls, std::vector<bool>{true}) << "letting go is not a change of the pull";
}

TEST_F(Winching, ASlackCableLiesOnTheGroundAndTheTruckCanLetItGo) {
    const WinchSocket* anchor = AnchorSocket();
    const Vec3 post = anchor->Owner().Position();
    Truck& truck = Place("uaz469", XZ(post) + Vec2(13.0f, 0.0f), -90.0f);
    Drive(truck);
    HookUp(truck, 0, anchor);
    // The winch is not pulling, so the limit keeps its first length while the truck drives towards
    // the post, and the difference becomes slack.
    Hold("AccelerateButton", 3.0);
    Tap("BrakeBtn");
    RunSeconds(4.0);
    const Vec3 hook = truck.TruckWinchSockets()[0]->Owner().Position();
    const Rope& rope = *Winch().WinchRope();
    const float lowest = std::ranges::min(rope.Nodes(), {}, &Vec3::y).y;
    ShootFromAside(hook, post, "winch_slack");
    EXPECT_LT(glm::distance(hook, post), Winch().WinchJoint()->Settings().linearLimit.limit - 2.0f);
    // A straight cable is lowest at its lower end, so the nodes are compared with that end. With
    // the hook at 1.2 and the post at 1.0, some node must lie below 0.7.
    EXPECT_LT(lowest, std::min(hook.y, post.y) - 0.3f) << "the slack cable sags";

    TapSocket(anchor);
    EXPECT_FALSE(Winch().HasCurrentWinch());
    EXPECT_FALSE(Winch().WinchRope());
    EXPECT_TRUE(Winch().AvailableWinchSockets().empty());
    Tap("WinchBtn");
    WaitUntil("the truck offers its sockets again",
              [&] { return Winch().AvailableWinchSockets().size() == truck.TruckWinchSockets().size(); });
}

TEST_F(Winching, AStoppedTruckOnTheCableStartsItsEngineSteersAndFollows) {
    Truck& follower = Place("uaz469", followerAt, -25.0f);
    Truck& leader = Place("kraz255", leaderAt, 0.0f);
    // The unsigned angle on the ground between where the follower points and where the leader is.
    // Turned by -25 with the leader straight ahead along z, it starts at about 25 degrees, so it
    // must end below about 12.5.
    const auto offHeading = [&] {
        const Vec2 ahead = Engine::Normalized(XZ(leader.Owner().Position() - follower.Owner().Position()));
        return std::acos(glm::dot(ahead, Engine::Normalized(XZ(follower.Owner().Forward())))) * Engine::radToDeg;
    };
    const float startOff = offHeading();
    const Vec3 followerStart = follower.Owner().Position();
    Drive(leader);
    // The follower has to start with its engine off, or the wait for it further down would prove
    // nothing.
    ASSERT_FALSE(follower.IsEngineIgnited());

    HookUp(leader, 1, follower.TruckWinchSockets()[0].Get());
    // Hooking up to a truck, unlike to the anchor, hands the target over at once: it becomes the
    // winch truck, with robot input and first gear, before any pull begins.
    EXPECT_TRUE(Winch().IsTruckWinched());
    EXPECT_TRUE(TruckControl::Instance()->IsWinchDriveMode());
    EXPECT_EQ(Truck::GetWinchTruck(), &follower);
    EXPECT_TRUE(follower.Input().isRobot);
    EXPECT_EQ(follower.GetGear(), 1);

    Tap("WinchBtn");
    // Nothing in the test touches the follower's ignition; starting the pull is what gets its
    // engine running.
    WaitUntil(
        "the follower's engine runs", [&] { return follower.IsEngineEnabled(true); }, 15.0);
    Hold("AccelerateButton", 6.0);
    const float limit = Winch().WinchJoint()->Settings().linearLimit.limit;
    const float gap = glm::distance(leader.TruckWinchSockets()[1]->Owner().Position(),
                                    follower.TruckWinchSockets()[0]->Owner().Position());
    ShootFromAside(leader.TruckWinchSockets()[1]->Owner().Position(),
                   follower.TruckWinchSockets()[0]->Owner().Position(), "winch_follow");
    EXPECT_GT(glm::distance(follower.Owner().Position(), followerStart), 8.0f) << "it followed";
    // The joint may give a little under load, hence the 0.3 m over the limit.
    EXPECT_LT(gap, limit + 0.3f);
    // An up vector with y above 0.95 means a tilt of less than about 18 degrees, so the follower
    // has not been dragged over.
    EXPECT_GT(follower.Owner().Up().y, 0.95f);
    EXPECT_LT(offHeading(), startOff * 0.5f) << "it turned towards the winch, from " << startOff << " degrees";
}

TEST_F(Winching, SwitchingTrucksTakesTheCableOff) {
    Truck& follower = Place("uaz469", followerAt, 0.0f);
    Truck& leader = Place("kraz255", leaderAt, 0.0f);
    Drive(leader);
    HookUp(leader, 1, follower.TruckWinchSockets()[0].Get());
    Tap("WinchBtn");
    RunSeconds(0.5);

    // The switch comes while the cable is pulling, so the joint, the pull, the rope and the winch
    // truck must all be cleared together.
    TrucksManager::Instance()->SetActiveTruck(&follower);
    RunFrames();
    EXPECT_FALSE(Winch().HasCurrentWinch());
    EXPECT_FALSE(Winch().IsWinchPulling());
    EXPECT_TRUE(Engine::Scenes::FindComponents<Rope>().empty());
    EXPECT_TRUE(Winch().AvailableWinchSockets().empty());
    EXPECT_EQ(Truck::GetWinchTruck(), nullptr);

    Drive(follower);
    Tap("WinchBtn");
    // This time the switch comes halfway through hooking up, with the truck's own socket chosen
    // and no target yet; the choice and its reach overlay must go too.
    TapSocket(follower.TruckWinchSockets()[0].Get());
    TrucksManager::Instance()->SetActiveTruck(&leader);
    RunFrames();
    EXPECT_TRUE(Winch().AvailableWinchSockets().empty()) << "no offer outlives its truck's turn";
    EXPECT_FALSE(Winch().SocketsPair().Item1);
    EXPECT_FALSE(follower.TruckWinchSockets()[0]->Overlay()->Owner().IsActiveInTree());
}

TEST_F(Winching, RunningDryTakesTheCableOff) {
    const WinchSocket* anchor = AnchorSocket();
    Truck& truck = Place("uaz469", XZ(anchor->Owner().Position()) + Vec2(12.0f, 0.0f), -90.0f);
    Drive(truck);
    HookUp(truck, 0, anchor);
    truck.Fuel().SetCurrent(0.0f);
    // The cable is checked once the ignition has gone off, since it is the stopped engine that
    // ends the winching.
    WaitUntil("the engine stops", [&] { return !truck.IsEngineIgnited(); });
    EXPECT_FALSE(Winch().HasCurrentWinch());
    EXPECT_TRUE(Winch().AvailableWinchSockets().empty());
}

TEST_F(Winching, ATruckWinchesItselfToATreeThatStaysPhysicalWhileItPulls) {
    const Vec3 tree = NearestTree("spruce_a", leaderAt);
    // Also catches the case of no spruce at all, where the place returned is infinitely far away.
    ASSERT_LT(glm::distance(XZ(tree), leaderAt), 200.0f) << "no spruce near the yard";
    const Vec2 away = Engine::Normalized(leaderAt - XZ(tree));
    // Ten metres from the tree on the yard's side, facing the tree. With away at (1, 0) the
    // heading is atan2(-1, 0), that is -90 degrees, which looks along -x.
    Truck& truck = Place("uaz469", XZ(tree) + away * 10.0f, glm::degrees(std::atan2(-away.x, -away.y)));
    Drive(truck);
    const auto gap = [&] { return glm::distance(XZ(truck.TruckWinchSockets()[0]->Owner().Position()), XZ(tree)); };
    const float startGap = gap();

    Tap("WinchBtn");
    TapSocket(truck.TruckWinchSockets()[0].Get());
    // The tree's socket comes on offer after the truck's own is chosen, so it has to be waited for
    // before it can be held.
    WaitUntil("the tree's socket is offered", [&] { return OfferedPlantSocket(tree) != nullptr; });
    const Engine::Ref<WinchSocket> socket = OfferedPlantSocket(tree);
    const Engine::Ref<GameTerrain::PlantPhysicsComponent> plant =
        socket->AssociatedBody()->Owner().Get<GameTerrain::PlantPhysicsComponent>();
    TapSocket(socket.Get());
    ASSERT_TRUE(Winch().HasCurrentWinch());
    EXPECT_EQ(Winch().WinchJoint()->ConnectedBody(), socket->AssociatedBody());

    Tap("WinchBtn");
    EXPECT_TRUE(Winch().IsWinchPulling());
    RunSeconds(10.0);
    ShootFromAside(truck.TruckWinchSockets()[0]->Owner().Position(), socket->Owner().Position(), "winch_tree");
    // Ten seconds at half a metre a second reel in up to five metres; three are asked for, which
    // leaves room for slack and a slow start.
    EXPECT_LT(gap(), startGap - 3.0f) << "the truck was pulled to the tree";
    ASSERT_TRUE(plant) << "the winched tree is still there";
    EXPECT_TRUE(plant->Owner().IsActiveInTree()) << "it stays physical";
    EXPECT_FALSE(plant->CanSleep());

    Tap("WinchBtn");
    TapSocket(socket.Get());
    EXPECT_FALSE(Winch().HasCurrentWinch());
}

/// Either end may go while the cable is on; what stays keeps working.
class RemovingAWinchedTruck : public Winching, public testing::WithParamInterface<bool> {};

TEST_P(RemovingAWinchedTruck, TakesTheCableWithIt) {
    Truck& follower = Place("uaz469", followerAt, 0.0f);
    Truck& leader = Place("kraz255", leaderAt, 0.0f);
    Drive(leader);
    HookUp(leader, 1, follower.TruckWinchSockets()[0].Get());
    Tap("WinchBtn");
    RunSeconds(1.0);

    // True removes the leader, which is the player's active truck and holds the winch; false
    // removes the truck at the far end.
    Truck& gone = GetParam() ? leader : follower;
    Truck& kept = GetParam() ? follower : leader;
    // Taken after a second of pulling and just before the removal, so the movement that the pull
    // itself caused is not counted.
    const Vec3 keptAt = kept.Owner().Position();
    gone.Owner().Destroy();
    RunSeconds(2.0);
    EXPECT_FALSE(Winch().HasCurrentWinch());
    EXPECT_TRUE(Engine::Scenes::FindComponents<Rope>().empty());
    EXPECT_LT(glm::distance(kept.Owner().Position(), keptAt), 1.0f) << "nothing pulls on what is left";
}

INSTANTIATE_TEST_SUITE_P(Winch, RemovingAWinchedTruck, testing::Bool(),
                         [](const auto& info) { return info.param ? "TheWinchingOne" : "TheWinchedOne"; });

}  // namespace
}  // namespace Korvane::Physics::Trucks
