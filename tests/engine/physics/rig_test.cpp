#include "physics_test.h"

namespace Testing {
namespace {

class TruckRig : public PhysicsTest {
protected:
    static Rig& SpawnOnSlope(float degrees) {
        MakeGround([=](float, float z) { return z * std::tan(degrees * degToRad); });
        return Rig::Spawn({.rotation = AngleAxis(-degrees, Axis::right)});
    }

    /// Says how far the worst joint opened meanwhile.
    float RunWatchingJoints(
        Rig& rig, double seconds, const std::function<void()>& afterEachStep = [] {}) {
        float worst = 0.0f;
        RunWatching(seconds, [&] {
            worst = std::max(worst, rig.WorstGap());
            afterEachStep();
        });
        return worst;
    }

    float Weave(Rig& rig, double seconds) {
        rig.Drive(5.0f);
        return RunWatchingJoints(rig, seconds, [&] { rig.Steer(20.0f * std::cos(Time::Now() * 1.2f)); });
    }

    /// Moves the nine samples around a point.
    static void Dig(HeightFieldCollider& ground, const Vec3& point, float height) {
        const Vec3 place = glm::round((point - ground.Owner().Position()) / ground.Scale());
        const std::array patch{height, height, height, height};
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
    ground.impulse = Vec3();
    RunSeconds(5.0);
    EXPECT_LT(Measured("creep, mm/s", glm::distance(rig.Chassis().Position(), start) / 5.0f * 1000.0f), 1.0f);
    EXPECT_NEAR(Measured("load / weight", -ground.impulse.y / 5.0f / (Rig::mass * gravity)), 1.0f, 0.005f);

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
    EXPECT_LT(glm::length(start), 0.5f);
}

TEST_F(TruckRig, RollsOverFlatGroundWithoutBounceOrSlip) {
    HeightFieldCollider& ground = MakeGround();
    for (const float speed : {5.0f, 12.0f}) {
        // A little askew, so that the wheels cross every kind of seam.
        Rig& rig = Rig::Spawn({.position = Vec3(0, 0, -25), .rotation = AngleAxis(8.0f, Axis::up)});
        rig.Drive(speed);
        float squares = 0.0f;
        float slip = 0.0f;
        RunSeconds(9.0);
        RunWatching(3.0, [&] {
            for (const auto& wheel : rig.wheels) {
                squares += Square(wheel->Velocity().y);
                const float rim = glm::dot(wheel->AngularVelocity(), wheel->Owner().Right()) * Rig::wheelRadius;
                slip = std::max(slip, std::abs(rim - glm::dot(wheel->Velocity(), rig.Owner().Forward())));
            }
        });
        EXPECT_NEAR(glm::length(rig.Chassis().Velocity()), speed, 0.3f);
        EXPECT_LT(Measured("bounce, mm/s RMS", std::sqrt(squares / (180 * 10)) * 1000.0f), 20.0f);
        EXPECT_LT(Measured("slip, m/s", slip), 0.02f);
        EXPECT_NEAR(rig.wheels[0]->Position().y - ground.SampleHeight(rig.wheels[0]->Position()), 0.6f, 0.002f);
        rig.Owner().Destroy();
    }
}

TEST_F(TruckRig, RollsSmoothlyOverBoxesAndMeshesToo) {
    Spawn(R"({"BoxCollider": {"center": [-10, -0.5, 40], "size": [10, 1, 120]}})");
    std::vector<Vec3> points;
    std::vector<int> triangles;
    for (int row = 0; row <= 60; ++row) {
        points.insert(points.end(), {Vec3(5, 0, row * 2 - 20), Vec3(15, 0, row * 2 - 20)});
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
    EXPECT_GT(Measured("height gained, m", rig.Chassis().Position().y), 6.0f);
}

TEST_F(TruckRig, DrivesOverALogAndARock) {
    MakeGround();
    RigidBody& log = SpawnLog(0.2f, 400.0f, {0.0f, 0.0f, 8.0f}, 80.0f);
    Object& rock = Spawn(R"({"position": [1, 0, 26], "Recorder": {}, "MeshCollider": {"mesh": {"points": [
        [-0.6, -0.1, -0.7], [0.6, -0.1, -0.6], [0.5, -0.1, 0.7], [-0.5, -0.1, 0.6],
        [-0.25, 0.35, -0.2], [0.3, 0.3, -0.25], [0.1, 0.38, 0.3]]}}})");
    Rig& rig = Rig::Spawn();
    rig.Drive(3.0f);
    float fastest = 0.0f;
    const float gap = RunWatchingJoints(rig, 16.0, [&] { fastest = std::max(fastest, rig.FastestSpeed()); });

