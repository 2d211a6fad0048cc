/*
 * Drives, parks, tips, loads and breaks the truck and trailer, and holds the results against hand
 * calculations or limits on gaps, speeds and creep. A test makes its ground, spawns a Rig, gives
 * it orders through Drive, SetBrakes and Steer, and then runs steps with a callback that gathers
 * the worst value seen. Many tests first let the rig settle and reset their sums afterwards, so
 * that the drop onto the springs does not count. Measured prints a figure and hands it on to the
 * expectation. Two tests run the same scene twice, with an engine restart in between, and compare
 * the bodies' final states.
 */
#include "physics_test.h"

namespace Testing {
namespace {

/// Hooks the trailer on again by a ball joint when its rigid hitch snaps.
class Rehitcher : public Component, public JointBreakListener {
public:
    // Runs while the joint is breaking, when its settings can still be read. The qualified call
    // picks the base class's CopyFrom, since the source is a FixedJoint and not a
    // ConfigurableJoint. The break force is set after the copy, so that the new joint cannot
    // inherit the limit that has just been passed. Just the linear axes are locked, which leaves a
    // ball joint.
    void OnJointBreak(Joint& joint, float force) override {
        forces.push_back(force);
        auto& added = Owner().Add<ConfigurableJoint>();
        added.Joint::CopyFrom(joint);
        added.SetBreakForce(infinity);
        added.Edit().SetLinearMotion(JointMotion::Locked);
        ball = added;
    }

    std::vector<float> forces;
    // Null until a joint has broken, so callers test it before use.
    Ref<ConfigurableJoint> ball;
};

class TruckRig : public PhysicsTest {
protected:
    // The ground passes through height zero at z = 0, where the rig spawns, and the negative angle
    // about the right axis lifts its nose to match the uphill slope.
    static Rig& SpawnOnSlope(float degrees) {
        MakeGround([=](float, float z) { return z * std::tan(degrees * degToRad); });
        return Rig::Spawn({.rotation = AngleAxis(-degrees, Axis::right)});
    }

    /// Says how far the worst joint opened meanwhile.
    float RunWatchingJoints(
        Rig& rig, double seconds, const std::function<void()>& afterEachStep = [] {}) {
        float worst = 0.0f;
        // The gap is read before the callback acts, so whatever the callback changes shows from
        // the next step on.
        RunWatching(seconds, [&] {
            worst = std::max(worst, rig.WorstGap());
            afterEachStep();
        });
        return worst;
    }

    float Weave(Rig& rig, double seconds) {
        rig.Drive(5.0f);
        // Swings between 20° left and right with a period of 2π / 1.2 ≈ 5.2 s. The phase comes
        // from the engine's clock, so a repeat run needs the clock to start from the same time.
        return RunWatchingJoints(rig, seconds, [&] { rig.Steer(20.0f * std::cos(Time::Now() * 1.2f)); });
    }

