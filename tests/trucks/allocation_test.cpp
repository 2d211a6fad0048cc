#include "support/allocation_count.h"
#include "trucks/truck_test.h"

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

}  // namespace
}  // namespace Korvane::Physics::Trucks
