/*
 * Trucks are driven through the player's control and the tests read back gear, speed, lamps, fuel
 * and torque. One group runs for each truck name in everyTruck and covers pulling away, reversing
 * and turning. The other uses single trucks to check the gear table, the ignition sequence, the
 * effect of damage and of an empty tank, the limit on wheels and how wheels dig into soft ground.
 * Most tests open a yard, enter a truck and start it up before they touch the pedals, since the
 * throttle does nothing while the engine is cranking.
 */
#include "engine/physics/height_field_collider.h"
#include "trucks/truck_test.h"

namespace Korvane::Physics::Trucks {
namespace {

using Lamps = ModelAttachments::Set;

// The parameter is the name of the truck's template, which the tests hand to Enter.
struct EachTruck : TruckTest, testing::WithParamInterface<const char*> {};

TEST_P(EachTruck, StandsAsBuiltThenPullsAwayShiftsUpAndStops) {
    OpenYard();
    Truck& truck = Enter(GetParam());
    // The truck is checked before the engine starts: at its built height, upright and without
    // creeping.
    EXPECT_NEAR(truck.Owner().Position().y, -0.05f, 0.02f);
    EXPECT_LT(Angle(truck.Owner().Up(), Axis::up), 0.5f);
    EXPECT_LT(glm::length(truck.Chassis().Velocity()), 0.01f);

    StartUp();
    Control().SetAccelerating(true);
    WaitUntil(
        "it is in top gear", [&] { return truck.GetGear() == truck.GetNumGears(); }, 20.0);
    WaitUntil("it is at speed", [&] { return truck.GetForwardLinVel() > 8.0f; });
    // Nobody steers, so the truck may stray at most 4 m to either side on its run through the
    // gears.
    EXPECT_NEAR(truck.Owner().Position().x, 0.0f, 4.0f);

    Control().SetAccelerating(false);
    Control().SetDecelerating(true);
    WaitUntil(
        "it stands", [&] { return truck.GetForwardLinVel() < 0.1f; }, 3.0);
    EXPECT_LT(truck.Fuel().Percentage(), 1.0f);
}

TEST_P(EachTruck, HoldingTheBrakeAtRestEngagesReverse) {
    OpenYard();
    Truck& truck = Enter(GetParam());
    StartUp();
    Control().SetDecelerating(true);
    // Reverse needs the brake held for longer than this. After 0.4 seconds the truck is still in
    // gear 1 and the brake lamps are lit; three seconds later the reverse lamps have replaced
    // them.
    RunSeconds(0.4);
    EXPECT_EQ(truck.GetGear(), 1);
    EXPECT_TRUE(truck.IsModelAttachmentEnabled(Lamps::StopSignals));
    RunSeconds(3.0);
    EXPECT_TRUE(truck.IsReverseGear());
    EXPECT_LT(truck.GetForwardLinVel(), -1.0f);
    EXPECT_TRUE(truck.IsModelAttachmentEnabled(Lamps::ReverseSignals));
    EXPECT_FALSE(truck.IsModelAttachmentEnabled(Lamps::StopSignals));

    Control().SetDecelerating(false);
    Control().SetAccelerating(true);
    // The throttle alone has to bring the truck out of reverse, through standstill and into gear
    // 1.
    WaitUntil(
        "it drives forward again", [&] { return truck.GetGear() == 1 && truck.GetForwardLinVel() > 1.0f; }, 5.0);
}

TEST_P(EachTruck, TurnsRightOnFullLockWithoutTipping) {
    OpenYard();
    Truck& truck = Enter(GetParam(), {-20.0f, 0.0f, -200.0f});
    StartUp();
    Control().SetAccelerating(true);
    RunSeconds(5.0);
    Control().OnSteeringDown();
    Control().OnSteeringChanged(1.0f);
    float worstLean = 0.0f;
    WaitUntil("it has turned round", [&] {
        // The largest lean of the whole turn is kept, so a short tilt in the middle is not missed.
        worstLean = std::max(worstLean, Angle(truck.Owner().Up(), Axis::up));
        // The truck starts out along positive z, so a forward z below -0.99 means it has all but
        // reversed its heading.
        return truck.Owner().Forward().z < -0.99f;
    });
    EXPECT_GT(truck.Owner().Position().x, -14.0f);
    EXPECT_LT(worstLean, 15.0f);

    const auto lockOf = [&](int wheel) {
        return ToEuler(truck.Wheels()[wheel]->SteeringJoint().Settings().targetRotation).y;
    };
    EXPECT_NEAR(lockOf(1), truck.Wheels()[1]->SteeringAngle(), 0.01f);
    // Wheel 1 takes the full steering angle and wheel 0 four fifths of it: 30 degrees on the one
    // means 24 on the other.
    EXPECT_NEAR(lockOf(0), 0.8f * lockOf(1), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Fleet, EachTruck, everyTruck);

using Drivetrain = TruckTest;

TEST_F(Drivetrain, GearsFollowTheirTable) {
    OpenYard();
    Truck& truck = Spawn(R"({"extends": "trucks/zil130", "Truck": {"gears": [2, 10, -1, 10], "engineTorque": 40000}})")
                       .Require<Truck>();
    const Truck::GearParams first = truck.GetGearParams(1).value();
    // This is 40000 times the square root of 0.2, so the first gear has less than half of the
    // configured torque. Gear 3 below has 1.25 times that figure.
    EXPECT_NEAR(first.engineTorque, 17888.5f, 0.1f);
    EXPECT_EQ(Vec3(first.angVelMin, first.angVelOpt, first.angVelMax), Vec3(0.5f, 10.0f, 25.0f));
    const Truck::GearParams high = truck.GetGearParams(3).value();
    EXPECT_EQ(Vec3(high.engineTorque, high.angVelMin, high.angVelMax), Vec3(50000.0f, 0.35f, 12.0f));
    EXPECT_EQ(truck.GetGearParams(-1)->engineTorque, 40000.0f);
    // A gear the truck lacks comes back empty instead of with default values, and so does a number
    // far outside the table.
    for (const int lacking : {0, 2, 4, 99}) {
        EXPECT_FALSE(truck.GetGearParams(lacking)) << lacking;
    }
}

TEST_F(Drivetrain, TheEngineCranksBeforeItRunsAndIdlesOutWhenLeft) {
    OpenYard();
    Truck& truck = Enter("kraz255");
    truck.EnableHeadLight(true);
    // The head light is refused while the ignition is off; the same call works below once the
    // engine runs.
    EXPECT_FALSE(truck.IsHeadLightEnabled());
    Control().OnIgnitionPressed();
    RunSeconds(1.0);
    Control().SetAccelerating(true);
    RunFrames();
    // While cranking, IsEngineEnabled is true for false and false for true, so the argument tells
    // a started ignition from a running engine. The throttle pressed meanwhile is not accepted.
    EXPECT_TRUE(truck.IsEngineEnabled(false) && !truck.IsEngineEnabled(true) && !Control().IsAccelerating());
    RunSeconds(1.0);
    truck.EnableHeadLight(true);
    EXPECT_TRUE(truck.IsModelAttachmentEnabled(Lamps::Ignition) && truck.IsModelAttachmentEnabled(Lamps::HeadLight));

    Control().OnHandbrakePressed();
    // Entering a second truck leaves the first one behind with its engine running, its handbrake
    // on and its head light put out.
    Enter("uaz469", {8.0f, 0.0f, -200.0f});
    EXPECT_TRUE(truck.Input().isHandbrake && Control().IsHanbrakeEnabled() && !truck.IsHeadLightEnabled());
    // Longer frames make the two minutes of waiting cheaper. The engine must still run after 118
    // seconds and be off one second later.
    frameSeconds = 0.1;
    RunSeconds(118.0);
    EXPECT_TRUE(truck.IsEngineIgnited());
    RunSeconds(1.0);
    EXPECT_FALSE(truck.IsEngineIgnited() || truck.IsModelAttachmentEnabled(Lamps::Ignition));
}

TEST_F(Drivetrain, TorqueFollowsDamageHoweverItChanged) {
    OpenYard();
    // Instantiate is called directly, without Enter, so that the first change of damage comes
    // before the truck has run a frame.
    Truck& truck = *Manager().Instantiate("kraz255", {}, {});
    Manager().SetActiveTruck(truck);
    DamageData& damage = truck.DamageData();
    // The changes build on each other: going from 2400 down to 2100 and from full to empty shows
    // that torque comes back as well as goes.
    const std::pair<std::function<void()>, float> changes[] = {
        {[&] { damage.SetValue(2400); }, 0.75f},  // Before its first frame, as a restored level does.
        {[&] { damage.SetValue(2100); }, 1.0f},
        {[&] { damage.SetFull(); }, 0.5f},
        {[&] { damage.SetEmpty(); }, 1.0f},
    };
    for (const auto& [change, factor] : changes) {
        change();
        RunFrames();
        EXPECT_NEAR(truck.GetEngineForceMultiplier(), factor, 1e-5f);
    }
    StartUp();
    damage.SetValue(5000);
    // A value that fills the damage stops the engine within the call, as no frame runs in between.
    EXPECT_TRUE(damage.IsFull() && !truck.IsEngineIgnited());
}

TEST_F(Drivetrain, AnEmptyTankStopsTheEngineOnceForEachStart) {
    OpenYard();
    Truck& truck = Enter("zil130");
    int stalls = 0;
    truck.Fuel().OnEmpty.Add(&truck, [&] { ++stalls; });
    // So little fuel is left that the engine starts but dies soon under throttle.
    truck.Fuel().SetCurrent(0.02f);
    StartUp();
    Control().SetAccelerating(true);
    WaitUntil("the engine dies", [&] { return !truck.IsEngineIgnited(); });
    RunSeconds(1.0);
    // The tank stays empty for a whole second, yet the event does not repeat from frame to frame.
    // The next attempt to start raises it once more.
    EXPECT_EQ(stalls, 1);
    Control().OnIgnitionPressed();
    RunSeconds(1.0);
    EXPECT_EQ(stalls, 2);
    EXPECT_FALSE(truck.IsEngineIgnited());
}

TEST_F(Drivetrain, ATemplateWithTooManyWheelsIsRefused) {
    OpenYard();
    const std::string axle = R"({"name": "Spare", "TruckWheel": {}})";
    // The doubled braces come out of fmt as single ones. Five spare wheels added to the truck's
    // own six make the eleven that the message names.
    const std::string json = fmt::format(
        R"({{"extends": "trucks/kraz255", "override": {{"Wheels": {{"children": [{0}, {0}, {0}, {0}, {0}]}}}}}})",
        axle);
    EXPECT_THAT(Testing::MessageThrownBy([&] { Spawn(json); }), testing::HasSubstr("10 wheels, not 11"));
}

TEST_F(Drivetrain, SpinningWheelsDigIntoMudButNotIntoAsphalt) {
    for (const bool isSoft : {false, true}) {
        OpenYard(isSoft ? Mud() : Asphalt());
        Truck& truck = Enter("kraz255");
        // The point is taken before the wheel moves, so the height is later sampled where the
        // digging began.
        const Vec3 underWheel = truck.Wheels().back()->WheelOrg();
        // The wall in front holds the truck in place, so the wheels keep working on the same spot.
        Spawn(R"({"position": [0, 2, -195.6], "BoxCollider": {"size": [8, 4, 1]}})");
        StartUp();
        Control().SetDiffLock(true);
        for (int step = 0; step < 180; ++step) {
            // The spin is set again before each frame, because contact with the ground would slow
            // the wheel down.
            truck.Wheels().back()->Body().SetAngularVelocity(Axis::right * 8.0f);
            RunFrames();
        }
        const float ground = GameTerrain::TerrainWorld::Instance()->HeightMap().SampleHeight(underWheel);
        // Both directions are tested in one line: the ground must be lower than 15 cm below zero
        // on mud and must not be on asphalt.
        EXPECT_EQ(ground < -0.15f, isSoft) << ground;
        // The level is closed so that the next pass can open the yard with the other surface.
        Quit();
    }
}

}  // namespace
}  // namespace Korvane::Physics::Trucks