    /// Moves the nine samples around a point.
    static void Dig(HeightFieldCollider& ground, const Vec3& point, float height) {
        // World position to the nearest sample. The height replaces the old one, in the field's
        // own units, so digging the same spot again with the same value changes nothing.
        const Vec3 place = glm::round((point - ground.Owner().Position()) / ground.Scale());
        const std::array patch{height, height, height, height};
        // Four overlapping patches of 2 × 2 make up the square of 3 × 3: their corners start at -1
        // or 0, so together they span -1 to 1 both ways.
        for (const Int2& corner : {Int2(-1, -1), Int2(0, -1), Int2(-1, 0), Int2(0, 0)}) {
            ground.SetHeights(static_cast<int>(place.x) + corner.x, static_cast<int>(place.z) + corner.y, 2, patch);
        }
    }
};

TEST_F(TruckRig, StandsStillOnItsSpringsAndItsContactsCarryItsWeight) {
    Recorder& ground = MakeGround().Owner().Add<Recorder>();
    Rig& rig = Rig::Spawn();
    ASSERT_EQ(rig.bodies.size(), 28u);
    RunSeconds(6.0);

    const Vec3 start = rig.Chassis().Position();
    // The Recorder has been summing since the rig dropped onto its springs. Cleared here, the sum
    // divided by 5 s is the mean force on the ground, which points down and hence is negated
    // below.
    ground.impulse = Vec3();
    RunSeconds(5.0);
    EXPECT_LT(Measured("creep, mm/s", glm::distance(rig.Chassis().Position(), start) / 5.0f * 1000.0f), 1.0f);
    EXPECT_NEAR(Measured("load / weight", -ground.impulse.y / 5.0f / (Rig::mass * gravity)), 1.0f, 0.005f);

    // 68670 N over 750000 N/m, or about 92 mm, so the 5% allowed is under 5 mm.
    const float expected = 7000.0f * gravity / (3 * 250000.0f);
    for (const char* axle : {"Front", "Middle", "Rear", "Trailer/Front", "Trailer/Rear"}) {
        const float sag = rig.Owner().Find(axle)->Require<ConfigurableJoint>().CurrentPosition().y;
        EXPECT_NEAR(Measured("sag / (mg/k)", sag / expected), 1.0f, 0.05f) << axle;
    }
}

TEST_F(TruckRig, BrakesHoldItOnFifteenDegrees) {
    Rig& rig = SpawnOnSlope(15.0f);
    rig.SetBrakes(true);
    RunSeconds(8.0);
    const Vec3 start = rig.Chassis().Position();
    RunSeconds(5.0);
    EXPECT_LT(Measured("creep, mm/s", glm::distance(rig.Chassis().Position(), start) / 5.0f * 1000.0f), 1.0f);
    // Creep alone would miss a rig that first slid a long way and then stopped, so this bounds
    // what it did while settling.
    EXPECT_LT(glm::length(start), 0.5f);
}

TEST_F(TruckRig, RollsOverFlatGroundWithoutBounceOrSlip) {
    HeightFieldCollider& ground = MakeGround();
    for (const float speed : {5.0f, 12.0f}) {
        // A little askew, so that the wheels cross every kind of seam.
        Rig& rig = Rig::Spawn({.position = Vec3(0, 0, -25), .rotation = AngleAxis(8.0f, Axis::up)});
        // It pulls away gently: wheels spun up at full torque hold no line, and the rig would skid off the ground.
        const double start = Time::Now();
        // The target rises by 2 m/s each second, so even 12 m/s is reached after 6 of the 9 s, and
        // the rest lets the rig steady before measuring.
        RunWatching(9.0, [&] { rig.Drive(std::min(speed, 2.0f * static_cast<float>(Time::Now() - start))); });
        float squares = 0.0f;
        float slip = 0.0f;
        RunWatching(3.0, [&] {
            for (const auto& wheel : rig.wheels) {
                squares += Square(wheel->Velocity().y);
                // Rim speed and ground speed are equal when a wheel rolls without slipping; the
                // worst difference over all wheels and steps is kept.
                const float rim = glm::dot(wheel->AngularVelocity(), wheel->Owner().Right()) * Rig::wheelRadius;
                slip = std::max(slip, std::abs(rim - glm::dot(wheel->Velocity(), rig.Owner().Forward())));
            }
        });
        EXPECT_NEAR(glm::length(rig.Chassis().Velocity()), speed, 0.3f);
        // 3 s of 60 steps, times ten wheels, is the number of squares in the sum.
        EXPECT_LT(Measured("bounce, mm/s RMS", std::sqrt(squares / (180 * 10)) * 1000.0f), 20.0f);
        EXPECT_LT(Measured("slip, m/s", slip), 0.02f);
        EXPECT_NEAR(rig.wheels[0]->Position().y - ground.SampleHeight(rig.wheels[0]->Position()), 0.6f, 0.002f);
        rig.Owner().Destroy();
    }
}

TEST_F(TruckRig, RollsSmoothlyOverBoxesAndMeshesToo) {
    // The box's top is at height 0 and runs from z = -20 to 100, the same stretch as the mesh road
    // beside it. There is no other ground, so a rig has to stay on its own road; at 8 m/s for 9 s
    // it covers at most 72 m.
    Spawn(R"({"BoxCollider": {"center": [-10, -0.5, 40], "size": [10, 1, 120]}})");
    std::vector<Vec3> points;
    std::vector<int> triangles;
    for (int row = 0; row <= 60; ++row) {
        points.insert(points.end(), {Vec3(5, 0, row * 2 - 20), Vec3(15, 0, row * 2 - 20)});
        // Each row adds its left point at index 2 · row and its right one next to it. Row 1 thus
        // joins points 0 to 3 as (0, 2, 1) and (1, 2, 3), both wound so that they face up. Row 0
        // has no row behind it to join to.
        if (const int last = row * 2; row > 0) {
            triangles.insert(triangles.end(), {last - 2, last, last - 1, last - 1, last, last + 1});
        }
    }
    Object::Create("Road").Add<MeshCollider>().SetSharedMesh(CollisionMesh::Create(points, triangles));

    for (const float x : {-10.0f, 10.0f}) {
        Rig& rig = Rig::Spawn({.position = Vec3(x, 0, 0)});
        rig.Drive(8.0f);
        RunSeconds(7.0);
        float squares = 0.0f;
        RunWatching(2.0, [&] { squares += Square(rig.wheels[0]->Velocity().y); });
        EXPECT_LT(Measured("bounce, mm/s RMS", std::sqrt(squares / 120) * 1000.0f), 50.0f);
        EXPECT_NEAR(rig.Chassis().Velocity().z, 8.0f, 0.4f);
        rig.Owner().Destroy();
    }
}

TEST_F(TruckRig, JointsStayClosedWhileItWeavesOverRoughHills) {
    MakeGround(RoughHills);
    Rig& rig = Rig::Spawn();
    // At 5 m/s for 25 s the path is at most 125 m, of which the checks below ask for 80 m along z,
    // with the rig still upright.
    EXPECT_LT(Measured("worst gap, mm", Weave(rig, 25.0) * 1000.0f), 15.0f);
    EXPECT_GT(rig.Chassis().Position().z, 80.0f);
    EXPECT_GT(rig.Owner().Up().y, 0.8f);
}

TEST_F(TruckRig, PositiveSteeringTurnsRight) {
    MakeGround();
    Rig& rig = Rig::Spawn();
    rig.Steer(25.0f);
    rig.Drive(3.0f);
    RunSeconds(4.0);
    EXPECT_GT(rig.Owner().Forward().x, 0.3f);
}

TEST_F(TruckRig, ClimbsTwentyDegrees) {
    Rig& rig = SpawnOnSlope(20.0f);
    rig.Drive(3.0f);
    RunSeconds(10.0);
    // 3 m/s for 10 s along the slope would gain at most 30 · sin 20° ≈ 10 m, which leaves room for
    // pulling away.
    EXPECT_GT(Measured("height gained, m", rig.Chassis().Position().y), 6.0f);
}

TEST_F(TruckRig, DrivesOverALogAndARock) {
    MakeGround();
    // Turned by 80°, the log lies nearly across the track but a little askew, so the two wheels of
    // an axle do not meet it at the same moment.
    RigidBody& log = SpawnLog(0.2f, 400.0f, {0.0f, 0.0f, 8.0f}, 80.0f);
    Object& rock = Spawn(R"({"position": [1, 0, 26], "Recorder": {}, "MeshCollider": {"mesh": {"points": [
        [-0.6, -0.1, -0.7], [0.6, -0.1, -0.6], [0.5, -0.1, 0.7], [-0.5, -0.1, 0.6],
        [-0.25, 0.35, -0.2], [0.3, 0.3, -0.25], [0.1, 0.38, 0.3]]}}})");
    Rig& rig = Rig::Spawn();
    rig.Drive(3.0f);
    float fastest = 0.0f;
    const float gap = RunWatchingJoints(rig, 16.0, [&] { fastest = std::max(fastest, rig.FastestSpeed()); });

    // The last trailer wheel is past the rock at z = 26, so the whole rig has crossed both
    // obstacles.
    EXPECT_GT(rig.wheels.back()->Position().z, 30.0f);
    // The rock has no RigidBody and cannot give way. The impulse is that on the rock, so the
    // weight of the wheels shows as negative y.
    EXPECT_LT(rock.Require<Recorder>().impulse.y, -10000.0f);
    EXPECT_THAT(log.Owner().Require<Recorder>().heard, testing::Contains("hit Wheel"));
    EXPECT_NEAR(log.Position().y, 0.2f, 0.02f);
    EXPECT_LT(log.Position().z, rig.wheels[5]->Position().z);  // Wheels that are not driven shove it along.
    EXPECT_LT(Measured("worst gap, mm", gap * 1000.0f), 15.0f);
    EXPECT_LT(Measured("fastest body, m/s", fastest), 7.0f);
}

