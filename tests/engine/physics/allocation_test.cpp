/*
 * Drives a rig for six seconds, then repeats its step, the simulate phase, a box overlap and a
 * raycast 300 times and expects the allocation counter to stand still.
 */
#include "physics_test.h"
#include "support/allocation_count.h"

namespace Testing {
namespace {

using Allocations = PhysicsTest;

TEST_F(Allocations, ASteadyStepAndTheQueriesMakeNone) {
    MakeGround().Owner().Add<Recorder>();
    Rig& rig = Rig::Spawn();
    rig.Drive(5.0f);
    std::array<Collider*, 40> found{};
    const auto step = [&] {
        rig.Steer(std::sin(Time::Now()));
        rig.OnStep();
        Loop::At(Phase::Simulate).Raise();
        return Physics::OverlapBox(rig.Chassis().Position(), Vec3(3.0f), Quat(), found).size() +
               Physics::Raycast({rig.Chassis().Position() + Axis::up * 9.0f, -Axis::up}).has_value();
    };
    RunSeconds(6.0);
    ASSERT_GT(step(), 5u);
    // A counter still at zero would not be counting, and the comparison below would then pass for
    // nothing.
    ASSERT_GT(allocationCount, 0);

    const long before = allocationCount;
    for (int index = 0; index < 300; ++index) {
        step();
    }
    EXPECT_EQ(allocationCount - before, 0);
}

}  // namespace
}  // namespace Testing
