/*
 * These tests cover how several trucks share one yard: which is active, what the orbit camera
 * follows, how a distant one is put to sleep and how trucks are moved into a box. The player's
 * truck is moved by TruckTools, some frames run, and then the state of the other truck or of the
 * camera is read. The fixture opens the yard first, as trucks and managers are looked up in it.
 */
#include "engine/render/rig/orbit_rig.h"
#include "engine/render/scene/camera.h"
#include "terrain/bodies/body_components.h"
#include "trucks/control/truck_tools.h"
#include "trucks/truck_test.h"

namespace Korvane::Physics::Trucks {
namespace {

using State = DynamicBody::BoundState::State;

struct Fleet : TruckTest {
    Fleet() { OpenYard(); }

    // The state is read from the entity of the truck's bound wrapper, not from the truck object.
    static State StateOf(Truck& truck) {
        return EntityWorld::Default()->Get<DynamicBody::BoundState>(truck.BoundWrapper().Entity()).state;
    }
};

TEST_F(Fleet, SwitchingTrucksMovesTheCameraAndRaisesOneEvent) {
    int changes = 0;
    Manager().OnActiveTruckChanged.Add(&Manager(), [&] { ++changes; });
    EXPECT_EQ(Manager().Instantiate("unknown", {}, {}), nullptr);
    Truck& first = Enter("uaz469");
    Truck& second = Enter("zil130", {10.0f, 0.0f, -200.0f});
    Manager().SetActiveTruck(second);
    // Each Enter makes its truck active and counts once. Setting the second truck again changes
    // nothing and raises no event.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Manager().GetTruckData(first)->Name(), "uaz469");
    EXPECT_TRUE(OrbitRig::Live()->Owner().IsWithin(second.Owner()));

    Manager().DestroyAllTrucks();
    RunSeconds(0.5);  // The wheel systems must not meet the destroyed wheels.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(Manager().Trucks().empty());
}

TEST_F(Fleet, ADistantTruckFreezesThenSwitchesOffAndComesBackAsItStood) {
    Truck& parked = Enter("zil130");
    Truck& player = Enter("uaz469", {10.0f, 0.0f, -200.0f});
    const Vec3 wheelBefore = parked.Wheels().front()->Owner().Position();
    const auto moveTo = [&](float z) {
        TruckTools::MoveTruck(player, {10.0f, 0.0f, z}, true, false);
        RunSeconds(0.5);
    };

    // The parked truck is stepped down in two stages: its bodies first become kinematic, and
    // farther away the whole object is switched off.
    moveTo(-160.0f);
    EXPECT_TRUE(StateOf(parked) == State::Kinematic && parked.Wheels().front()->Body().IsKinematic());
    // A running engine keeps the parked truck switched on even at the far place; it goes off once
    // the engine stops.
    parked.EnableEngine(true, true);
    RunFrames();
    moveTo(230.0f);
    EXPECT_TRUE(parked.Owner().IsActiveSelf());
    parked.EnableEngine(false, false);
    RunFrames();
    EXPECT_FALSE(parked.Owner().IsActiveSelf());

    moveTo(-200.0f);
    EXPECT_EQ(StateOf(parked), State::Active);
    EXPECT_FALSE(parked.Chassis().IsKinematic());
    // Coming back must restore the wheels to within a centimetre of where they stood before the
    // freeze.
    EXPECT_THAT(parked.Wheels().front()->Owner().Position(), IsNear(wheelBefore, 0.01f));
}

TEST_F(Fleet, ATruckIsPutInTheFirstFreeSpotOfABoxOrLeftAlone) {
    Truck& other = Enter("kraz255", {-6.0f, 0.0f, -6.0f});
    Truck& truck = Enter("uaz469");
    ASSERT_FALSE(other.Owner().IsActiveSelf());  // So only its box can keep the spot.
    Object& box = Object::Create("box");

    ASSERT_TRUE(TruckTools::MoveTruckRotated90InBox(truck, box, {16.0f, 0.0f, 16.0f}, true));
    EXPECT_THAT(truck.Owner().Forward(), IsNear(Axis::right, 1e-5f));
    // The other truck takes the corner at -6, -6, so the first free spot lies in the half with
    // positive z.
    EXPECT_GT(truck.Owner().Position().z, 0.0f);
    RunFrames(2);
    EXPECT_LT(glm::distance(Camera::Main()->Owner().Position(), truck.Owner().Position()), 15.0f);
    // The orbit angle follows the truck's quarter turn, so the camera looks at it from the same
    // side as before.
    EXPECT_NEAR(OrbitRig::Live()->xAxis.Value(), 90.0f, 0.1f);

    const Vec3 before = truck.Owner().Position();
    box.SetPosition({0.0f, 0.0f, 100.0f});
    // The collider is larger than the box on each side, so no spot inside is free and the truck
    // must not move at all.
    Spawn(R"({"position": [0, 1, 100], "BoxCollider": {"size": [20, 2, 20]}})");
    EXPECT_FALSE(TruckTools::MoveTruckInBox(truck, box, {8.0f, 0.0f, 16.0f}, false, false));
    EXPECT_EQ(truck.Owner().Position(), before);
}

TEST_F(Fleet, MovingATruckWhoseCameraRigIsGoneTurnsNoCamera) {
    Truck& truck = Enter("uaz469");
    OrbitRig::Live()->Owner().Destroy();
    RunFrames();
    Object& box = Object::Create("box");
    EXPECT_TRUE(TruckTools::MoveTruckRotated90InBox(truck, box, {16.0f, 0.0f, 16.0f}, true));
    RunFrames(2);  // An error in the routine would fail the test.
    const Vec3 placed = truck.Owner().Position();
    // The box is 16 m wide about the origin, so a truck placed in it stays within 8 m of the
    // middle.
    EXPECT_LT(std::max(std::abs(placed.x), std::abs(placed.z)), 8.0f);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