TEST_F(TruckRig, ScrapesItsChassisOverACrest) {
    // A ridge 2 m high at z = 20 with sides of slope 0.45, about 24°, which meet the flat 4.4 m
    // before and after the top.
    const auto crest = [](float, float z) { return std::max(0.0f, 2.0f - std::abs(z - 20.0f) * 0.45f); };
    HeightFieldCollider& ground = MakeGround(crest);
    Rig& rig = Rig::Spawn();
    auto& belly = rig.Owner().Add<BoxCollider>();
    belly.SetSize({1.0f, 0.5f, 2.0f});
    // The box is 0.5 high, so its underside is 0.4 above the chassis origin, low enough to catch
    // on the crest between the axles.
    belly.SetCenter({0.0f, 0.65f, 1.0f});
    Recorder& chassis = rig.Owner().Add<Recorder>();
    rig.Drive(4.0f);
    float deepest = 0.0f;
    float fastest = 0.0f;
    const float gap = RunWatchingJoints(rig, 14.0, [&] {
        // A negative separation is penetration. The Recorder keeps its last contact after touching
        // ends, which does no harm to a running minimum.
        deepest = std::min(deepest, chassis.contact.separation);
        fastest = std::max(fastest, rig.FastestSpeed());
    });

    EXPECT_GT(Measured("impulse on the chassis, N s", chassis.impulse.y), 2000.0f);
    EXPECT_GT(rig.Chassis().Position().z, 30.0f);
    EXPECT_NEAR(rig.Chassis().Position().y, ground.SampleHeight(rig.Chassis().Position()), 0.3f);
    EXPECT_LT(Measured("deepest, mm", -deepest * 1000.0f), 30.0f);
    EXPECT_LT(Measured("worst gap, mm", gap * 1000.0f), 30.0f);
    EXPECT_LT(fastest, 9.0f);
}

TEST_F(TruckRig, ComesToRestOnItsSide) {
    MakeGround();
    Rig& rig = Rig::Spawn({.position = Vec3(0, 2.3f, 0), .rotation = AngleAxis(88.0f, Axis::forward)});
    // This expectation also runs the simulation; those after it look at the state that it leaves,
    // so it has to come first.
    EXPECT_LT(Measured("worst gap, mm", RunWatchingJoints(rig, 8.0) * 1000.0f), 30.0f);
    EXPECT_LT(Measured("fastest body, mm/s", rig.FastestSpeed() * 1000.0f), 20.0f);
    EXPECT_NEAR(rig.Owner().Up().y, 0.0f, 0.2f);
    EXPECT_NEAR(rig.Chassis().WorldCenterOfMass().y, 1.25f, 0.1f);
}

TEST_F(TruckRig, LoweredGroundWakesItAndLetsTheWheelDown) {
    HeightFieldCollider& ground = MakeGround();
    Rig& rig = Rig::Spawn();
    rig.SetBrakes(true);
    // Rig turns sleeping off when it wakes up, and this test needs it on.
    rig.Chassis().SetCanSleep(true);
    ASSERT_TRUE(RunUntil([&] { return Time::Now() > 1.0f && rig.Chassis().IsSleeping(); }));

    RigidBody& wheel = *rig.wheels[2];
    const float depth = 0.08f;
    // Nothing else disturbs the sleeping rig, so the wheel can come down only if changing the
    // heights wakes it.
    Dig(ground, wheel.Position(), -depth);
    RunSeconds(2.0);
    // The axle rolls about the far wheel's inner disc until this wheel's outer disc is down, so the hub comes down
    // by the depth times the ratio of their distances from the far disc.
    const float track = 2.1f;
    // Gives 0.18 m, and thus an expected drop of 80 · (2.1 - 0.18) / 2.1 ≈ 73 mm.
    const float discOffset = 0.4f * 0.45f;
    EXPECT_NEAR(Measured("drop, mm", (Rig::wheelRadius - wheel.Position().y) * 1000.0f),
                depth * (track - discOffset) / track * 1000.0f, 2.0f);
    EXPECT_TRUE(RunUntil([&] { return rig.Chassis().IsSleeping(); }));
}

