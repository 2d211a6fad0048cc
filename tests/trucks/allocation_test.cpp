/*
 * Holds a steady drive and a moving winch rope to no allocations at all, by comparing a running
 * count before and after. Both run for a while first, so that what is set up at the start does not
 * count.
 */
#include "support/allocation_count.h"
#include "trucks/truck_test.h"
#include "trucks/winch/rope.h"

namespace Korvane::Physics::Trucks {
namespace {

using Testing::allocationCount;

struct Allocations : TruckTest {};

/// Only the physics steps count: drawing and the interface are not the trucks'.
TEST_F(Allocations, ASteadyDriveMakesNoneInThePhysicsSteps) {
    OpenYard();
    Truck& truck = Enter("kraz255");
    StartUp();
    Control().SetAccelerating(true);
    Control().SetAllWheelDrive(true);
    RunSeconds(6.0);
    ASSERT_GT(truck.GetForwardLinVel(), 2.0f);
    long inSteps = 0;
    long atStart = 0;
    bool isCounting = false;
    // Notes the count at the input phase, and the hook below adds what has come since then, once
    // counting is on.
    Loop::At(Phase::Input).Add(&truck, [&] { atStart = allocationCount; });
    Loop::At(Phase::Simulate).Add(&truck, [&] {
        if (isCounting) {
            inSteps += allocationCount - atStart;
        }
    });
    RunFrames(2);
    isCounting = true;
    RunFrames(120);
    EXPECT_EQ(inSteps, 0);
}

TEST_F(Allocations, TheWinchRopeMovesItsNodesInPlace) {
    OpenYard();
    Rope& rope = Object::Create("Rope").Add<Rope>();
    const Vec3 a(0.0f, 1.0f, -200.0f);
    const Vec3 b = a + Vec3(9.0f, 0.5f, 3.0f);
    rope.Create(a, b, nullptr, 0.1f, 0.0f);
    RunFrames(2);
    const long atStart = allocationCount;
    for (int frame = 0; frame < 60; ++frame) {
        // The far end shifts a little every frame, so the rope is not simply at rest.
        rope.OnUpdate(a, b + Vec3(0.0f, 0.0f, 0.01f * static_cast<float>(frame)), Vec3(0.0f));
    }
    EXPECT_EQ(allocationCount - atStart, 0);
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