    EXPECT_GT(rig.wheels.back()->Position().z, 30.0f);
    EXPECT_LT(rock.Require<Recorder>().impulse.y, -10000.0f);
    EXPECT_THAT(log.Owner().Require<Recorder>().heard, testing::Contains("hit Wheel"));
    EXPECT_NEAR(log.Position().y, 0.2f, 0.02f);
    EXPECT_LT(log.Position().z, rig.wheels[5]->Position().z);  // Wheels that are not driven shove it along.
    EXPECT_LT(Measured("worst gap, mm", gap * 1000.0f), 15.0f);
    EXPECT_LT(Measured("fastest body, m/s", fastest), 7.0f);
}

TEST_F(TruckRig, ScrapesItsChassisOverACrest) {
    const auto crest = [](float, float z) { return std::max(0.0f, 2.0f - std::abs(z - 20.0f) * 0.45f); };
    HeightFieldCollider& ground = MakeGround(crest);
    Rig& rig = Rig::Spawn();
    auto& belly = rig.Owner().Add<BoxCollider>();
    belly.SetSize({1.0f, 0.5f, 2.0f});
    belly.SetCenter({0.0f, 0.65f, 1.0f});
    Recorder& chassis = rig.Owner().Add<Recorder>();
    rig.Drive(4.0f);
    float deepest = 0.0f;
    float fastest = 0.0f;
    const float gap = RunWatchingJoints(rig, 14.0, [&] {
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
    EXPECT_LT(Measured("worst gap, mm", RunWatchingJoints(rig, 8.0) * 1000.0f), 30.0f);
    EXPECT_LT(Measured("fastest body, mm/s", rig.FastestSpeed() * 1000.0f), 20.0f);
    EXPECT_NEAR(rig.Owner().Up().y, 0.0f, 0.2f);
    EXPECT_NEAR(rig.Chassis().WorldCenterOfMass().y, 1.25f, 0.1f);
}

TEST_F(TruckRig, LoweredGroundWakesItAndLetsTheWheelDown) {
    HeightFieldCollider& ground = MakeGround();
    Rig& rig = Rig::Spawn();
    rig.SetBrakes(true);
    rig.Chassis().SetCanSleep(true);
    ASSERT_TRUE(RunUntil([&] { return Time::Now() > 1.0f && rig.Chassis().IsSleeping(); }));

    RigidBody& wheel = *rig.wheels[2];
    Dig(ground, wheel.Position(), -0.08f);
    RunSeconds(2.0);
    EXPECT_NEAR(Measured("drop, mm", (Rig::wheelRadius - wheel.Position().y) * 1000.0f), 80.0f, 8.0f);
}

TEST_F(TruckRig, SinksCalmlyIntoGroundThatIsDugInEveryStep) {
    HeightFieldCollider& ground = MakeGround();
    Rig& rig = Rig::Spawn();
    RunSeconds(2.0);
    rig.Owner().Add<ConfigurableJoint>().Edit().zMotion = JointMotion::Locked;
    rig.Drive(8.0f);
    RigidBody& wheel = *rig.wheels[2];
    float depth = 0.0f;
    float fastest = 0.0f;
    const float gap = RunWatchingJoints(rig, 4.0, [&] {
        depth += 0.001f;
        for (const auto& each : rig.wheels) {
            Dig(ground, each->Position(), -depth);
        }
        fastest = std::max(fastest, std::abs(wheel.Velocity().y));
    });
    EXPECT_GT(Measured("spin, rad/s", glm::length(wheel.AngularVelocity())), 5.0f);
    EXPECT_NEAR(wheel.Position().y, Rig::wheelRadius - depth, 0.04f);
    EXPECT_LT(Measured("fastest vertical speed, m/s", fastest), 0.5f);
    EXPECT_LT(gap, 0.015f);
}

TEST_F(TruckRig, AShrinkingLimitWinchesItUphillAgainstItsBrakes) {
    Rig& rig = SpawnOnSlope(15.0f);
    rig.SetBrakes(true);
    RunSeconds(3.0);
    const Vec3 hook(0.0f, 1.0f, 3.2f);
    const Vec3 tree = rig.Owner().TransformPoint(hook + Axis::forward * 20.0f);
    const float spring = 700000.0f;
    auto& winch = rig.Owner().Add<ConfigurableJoint>();
    winch.SetAutoConfigureConnectedAnchor(false);
    winch.SetAnchor(hook);
    winch.SetConnectedAnchor(tree);
    winch.Edit().SetLinearMotion(JointMotion::Limited);
    winch.Edit().linearLimit.limit = 20.0f;
    winch.Edit().linearLimitSpring.spring = spring;

    const auto reel = [&] { winch.Edit().linearLimit.limit -= 0.5f * Time::step; };
    RunWatching(8.0, reel);
    float force = 0.0f;
    float stretch = 0.0f;
    RunWatching(4.0, [&] {
        force += glm::length(winch.CurrentForce()) / 240.0f;
        stretch +=
            (glm::distance(rig.Owner().TransformPoint(hook), tree) - winch.Settings().linearLimit.limit) / 240.0f;
        reel();
    });
    // Its weight along the slope, and ten brakes that slip at 5000 N·m.
    const float expected = Rig::mass * gravity * std::sin(15.0f * degToRad) + 10 * 5000.0f / Rig::wheelRadius;
    EXPECT_NEAR(Measured("force / expected", force / expected), 1.0f, 0.1f);
    EXPECT_NEAR(Measured("stretch / (F/k)", stretch / (force / spring)), 1.0f, 0.05f);
    EXPECT_GT(rig.Chassis().Position().z, 5.0f);
}

TEST_F(TruckRig, DrawsInALooseTrailerAndTowsItOnALockedHitch) {
    MakeGround(RoughHills);
    Rig& rig = Rig::Spawn({.position = Vec3(0, 0, -10)});
    Object& trailer = *rig.Owner().Find("Trailer");
    Object& frame = *trailer.Find("Hitch");
    const Vec3 hitchPoint = frame.Require<FixedJoint>().ConnectedAnchor();
    frame.Require<FixedJoint>().DestroyNow();
    trailer.SetPosition(trailer.Position() - Axis::forward * 1.5f);
    auto& drawbar = frame.Require<ConfigurableJoint>();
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
    float limit = 1.5f;
    hitch.Edit().linearLimit.limit = limit;
    float fastest = 0.0f;
    RunWatching(2.0, [&] {
        hitch.Edit().linearLimit.limit = limit = std::max(limit - 2.0f * Time::step, 0.0f);
        fastest = std::max(fastest, rig.FastestSpeed());
    });
    EXPECT_LT(fastest, 3.0f);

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
        tree.Require<Joint>().SetBreakTorque(breakTorque);
        return tree;
    };
    Object& sapling = plant(10.0f, 15000.0f);
    Object& tree = plant(40.0f, infinity);
    Rig& rig = Rig::Spawn();
    rig.Drive(5.0f);
    EXPECT_LT(Measured("worst gap, mm", RunWatchingJoints(rig, 14.0) * 1000.0f), 60.0f);
    EXPECT_FALSE(sapling.Get<Joint>());
    EXPECT_GT(tree.Up().y, 0.995f);
    EXPECT_NEAR(Measured("stopped at, m", rig.Chassis().Position().z), 40.0f - 3.2f - 0.12f, 0.3f);
}

TEST_F(TruckRig, StaysWholeAndCalmWhenMovedWhileInactiveOrFrozen) {
    MakeGround();
    Rig& rig = Rig::Spawn();
    rig.SetBrakes(true);
    RunSeconds(5.0);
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
    rig.Owner().SetPose({20.0f, rideHeight, 50.0f}, AngleAxis(130.0f, Axis::up) * rig.Owner().Rotation());
    rig.Owner().SetActive(true);
    expectCalm({20.0f, rideHeight, 50.0f});

    setKinematic(true);
    RunFrames(3);
    rig.Owner().SetPosition({-20.0f, rideHeight, 90.0f});
    RunFrames(3);
    setKinematic(false);
    expectCalm({-20.0f, rideHeight, 90.0f});

    rig.Owner().SetPosition({0.0f, rideHeight, 0.0f});
    expectCalm({0.0f, rideHeight, 0.0f});
}

TEST_F(TruckRig, TheSameRunTwiceGivesTheSameBits) {
    const auto run = [&] {
        MakeGround(RoughHills);
        SpawnBody(R"({"position": [0, 1, 9], "RigidBody": {"mass": 80}, "BoxCollider": {}})");
        Rig& rig = Rig::Spawn();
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
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace Testing