TEST_F(TruckRig, SinksCalmlyIntoGroundThatIsDugInEveryStep) {
    HeightFieldCollider& ground = MakeGround();
    Rig& rig = Rig::Spawn();
    RunSeconds(2.0);
    // Holds the rig back along z alone, so that its driven wheels spin on the spot while it stays
    // free to sink.
    rig.Owner().Add<ConfigurableJoint>().Edit().zMotion = JointMotion::Locked;
    rig.Drive(8.0f);
    RigidBody& wheel = *rig.wheels[2];
    float depth = 0.0f;
    float fastest = 0.0f;
    const float gap = RunWatchingJoints(rig, 4.0, [&] {
        depth += 0.001f;
        for (const auto& each : rig.wheels) {
            // All the wheels' patches are set to the same absolute depth, so where they overlap no
            // ridge is left between them. At 1 mm a step the ground is 0.24 m lower after 4 s.
            Dig(ground, each->Position(), -depth);
        }
        fastest = std::max(fastest, std::abs(wheel.Velocity().y));
    });
    EXPECT_GT(Measured("spin, rad/s", glm::length(wheel.AngularVelocity())), 5.0f);
    // The hub should end at about 0.6 - 0.24 = 0.36.
    EXPECT_NEAR(wheel.Position().y, Rig::wheelRadius - depth, 0.04f);
    EXPECT_LT(Measured("fastest vertical speed, m/s", fastest), 0.5f);
    EXPECT_LT(gap, 0.015f);
}

TEST_F(TruckRig, AShrinkingLimitWinchesItUphillAgainstItsBrakes) {
    Rig& rig = SpawnOnSlope(15.0f);
    rig.SetBrakes(true);
    RunSeconds(3.0);
    const Vec3 hook(0.0f, 1.0f, 3.2f);
    // The point is 20 m ahead of the hook, the same as the first limit below, so the line begins
    // just taut and without a pull.
    const Vec3 tree = rig.Owner().TransformPoint(hook + Axis::forward * 20.0f);
    const float spring = 700000.0f;
    auto& winch = rig.Owner().Add<ConfigurableJoint>();
    // Turned off before the anchors are set, so that the connected anchor stays at the tree
    // instead of being worked out from the pose.
    winch.SetAutoConfigureConnectedAnchor(false);
    winch.SetAnchor(hook);
    winch.SetConnectedAnchor(tree);
    winch.Edit().SetLinearMotion(JointMotion::Limited);
    winch.Edit().linearLimit.limit = 20.0f;
    winch.Edit().linearLimitSpring.spring = spring;

    const auto reel = [&] { winch.Edit().linearLimit.limit -= 0.5f * Time::step; };
    // These first 8 s take up the stretch and get the rig moving steadily, so that the averages
    // after them are of an even pull.
    RunWatching(8.0, reel);
    float force = 0.0f;
    float stretch = 0.0f;
    RunWatching(4.0, [&] {
        force += glm::length(winch.CurrentForce()) / 240.0f;
        // Each sample weighs 1/240, as 4 s hold 240 steps. The limit is read before reel shortens
        // it again, so it is the one that the step just run has used.
        stretch +=
            (glm::distance(rig.Owner().TransformPoint(hook), tree) - winch.Settings().linearLimit.limit) / 240.0f;
        reel();
    });
    // Its weight along the slope, and ten brakes that slip at 5000 N·m.
    const float expected = Rig::mass * gravity * std::sin(15.0f * degToRad) + 10 * 5000.0f / Rig::wheelRadius;
    // About 44.6 kN of weight along the slope and 83.3 kN of brakes make 128 kN, which stretches
    // the spring by some 0.18 m.
    EXPECT_NEAR(Measured("force / expected", force / expected), 1.0f, 0.1f);
    EXPECT_NEAR(Measured("stretch / (F/k)", stretch / (force / spring)), 1.0f, 0.05f);
    // The winch has drawn in 12 s · 0.5 m/s = 6 m of line by now, about 5.8 m of it along z.
    EXPECT_GT(rig.Chassis().Position().z, 5.0f);
}

TEST_F(TruckRig, ASevenMetreArmOnItHoldsOneAndAHalfTonnesWithTheCalculatedSag) {
    Recorder& ground = MakeGround().Owner().Add<Recorder>();
    Rig& rig = Rig::Spawn();
    rig.SetBrakes(true);
    RunSeconds(2.0);
    // Must equal the positionSpring in the arm's JSON, as the expected sag is worked out from it.
    const float stiffness = 4000000.0f;
    Object& arm = Spawn(R"({
        "RigidBody": {"mass": 400}, "BoxCollider": {"center": [0, 0, 3.5], "size": [0.3, 0.3, 7]},
        "ConfigurableJoint": {"xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
            "angularYMotion": "Locked", "angularZMotion": "Locked",
            "angularXDrive": {"positionSpring": 4000000, "positionDamper": 400000}},
        "children": [{"position": [0, -1, 7], "RigidBody": {"mass": 1500, "drag": 1}, "BoxCollider": {},
            "ConfigurableJoint": {"connectedBody": "..", "anchor": [0, 1, 0],
                "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked"}}]})",
                        {.parent = &rig.Owner(), .position = rig.Owner().TransformPoint({0.0f, 2.2f, 0.0f})});
    // The arm is made before it can be tied to this rig's chassis, so its own joint gets its
    // connected body here, before any step runs.
    arm.Require<ConfigurableJoint>().SetConnectedBody(&rig.Chassis());
    const float gap = RunWatchingJoints(rig, 10.0);
    const Vec3 start = rig.Chassis().Position();
    ground.impulse = Vec3();
    RunSeconds(3.0);

    // The load hangs from the tip, and the arm's own weight acts at its middle.
    const float torque = (1500.0f * 7.0f + 400.0f * 3.5f) * gravity;
    // The torque is 11900 · 9.81 ≈ 117 kN·m, which over the stiffness gives 0.029 rad, or 1.7°.
    // The rotation is the local one, so the lean of the truck under the load does not count as
    // sag.
    EXPECT_NEAR(Measured("sag / calculated", Angle(arm.LocalRotation(), Quat()) / (torque / stiffness * radToDeg)),
                1.0f, 0.05f);
    EXPECT_NEAR(Measured("load / weight", -ground.impulse.y / 3.0f / ((Rig::mass + 1900.0f) * gravity)), 1.0f, 0.005f);
    EXPECT_LT(Measured("creep, mm/s", glm::distance(rig.Chassis().Position(), start) / 3.0f * 1000.0f), 1.0f);
    EXPECT_LT(Measured("worst gap, mm", gap * 1000.0f), 15.0f);
}

TEST_F(TruckRig, AGrappleOnItLiftsALogBesideItAndSwingsItOverTheTop) {
    MakeGround();
    Rig& rig = Rig::Spawn();
    rig.SetBrakes(true);
    RunSeconds(2.0);
    RigidBody& log = SpawnLog(0.28f, 1000.0f, Vec3(3.6f, 0.0f, 0.0f), 0.0f);
    Object& grapple = Instantiate(LoadTemplate("rig/grapple"), {.position = Vec3(3.6f, 2.0f, 0.0f)});
    grapple.Require<ConfigurableJoint>().SetConnectedBody(&rig.Chassis());
    std::vector<Vec3> wheelsAtStart;
    for (const auto& wheel : rig.wheels) {
        wheelsAtStart.push_back(wheel->Position());
    }
    float gap = 0.0f;
    // Targets are offsets from where the grapple was hung: -3.6 in x brings it from beside the
    // truck to above its middle.
    const auto moveTo = [&](const Vec3& target, float speed) {
        MoveGrapple(grapple, target, speed, [&] { gap = std::max(gap, rig.WorstGap()); });
    };

    SetJaws(grapple, 60.0f);
    moveTo({0.0f, -1.2f, 0.0f}, 1.0f);
    SetJaws(grapple, -10.0f);
    // Gives the jaws time to close on the log before the lift begins.
    RunSeconds(2.0);
    moveTo({0.0f, 2.0f, 0.0f}, 1.0f);
    // Taken with the hoist at (0, 2, 0), which is also the last place of the swing, so the two
    // readings differ just by how far the log has moved in the jaws.
    const Vec3 grip = grapple.InverseTransformPoint(log.Position());
    float lowest = infinity;
    for (const Vec3& target : {Vec3(0, 2, 3), Vec3(-3.6f, 2.2f, 0), Vec3(0, 2, -2), Vec3(0, 2, 0)}) {
        moveTo(target, 2.0f);
        lowest = std::min(lowest, log.Position().y);
    }
    RunSeconds(2.0);
    const Vec3 shift = grapple.InverseTransformPoint(log.Position()) - grip;
    EXPECT_GT(Measured("lowest while swung, m", lowest), 3.0f);
    EXPECT_LT(Measured("slide along the log, mm", std::abs(shift.z) * 1000.0f), 100.0f);
    EXPECT_LT(glm::length(shift), 0.2f);
    EXPECT_LT(Measured("worst gap, mm", gap * 1000.0f), 15.0f);

    SetJaws(grapple, 60.0f);
    RunSeconds(4.0);
    // The truck leans and its brakes give under the load, but its wheels have not slid.
    float wheelShift = 0.0f;
    for (size_t index = 0; index < rig.wheels.size(); ++index) {
        const Vec3 moved = rig.wheels[index]->Position() - wheelsAtStart[index];
        wheelShift = std::max(wheelShift, glm::length(Vec2(moved.x, moved.z)));
    }
    EXPECT_LT(Measured("wheels moved, mm", wheelShift * 1000.0f), 10.0f);
    // A ten-sided log of radius 0.28 lies on a flat side, with its centre at 0.28 · cos 18° ≈
    // 0.27.
    EXPECT_NEAR(log.Position().y, 0.27f, 0.03f);
}

TEST_F(TruckRig, DrawsInALooseTrailerAndTowsItOnALockedHitch) {
    MakeGround(RoughHills);
    Rig& rig = Rig::Spawn({.position = Vec3(0, 0, -10)});
    Object& trailer = *rig.Owner().Find("Trailer");
    Object& frame = *trailer.Find("Hitch");
    // Read before the joint is destroyed, since the new hitch has to meet the truck at the same
    // point.
    const Vec3 hitchPoint = frame.Require<FixedJoint>().ConnectedAnchor();
    frame.Require<FixedJoint>().DestroyNow();
    trailer.SetPosition(trailer.Position() - Axis::forward * 1.5f);
    // Fetched before the second ConfigurableJoint is added to the same object, while the lookup
    // can mean just this one.
    auto& drawbar = frame.Require<ConfigurableJoint>();
    // Lets the drawbar swing within limits, so that the trailer need not line up exactly while it
    // is drawn in.
    drawbar.Edit().SetAngularMotion(JointMotion::Limited);
    drawbar.Edit().lowAngularXLimit.limit = -30.0f;
    drawbar.Edit().highAngularXLimit.limit = 30.0f;
    drawbar.Edit().angularYLimit.limit = 80.0f;
    drawbar.Edit().angularZLimit.limit = 5.0f;

    auto& hitch = frame.Add<ConfigurableJoint>();
    hitch.SetConnectedBody(&rig.Chassis());
    hitch.SetAutoConfigureConnectedAnchor(false);
    hitch.SetConnectedAnchor(hitchPoint);
    hitch.Edit().SetLinearMotion(JointMotion::Limited);
    hitch.Edit().SetAngularMotion(JointMotion::Locked);
    // The same 1.5 m by which the trailer was set back, so the limit holds from the start without
    // a jerk.
    float limit = 1.5f;
    hitch.Edit().linearLimit.limit = limit;
    float fastest = 0.0f;
    RunWatching(2.0, [&] {
        // Shrinks at 2 m/s and is closed after 0.75 s; the clamp keeps the limit from going
        // negative for the rest of the run.
        hitch.Edit().linearLimit.limit = limit = std::max(limit - 2.0f * Time::step, 0.0f);
        fastest = std::max(fastest, rig.FastestSpeed());
    });
    EXPECT_LT(fastest, 3.0f);

    // Locked once the limit has reached zero, so that there is no gap left to snap shut.
    hitch.Edit().SetLinearMotion(JointMotion::Locked);
    rig.Drive(4.0f);
    float gap = 0.0f;
    RunWatching(15.0, [&] { gap = std::max(gap, glm::length(hitch.CurrentPosition())); });
    EXPECT_LT(Measured("worst gap of the hitch, mm", gap * 1000.0f), 15.0f);
    EXPECT_GT(trailer.Position().z, 25.0f);
}

TEST_F(TruckRig, UprootsASaplingAndIsStoppedByATree) {
    MakeGround();
    const auto plant = [&](float z, float breakTorque) -> Object& {
        Object& tree = Spawn(R"({"RigidBody": {"mass": 200}, "FixedJoint": {},
            "CapsuleCollider": {"center": [0, 3, 0], "radius": 0.12, "height": 6}})",
                             {.position = Vec3(0, 0, z)});
        // The trunk is held by its FixedJoint alone, so this torque decides whether it can be
        // uprooted; infinity makes a tree that cannot.
        tree.Require<Joint>().SetBreakTorque(breakTorque);
        return tree;
    };
    Object& sapling = plant(10.0f, 15000.0f);
    Object& tree = plant(40.0f, infinity);
    Rig& rig = Rig::Spawn();
    rig.Drive(5.0f);
    // At 5 m/s the rig would cover up to 70 m in this time, so it has ample time to break the
    // sapling at 10 m and come up against the tree at 40 m.
    EXPECT_LT(Measured("worst gap, mm", RunWatchingJoints(rig, 14.0) * 1000.0f), 60.0f);
    EXPECT_FALSE(sapling.Get<Joint>());
    // A lean of less than about 6°.
    EXPECT_GT(tree.Up().y, 0.995f);
    // The front of the truck is 3.2 m ahead of its origin and the trunk's radius is 0.12, so it
    // should stop at 36.68.
    EXPECT_NEAR(Measured("stopped at, m", rig.Chassis().Position().z), 40.0f - 3.2f - 0.12f, 0.3f);
}

TEST_F(TruckRig, EachOfItsCollidersTripsATriggerWhetherDrivenTeleportedAsleepFrozenOrSpawned) {
    MakeGround();
    Recorder& zone = Spawn(R"({"name": "Zone", "position": [0, 1, 30], "Recorder": {},
        "BoxCollider": {"size": [8, 4, 16], "isTrigger": true}})")
                         .Require<Recorder>();
    Rig& rig = Rig::Spawn();
    // Signed, to match what count_if returns.
    const auto colliders = static_cast<long>(rig.Owner().GetAllInChildren<Collider>().size());
    ASSERT_EQ(colliders, 17);
    const auto count = [](const std::vector<std::string>& heard, std::string_view what) {
        return std::ranges::count_if(heard, [&](const std::string& each) { return each.starts_with(what); });
    };

    rig.Drive(6.0f);
    RunSeconds(12.0);
    // A point 9 m behind the truck's origin has passed the zone's far side, 30 + 8 = 38, so that
    // every exit is due by now.
    ASSERT_GT(rig.Owner().TransformPoint({0.0f, 0.0f, -9.0f}).z, 38.0f);
    std::vector<std::string> heard = zone.Take();
    // Equality also rules out a collider that enters twice, as one would that flickered in and out
    // at the edge.
    EXPECT_EQ(count(heard, "enter"), colliders);
    EXPECT_EQ(count(heard, "exit"), colliders);

    rig.SetBrakes(true);
    rig.Chassis().SetCanSleep(true);
    RunSeconds(3.0);
    // The zone runs from z = 22 to 38, which at 32 takes in truck and trailer together. The height
    // is kept, so that the rig does not drop or sink in.
    rig.Owner().SetPose({0.0f, rig.Chassis().Position().y, 32.0f}, Quat());
    RunFrames();
    EXPECT_EQ(count(zone.Take(), "enter"), colliders);
    ASSERT_TRUE(RunUntil([&] { return rig.Chassis().IsSleeping(); }));
    zone.stays = 0;
    RunFrames(60);
    // Stays have to go on while the rig sleeps: 60 steps for 17 colliders make 1020.
    EXPECT_EQ(zone.stays, 60 * colliders);

    for (const auto& body : rig.bodies) {
        body->SetKinematic(true);
    }
    RunFrames();
    // Freezing the bodies in place is neither an exit nor a new enter.
    EXPECT_THAT(zone.Take(), testing::IsEmpty());
    rig.Owner().SetPosition({0.0f, 0.0f, 80.0f});
    RunFrames();
    EXPECT_EQ(count(zone.Take(), "exit"), colliders);

    Rig::Spawn({.position = Vec3(0, 0, 32)});
    RunFrames();
    EXPECT_EQ(count(zone.Take(), "enter"), colliders);
}

TEST_F(TruckRig, ItsHitchSnapsAtItsBreakForceAndTheJointThatTheCallbackAddsTowsOn) {
    MakeGround();
    Rig& rig = Rig::Spawn();
    Object& hitch = *rig.Owner().Find("Trailer/Hitch");
    const Rehitcher& rehitcher = hitch.Add<Rehitcher>();
    rig.Drive(5.0f);
    RunSeconds(5.0);
    const float breakForce = 20000.0f;
    // Set only after the rig has pulled away, so that the start from standstill does not count
    // against the hitch.
    hitch.Require<FixedJoint>().SetBreakForce(breakForce);
    RunSeconds(1.0);
    ASSERT_TRUE(rehitcher.forces.empty());  // Rolling on takes little.

    // Pulling away ever harder, until the trailer's 7 t at 2.9 m/s² take more than the hitch can bear.
    const double start = Time::Now();
    float gap = 0.0f;
    RunWatching(5.0, [&] {
        // The speed is 5 + t² / 2, so the acceleration is t itself. 20000 N on 7 t is 2.86 m/s²,
        // which is due after a little under 3 of the 5 s.
        rig.Drive(5.0f + 0.5f * Square(static_cast<float>(Time::Now() - start)));
        // The new joint comes into being during a step inside this run, so its gap is followed
        // from then on.
        if (rehitcher.ball) {
            gap = std::max(gap, glm::length(rehitcher.ball->CurrentPosition()));
        }
    });
    ASSERT_EQ(rehitcher.forces.size(), 1u);
    EXPECT_NEAR(Measured("force at the break / break force", rehitcher.forces[0] / breakForce), 1.0f, 0.05f);
    EXPECT_FALSE(hitch.Get<FixedJoint>());
    EXPECT_LT(Measured("worst gap of the new hitch, mm", gap * 1000.0f), 15.0f);
    // A trailer that had been lost would no longer keep up with the speeding truck.
    EXPECT_NEAR(glm::length(rig.Owner().Find("Trailer")->Require<RigidBody>().Velocity()),
                glm::length(rig.Chassis().Velocity()), 0.1f);
}

TEST_F(TruckRig, ItsHitchSnapsAtItsBreakForceWhicheverWayItIsPulled) {
    MakeGround();
    // Sideways, upwards, and back, up and to the left at once, which no single row of the joint bears alone.
    for (const Vec3& direction : {Axis::right, Axis::up, Normalized(Vec3(-1.0f, 1.0f, -1.0f))}) {
        Rig& rig = Rig::Spawn();
        rig.SetBrakes(true);
        // With the trailer let go, all that pulls on the hitch's frame goes through its joint to the truck.
        Object& hitch = *rig.Owner().Find("Trailer/Hitch");
        // Has to go before the Rehitcher adds a joint of the same type to this object.
        hitch.Require<ConfigurableJoint>().DestroyNow();
        RunSeconds(2.0);
        const Rehitcher& rehitcher = hitch.Add<Rehitcher>();
        const float breakForce = 15000.0f;
        hitch.Require<FixedJoint>().SetBreakForce(breakForce);
        float pull = 0.0f;
        RunWatching(3.0, [&] {
            // Grows by 10 kN each second and passes 15 kN after 1.5 of the 3 s. For the slanting
            // pull each axis then bears just 15000 / √3 ≈ 8660 N, so the break has to go by the
            // length of the whole force.
            pull += 10000.0f * Time::step;
            hitch.Require<RigidBody>().AddForce(rig.Owner().TransformDirection(direction) * pull);
        });
        ASSERT_EQ(rehitcher.forces.size(), 1u) << testing::PrintToString(direction);
        EXPECT_NEAR(Measured("force at the break / break force", rehitcher.forces[0] / breakForce), 1.0f, 0.05f)
            << testing::PrintToString(direction);
        rig.Owner().Destroy();
        // Lets the destruction take effect before the next rig spawns in the same place.
        RunFrames();
    }
}

TEST_F(TruckRig, RollsOnAsBeforeWhenEveryJointIsSwappedForACopyUnderLoad) {
    const auto run = [&](bool swap) {
        MakeGround();
        Rig& rig = Rig::Spawn();
        rig.Drive(6.0f);
        RunSeconds(3.0);
        // Gathered before the loop, so the copies added in it are not copied in turn. Afterwards
        // the Rig's own joint lists still refer to the destroyed joints; Steer and WorstGap go
        // through those lists, and this run calls neither.
        const auto joints =
            swap ? rig.Owner().GetAllInChildren<ConfigurableJoint>() : std::vector<ConfigurableJoint*>();
        for (ConfigurableJoint* source : joints) {
            // The springs are sagging and the wheels have turned by now, so a copy has to bring
            // the source's rest pose along; taking the present pose as its zero would change the
            // ride.
            source->Owner().Add<ConfigurableJoint>().CopyFrom(*source);
            source->DestroyNow();
        }
        RunSeconds(4.0);
        std::vector<Vec3> state;
        for (const auto& body : rig.bodies) {
            state.insert(state.end(), {body->Position(), body->AngularVelocity()});
        }
        return std::pair(state, joints.size());
    };
    const auto [asBuilt, none] = run(false);
    RestartEngine();
    // The restarted engine needs its types and content folder registered again before anything can
    // spawn.
    SetUpPhysics();
    const auto [withCopies, copied] = run(true);
    EXPECT_EQ(copied, 26u);
    for (size_t index = 0; index < asBuilt.size(); ++index) {
        EXPECT_THAT(withCopies[index], IsNear(asBuilt[index], 0.01f)) << index;
    }
}

TEST_F(TruckRig, PushesAnotherRigAlongWithoutExplodingOrOpeningAJoint) {
    MakeGround();
    Rig& pushed = Rig::Spawn({.position = Vec3(0, 0, 20)});
    Recorder& bumper = pushed.Owner().Find("Trailer")->Add<Recorder>();
    Rig& pusher = Rig::Spawn();
    pusher.Drive(3.0f);
    float gap = 0.0f;
    float fastest = 0.0f;
    RunWatching(12.0, [&] {
        for (const Rig* rig : {&pushed, &pusher}) {
            gap = std::max(gap, rig->WorstGap());
            fastest = std::max(fastest, rig->FastestSpeed());
        }
    });
    EXPECT_THAT(bumper.heard, testing::Contains("hit truck"));
    // The pusher can drive at most 36 m in 12 s and first has to close the distance, which leaves
    // ample room for 15 m of pushing.
    EXPECT_GT(Measured("pushed along, m", pushed.Chassis().Position().z - 20.0f), 15.0f);
    EXPECT_LT(Measured("worst gap, mm", gap * 1000.0f), 15.0f);
    EXPECT_LT(Measured("fastest body, m/s", fastest), 5.0f);
}

TEST_F(TruckRig, StaysWholeAndCalmWhenMovedWhileInactiveOrFrozen) {
    MakeGround();
    Rig& rig = Rig::Spawn();
    rig.SetBrakes(true);
    RunSeconds(5.0);
    // The settled height, used for each move below. The ground is flat, so the rig arrives with
    // its springs already at rest and any jolt comes from the move itself.
    const float rideHeight = rig.Chassis().Position().y;
    const auto expectCalm = [&](const Vec3& place) {
        float fastest = 0.0f;
        EXPECT_LT(RunWatchingJoints(rig, 2.0, [&] { fastest = std::max(fastest, rig.FastestSpeed()); }), 0.002f);
        EXPECT_LT(Measured("fastest body, mm/s", fastest * 1000.0f), 50.0f);
        EXPECT_THAT(rig.Chassis().Position(), IsNear(place, 0.01f));
    };
    const auto setKinematic = [&](bool kinematic) {
        for (const auto& body : rig.bodies) {
            body->SetKinematic(kinematic);
        }
    };

    rig.Owner().SetActive(false);
    RunFrames(3);
    // The turn is put on top of the present rotation, which keeps the slight pitch that the rig
    // has settled into.
    rig.Owner().SetPose({20.0f, rideHeight, 50.0f}, AngleAxis(130.0f, Axis::up) * rig.Owner().Rotation());
    rig.Owner().SetActive(true);
    expectCalm({20.0f, rideHeight, 50.0f});

    setKinematic(true);
    RunFrames(3);
    rig.Owner().SetPosition({-20.0f, rideHeight, 90.0f});
    RunFrames(3);
    setKinematic(false);
    expectCalm({-20.0f, rideHeight, 90.0f});

    // The last move is made while the rig is active and dynamic, and has to be as calm.
    rig.Owner().SetPosition({0.0f, rideHeight, 0.0f});
    expectCalm({0.0f, rideHeight, 0.0f});
}

TEST_F(TruckRig, TheSameRunTwiceGivesTheSameBits) {
    const auto run = [&] {
        MakeGround(RoughHills);
        SpawnBody(R"({"position": [0, 1, 9], "RigidBody": {"mass": 80}, "BoxCollider": {}})");
        Rig& rig = Rig::Spawn();
        // The box of 80 kg lies in the way at z = 9, so collisions with a loose body are part of
        // what must repeat.
        Weave(rig, 8.0);
        std::vector<Vec3> state;
        for (const auto& body : rig.bodies) {
            state.insert(state.end(), {body->Position(), body->Velocity(), body->AngularVelocity()});
        }
        return state;
    };
    const std::vector<Vec3> first = run();
    RestartEngine();
    SetUpPhysics();
    // Compared exactly, with no tolerance: a single differing bit in a position or velocity would
    // have grown over 8 s of contacts.
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace Testing
