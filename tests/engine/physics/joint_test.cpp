/*
 * Checks that joints hold, give way, break, copy and follow their drives as calculated. Many tests
 * start from a body pinned to the world with its motions locked, free one of them through Edit(),
 * run until things settle and compare the pose or speed with a formula. The break tests attach a
 * listener that records the force and, for a configurable joint, adds a freely turning replacement
 * from inside the callback. Others join two bodies and change one during the run: it is moved,
 * rescaled, switched on late or destroyed.
 */
#include "physics_test.h"

namespace Testing {
namespace {

/// Replaces a broken joint by a copy that turns freely, as a snapped branch does.
class Snapper : public Component, public JointBreakListener {
public:
    void OnJointBreak(Joint& joint, float force) override {
        forces.push_back(force);
        // Fixed joints are only recorded. The broken joint must still be readable here, since its
        // settings are copied.
        if (const auto* broken = dynamic_cast<ConfigurableJoint*>(&joint)) {
            auto& copy = Owner().Add<ConfigurableJoint>();
            copy.CopyFrom(*broken);
            // The limits come over with the copy, so without this the replacement could break
            // under the same load and call back again.
            copy.SetBreakForce(infinity);
            copy.SetBreakTorque(infinity);
            copy.Edit().SetAngularMotion(JointMotion::Free);
        }
    }

    // One entry per break, in order, so the size also tells how often a joint broke.
    std::vector<float> forces;
};

class Joints : public PhysicsTest {
protected:
    /// A weightless body of 100 kg and 10 kg·m², pinned to the world at its centre.
    ConfigurableJoint& Pinned() {
        auto& joint = Spawn(R"({"RigidBody": {"mass": 100, "inertiaTensor": 10, "useGravity": false, "angularDrag": 0},
            "ConfigurableJoint": {}})")
                          .Require<ConfigurableJoint>();
        // Everything starts locked, so a test frees just the motion it is about and the rest must
        // not move.
        joint.Edit().SetLinearMotion(JointMotion::Locked);
        joint.Edit().SetAngularMotion(JointMotion::Locked);
        return joint;
    }

    static RigidBody& BodyOf(const Joint& joint) { return joint.Owner().Require<RigidBody>(); }
};

TEST_F(Joints, ASevenMetreArmHoldsItsLoadWithTheCalculatedSag) {
    // The arm can turn only about x, where a spring holds it. The load hangs from the tip by a
    // joint that locks no rotation, so it passes on its weight but no torque of its own.
    Object& arm = Spawn(R"({
        "RigidBody": {"mass": 400, "canSleep": false}, "BoxCollider": {"center": [0, 0, 3.5], "size": [0.3, 0.3, 7]},
        "ConfigurableJoint": {"xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
            "angularYMotion": "Locked", "angularZMotion": "Locked",
            "angularXDrive": {"positionSpring": 4000000, "positionDamper": 400000}},
        "children": [{"position": [0, -1, 7], "RigidBody": {"mass": 1500, "drag": 1}, "BoxCollider": {},
            "ConfigurableJoint": {"connectedBody": "..", "anchor": [0, 1, 0],
                "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked"}}]})");
    RunSeconds(10.0);
    // The load pulls at 7 m and the arm's own weight at 3.5 m, together 11900 × gravity. Divided
    // by the spring of 4000000 that is about 0.029 rad, or 1.7 degrees of sag.
    const float torque = (1500.0f * 7.0f + 400.0f * 3.5f) * gravity;
    EXPECT_NEAR(Measured("sag / calculated", arm.Euler().x / (torque / 4000000.0f * radToDeg)), 1.0f, 0.05f);
    const auto& joint = arm.Require<Joint>();
    // The joint reports what it exerts on the arm: upwards for both weights together, 1500 + 400
    // kg, and a torque against the sag.
    EXPECT_THAT(joint.CurrentForce(), IsNear(Axis::up * 1900.0f * gravity, 200.0f));
    EXPECT_THAT(joint.CurrentTorque(), IsNear(-Axis::right * torque, 2000.0f));
}

TEST_F(Joints, AGrappleLiftsAndSwingsALogByContactAlone) {
    MakeGround();
    RigidBody& log = SpawnLog(0.28f, 1000.0f, Vec3(), 0.0f);
    Object& grapple = Instantiate(LoadTemplate("rig/grapple"), {.position = Vec3(0, 2, 0)});
    SetJaws(grapple, 60.0f);
    MoveGrapple(grapple, {0.0f, -1.2f, 0.0f}, 1.0f);
    SetJaws(grapple, -10.0f);
    RunSeconds(2.0);
    MoveGrapple(grapple, {0.0f, 2.0f, 0.0f}, 1.0f);
    // Taken in the grapple's own space and only after the lift, so that the log settling into the
    // closing jaws does not count as sliding.
    const Vec3 grip = grapple.InverseTransformPoint(log.Position());
    for (const Vec3& target : {Vec3(4, 2, 0), Vec3(-3, 2, 2), Vec3(3, 2, -2)}) {
        MoveGrapple(grapple, target, 2.0f);
    }
    RunSeconds(3.0);
    EXPECT_GT(log.Position().y, 3.0f);
    // Compared in the grapple's space again, which leaves out the swinging and turning of the
    // grapple itself.
    const Vec3 shift = grapple.InverseTransformPoint(log.Position()) - grip;
    EXPECT_LT(Measured("slide along the log, mm", std::abs(shift.z) * 1000.0f), 100.0f);
    EXPECT_LT(glm::length(shift), 0.2f);  // The jaws may seat it higher.

    // Opening the jaws must let the log fall back to the ground, as nothing but contact held it.
    SetJaws(grapple, 60.0f);
    RunSeconds(4.0);
    EXPECT_NEAR(log.Position().y, 0.27f, 0.03f);
}

TEST_F(Joints, BreakAtTheirForceOrTorqueInAnyDirection) {
    // The slanted directions show that the size of the load counts and not its parts: 1030 N along
    // (1, 1, 1) is only about 595 N on each axis, yet it must break a limit of 1000.
    for (const Vec3& direction : {Axis::right, -Axis::up, Normalized(Vec3(1, 1, 1)), Normalized(Vec3(-1, 0, 2))}) {
        for (const bool isTorque : {false, true}) {
            RigidBody& body = SpawnBody(R"({"RigidBody": {"mass": 100, "useGravity": false}, "FixedJoint": {}})");
            // Held as a Ref because the joint goes away when it breaks, and the test then asks
            // whether it is still there.
            const Ref<Joint> joint = body.Owner().Require<Joint>();
            isTorque ? joint->SetBreakTorque(1000.0f) : joint->SetBreakForce(1000.0f);
            const Snapper& snapper = body.Owner().Add<Snapper>();
            const auto load = [&](float amount) {
                RunWatching(0.5,
                            [&] { isTorque ? body.AddTorque(direction * amount) : body.AddForce(direction * amount); });
            };
            // The limit is bracketed by 3 per cent on either side: 970 must hold for half a second
            // and 1030 must not.
            load(970.0f);
            ASSERT_TRUE(joint);
            load(1030.0f);
            EXPECT_FALSE(joint);
            // The listener is told a force, so a joint broken by pure torque reports about zero.
            // The single entry also shows that the break was announced once.
            EXPECT_THAT(snapper.forces, testing::ElementsAre(testing::FloatNear(isTorque ? 0.0f : 1030.0f, 5.0f)));
        }
    }
}

TEST_F(Joints, ABreakCallbackCanAddTheJointThatTakesOver) {
    ConfigurableJoint& joint = Pinned();
    RigidBody& body = BodyOf(joint);
    // With the anchor 2 m behind the centre, 100 kg load the joint with 200 × gravity, about 1960
    // N·m. That is above the limit of 1500, so it breaks once gravity is on.
    joint.SetAnchor({0.0f, 0.0f, -2.0f});
    joint.SetBreakTorque(1500.0f);
    const Snapper& snapper = body.Owner().Add<Snapper>();
    body.SetUseGravity(true);
    body.SetDrag(2.0f);
    RunSeconds(8.0);
    // One break and one joint left: the broken one is gone and its replacement held. The body
    // swings about the old anchor at z = -2, and drag brings it to rest 2 m straight below.
    EXPECT_EQ(snapper.forces.size(), 1u);
    EXPECT_EQ(body.Owner().GetAll<Joint>().size(), 1u);
    EXPECT_THAT(body.Position(), IsNear(Vec3(0, -2, -2), 0.03f));
}

TEST_F(Joints, AWeakJointDoesNotStopWhatBreaksIt) {
    Spawn(R"({"RigidBody": {"mass": 20, "useGravity": false}, "BoxCollider": {}, "FixedJoint": {"breakForce": 5000}})");
    RigidBody& ram =
        SpawnBody(R"({"position": [0, 0, -3], "RigidBody": {"mass": 7000, "useGravity": false}, "BoxCollider": {}})");
    // Sharing its momentum with the 20 kg box costs the ram only about 0.02 m/s, as 7000 × 8 /
    // 7020 = 7.98. A joint that held on with more than its break force would take far more.
    ram.SetVelocity({0.0f, 0.0f, 8.0f});
    RunSeconds(1.0);
    EXPECT_GT(ram.Velocity().z, 7.8f);
}

TEST_F(Joints, ACopyMadeUnderLoadBehavesLikeItsSource) {
    const std::string json = R"({"rotation": [0, 40, 0], "RigidBody": {"isKinematic": true}, "children": [{
        "position": [0, 0, 1], "rotation": [10, 0, 20], "RigidBody": {"mass": 50, "canSleep": false},
        "ConfigurableJoint": {"connectedBody": "..", "anchor": [0, 0, -1], "axis": [1, 0.2, 0],
            "xMotion": "Locked", "yMotion": "Limited", "zMotion": "Locked", "linearLimit": 0.1,
            "angularXDrive": {"positionSpring": 900, "positionDamper": 90}, "targetRotation": [-10, 15, 0],
            "angularYZDrive": {"positionSpring": 2000, "positionDamper": 100}}}]})";
    // Three equal assemblies in the same place, without colliders and so without effect on each
    // other. One is left alone, one has its joint replaced during the run, and one is cloned
    // before it starts.
    Object& original = Spawn(json).Child(0);
    Object& copied = Spawn(json).Child(0);
    Object& cloned = Instantiate(*original.Parent()).Child(0);
    // By now the drives have moved the body off its starting pose. The copy has to take over the
    // source's rest pose, since measuring afresh from here would shift its targets.
    RunSeconds(0.4);
    auto& source = copied.Require<ConfigurableJoint>();
    // The copy is added before the source is destroyed, so the body is never without a joint.
    copied.Add<ConfigurableJoint>().CopyFrom(source);
    source.DestroyNow();
    RunSeconds(2.0);

    // The drives must have turned the body noticeably, or three bodies that never moved would
    // agree as well.
    EXPECT_GT(Angle(original.LocalRotation(), FromEuler({10, 0, 20})), 10.0f);
    for (const Object* twin : {&copied, &cloned}) {
        EXPECT_THAT(twin->Position(), IsNear(original.Position(), 0.001f));
        EXPECT_THAT(twin->Up(), IsNear(original.Up(), 0.001f));
    }
}

TEST_F(Joints, APositiveTargetHeadsForTheHighLimit) {
    ConfigurableJoint& joint = Pinned();
    JointSettings& settings = joint.Edit();
    settings.angularXMotion = JointMotion::Limited;
    settings.lowAngularXLimit.limit = -20.0f;
    settings.highAngularXLimit.limit = 70.0f;
    settings.angularXDrive = {2000.0f, 300.0f};
    // The first target lies inside the range from -20 to 70 and is reached. The other two lie
    // beyond it and must end at the limit on their own side, which would fail if the sign of the
    // twist were reversed.
    for (const auto& [target, reached] : {std::pair(45.0f, 45.0f), {100.0f, 70.0f}, {-60.0f, -20.0f}}) {
        joint.Edit().targetRotation = AngleAxis(target, Axis::right);
        RunSeconds(3.0);
        // DeltaAngle turns a reading such as 340 degrees into -20.
        EXPECT_NEAR(DeltaAngle(0.0f, joint.Owner().Euler().x), reached, 0.3f);
    }
}

TEST_F(Joints, EveryDriveReachesItsTarget) {
    const JointDrive drive{4000.0f, 800.0f};
    const struct {
        const char* name;
        std::function<void(JointSettings&)> configure;
        Vec3 position;
        Vec3 euler;
    } cases[] = {
        {"a hitch folds far",
         [&](JointSettings& s) {
             // The target of 170 lies beyond the limit, so the joint should stop at 160. A swing
             // this wide is still close to where a rotation starts to be shorter the other way
             // round.
             s.angularYMotion = JointMotion::Limited;
             s.angularYLimit.limit = 160.0f;
             s.targetRotation = FromEuler({0, 170, 0});
         },
         {},
         {0, 160, 0}},
        {"twist and swing",
         [&](JointSettings& s) {
             // All three angles are driven at once, so the order in which they are combined
             // matters, and the result must be the rotation that was asked for.
             s.SetAngularMotion(JointMotion::Free);
             s.targetRotation = FromEuler({50, -70, 30});
         },
         {},
         {50, -70, 30}},
        {"slerp",
         [&](JointSettings& s) {
             s.SetAngularMotion(JointMotion::Free);
             // The single slerp drive has to reach its target alone, in place of the separate
             // twist and swing drives.
             s.rotationDriveMode = RotationDriveMode::Slerp;
             s.targetRotation = FromEuler({-40, 120, 10});
         },
         {},
         {-40, 120, 10}},
        {"a leg along the secondary axis",
         [&](JointSettings& s) {
             s.yMotion = JointMotion::Free;
             // With the secondary axis along world z, the joint's y is world z, and the target of
             // 0.7 shows up there. The 5 along x must have no effect because that axis is still
             // locked.
             s.secondaryAxis = Axis::forward;
             s.targetPosition = {5.0f, 0.7f, 0.0f};
         },
         {0, 0, 0.7f},
         {}},
        {"swapped",
         [&](JointSettings& s) {
             s.xMotion = JointMotion::Free;
             // With the bodies swapped the target is measured from the other side, so +0.5 moves
             // this body to -0.5.
             s.swapBodies = true;
             s.targetPosition.x = 0.5f;
         },
         {-0.5f, 0, 0},
         {}},
        {"one radius over two axes",
         [&](JointSettings& s) {
             // The two limited axes share one circle of radius 1. The target (3, 4) is 5 away and
             // is drawn in to (0.6, 0.8); separate limits would have let it reach (1, 1).
             s.xMotion = s.zMotion = JointMotion::Limited;
             s.linearLimit.limit = 1.0f;
             s.targetPosition = {3.0f, 0.0f, 4.0f};
         },
         {0.6f, 0, 0.8f},
         {}},
    };
    for (const auto& each : cases) {
        ConfigurableJoint& joint = Pinned();
        JointSettings& settings = joint.Edit();
        // Set before the case's own settings, so that a case names only what differs and can still
        // override a drive.
        settings.xDrive = settings.yDrive = settings.zDrive = drive;
        settings.angularXDrive = settings.angularYZDrive = settings.slerpDrive = drive;
        each.configure(settings);
        RunSeconds(4.0);
        EXPECT_THAT(joint.Owner().Position(), IsNear(each.position, 0.005f)) << each.name;
        EXPECT_LT(Angle(joint.Owner().Rotation(), FromEuler(each.euler)), 0.5f) << each.name;
    }
}

TEST_F(Joints, DampersAloneReachTheTargetVelocities) {
    // Without a spring the force depends only on the difference in speed. The time constant is
    // mass over damper: 100 / 2000 = 0.05 s along an axis and 10 / 2000 = 0.005 s about one. One
    // second is therefore ample to reach the target.
    const JointDrive damper{0.0f, 2000.0f};
    const struct {
        const char* name;
        std::function<void(JointSettings&)> configure;
        Vec3 velocity;
        Vec3 spin;
    } cases[] = {
        {"along x",
         [&](JointSettings& s) {
             s.xMotion = JointMotion::Free;
             s.xDrive = damper;
             s.targetVelocity = {1.5f, 0.0f, 0.0f};
         },
         {1.5f, 0, 0},
         {}},
        {"twist",
         [&](JointSettings& s) {
             s.angularXMotion = JointMotion::Free;
             s.angularXDrive = damper;
             s.targetAngularVelocity = {2.0f, 0.0f, 0.0f};
         },
         {},
         {2, 0, 0}},
        {"swing",
         [&](JointSettings& s) {
             s.angularYMotion = JointMotion::Free;
             s.angularYZDrive = damper;
             s.targetAngularVelocity = {0.0f, -0.5f, 0.0f};
         },
         {},
         {0, -0.5f, 0}},
        {"slerp",
         [&](JointSettings& s) {
             s.angularZMotion = JointMotion::Free;
             s.rotationDriveMode = RotationDriveMode::Slerp;
             s.slerpDrive = damper;
             s.targetAngularVelocity = {0.0f, 0.0f, 0.5f};
         },
         {},
         {0, 0, 0.5f}},
    };
    for (const auto& each : cases) {
        ConfigurableJoint& joint = Pinned();
        each.configure(joint.Edit());
        RunSeconds(1.0);
        EXPECT_THAT(BodyOf(joint).Velocity(), IsNear(each.velocity, 1e-3f)) << each.name;
        EXPECT_THAT(BodyOf(joint).AngularVelocity(), IsNear(each.spin, 1e-3f)) << each.name;
        // Each case gets a fresh body, so no speed carries over to the next one.
        joint.Owner().Destroy();
    }
}

TEST_F(Joints, ASoftLimitGivesWayByTheLoadOverItsSpring) {
    // 200 N·m against 1000 N·m a radian: 11.46 degrees beyond the stop, whichever stop it is.
    const JointLimitSpring spring{1000.0f, 100.0f};
    const struct {
        const char* name;
        std::function<void(JointSettings&)> configure;
        Vec3 torque;
        Vec3 euler;
    } cases[] = {
        {"high twist",
         [&](JointSettings& s) {
             // The torque pushes past the upper stop: 20 + 11.46 = 31.46 degrees.
             s.angularXMotion = JointMotion::Limited;
             s.lowAngularXLimit.limit = -10.0f;
             s.highAngularXLimit.limit = 20.0f;
             s.angularXLimitSpring = spring;
         },
         Axis::right * 200.0f,
         {31.46f, 0, 0}},
        {"low twist",
         [&](JointSettings& s) {
             // The same range pushed the other way yields beyond the lower stop: -10 - 11.46 =
             // -21.46 degrees.
             s.angularXMotion = JointMotion::Limited;
             s.lowAngularXLimit.limit = -10.0f;
             s.highAngularXLimit.limit = 20.0f;
             s.angularXLimitSpring = spring;
         },
         -Axis::right * 200.0f,
         {-21.46f, 0, 0}},
        {"swing",
         [&](JointSettings& s) {
             // The swing has a single limit that holds on both sides, so a negative torque ends at
             // -(20 + 11.46) degrees.
             s.angularYMotion = JointMotion::Limited;
             s.angularYLimit.limit = 20.0f;
             s.angularYZLimitSpring = spring;
         },
         -Axis::up * 200.0f,
         {0, -31.46f, 0}},
    };
    for (const auto& each : cases) {
        ConfigurableJoint& joint = Pinned();
        each.configure(joint.Edit());
        // Drag lets the swinging die away within the run. It does not alter the angle at rest,
        // where there is no speed for it to act on.
        BodyOf(joint).SetAngularDrag(5.0f);
        RunWatching(6.0, [&] { BodyOf(joint).AddTorque(each.torque); });
        EXPECT_LT(Angle(joint.Owner().Rotation(), FromEuler(each.euler)), 0.05f) << each.name;
        joint.Owner().Destroy();
    }
}

TEST_F(Joints, AxesConfiguredInWorldSpaceKeepTheirWorldDirections) {
    ConfigurableJoint& joint = Pinned();
    joint.Owner().SetRotation(AngleAxis(90.0f, Axis::up));
    // The body is turned by 90 degrees about y, so its own x axis points along world -z. Were the
    // axes taken in the body's space, it would end at z = -1 and not at x = 1.
    joint.Edit().configuredInWorldSpace = true;
    joint.Edit().xMotion = JointMotion::Free;
    joint.Edit().xDrive = {4000.0f, 800.0f};
    joint.Edit().targetPosition = {1.0f, 0.0f, 0.0f};
    RunSeconds(3.0);
    EXPECT_THAT(joint.Owner().Position(), IsNear(Axis::right, 0.002f));
}

TEST_F(Joints, MassScalesAreKeptAndCopiedButChangeNothing) {
    const std::string json = R"({"RigidBody": {"mass": 100, "useGravity": false}, "children": [{
        "position": [0, -2, 0], "RigidBody": {"mass": 20, "inertiaTensor": 5}, "BoxCollider": {},
        "ConfigurableJoint": {"connectedBody": "..", "anchor": [0, 2, 0],
            "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked"}}]})";
    // The second assembly stands 10 m away, and the offset is subtracted before the two are
    // compared.
    const Vec3 apart(10.0f, 0.0f, 0.0f);
    Object& plain = Spawn(json).Child(0);
    Object& scaled = Spawn(json, {.position = apart}).Child(0);
    auto& joint = scaled.Require<ConfigurableJoint>();
    // Strongly unequal scales, so that any influence on the solution would make the two pendulums
    // part within the two seconds.
    joint.massScale = 5.0f;
    joint.connectedMassScale = 0.2f;
    auto& copy = scaled.Add<ConfigurableJoint>();
    copy.CopyFrom(joint);
    EXPECT_EQ(copy.massScale, 5.0f);
    EXPECT_EQ(copy.connectedMassScale, 0.2f);
    // The copy now holds the pendulum alone, which puts the copied joint to the test as well as
    // the copied numbers.
    joint.DestroyNow();
    for (Object* pendulum : {&plain, &scaled}) {
        pendulum->Require<RigidBody>().SetVelocity({3.0f, 0.0f, 0.0f});
    }
    RunSeconds(2.0);
    EXPECT_THAT(scaled.Position() - apart, IsNear(plain.Position(), 1e-4f));
    EXPECT_THAT(scaled.Parent()->Position() - apart, IsNear(plain.Parent()->Position(), 1e-4f));
}

TEST_F(Joints, ADraggedBrakeNeverPushesItsWheelOn) {
    ConfigurableJoint& joint = Pinned();
    joint.Edit().angularXMotion = JointMotion::Free;
    // The drive's torque is capped at 100 while the wheel turns many times.
    joint.Edit().angularXDrive = {200.0f, 0.0f, 100.0f};
    joint.Edit().angularXSlip = 35.0f;
    BodyOf(joint).SetAngularVelocity({40.0f, 0.0f, 0.0f});
    RunSeconds(2.0);
    // A steady torque of 100 on an inertia of 10 takes off 10 rad/s each second, so 40 falls to 20
    // in two. A spring tied to a fixed angle would pull forwards for about half of every turn and
    // brake far less.
    EXPECT_NEAR(BodyOf(joint).AngularVelocity().x, 40.0f - 2.0f * 100.0f / 10.0f, 0.2f);
}

TEST_F(Joints, WaitForAConnectedBodyThatWakesLaterAndLetGoOfOneThatIsDestroyed) {
    Object& root = Spawn(R"({"children": [
        {"name": "Load", "RigidBody": {"useGravity": false}, "FixedJoint": {"connectedBody": "../Hook"}},
        {"name": "Hook", "active": false, "position": [0, 1, 0], "RigidBody": {"isKinematic": true}}]})");
    auto& load = root.Find("Load")->Require<RigidBody>();
    // Gravity is off while the hook is inactive, so the load stays where it is until the joint has
    // something to hold on to.
    RunFrames(2);
    root.Find("Hook")->SetActive(true);
    load.SetUseGravity(true);
    RunSeconds(2.0);
    EXPECT_THAT(load.Position(), IsNear(Vec3(), 0.001f));
    // Asleep before the hook moves, so the next step also shows that moving the connected body
    // wakes the load.
    EXPECT_TRUE(load.IsSleeping());

    root.Find("Hook")->SetPosition({3.0f, 1.0f, 0.0f});
    RunSeconds(2.0);
    EXPECT_THAT(load.Position(), IsNear(Vec3(3, 0, 0), 0.001f));

    root.Find("Hook")->Destroy();
    // Without the hook nothing carries the load: one second of free fall is about 4.9 m, well past
    // -4.
    RunSeconds(1.0);
    EXPECT_LT(load.Position().y, -4.0f);
}

TEST_F(Joints, APooledPlantIsRescaledMovedAndAnchoredAnew) {
    Object& plant = Spawn(R"({"RigidBody": {"mass": 100}, "FixedJoint": {}, "children": [{
        "position": [0, 2, 0], "RigidBody": {"mass": 30}, "CapsuleCollider": {"radius": 0.1},
        "FixedJoint": {"connectedBody": "..", "anchor": [0, -1, 0]}}]})");
    RunSeconds(0.5);
    // The pose and scale change while the plant is inactive, as when a pooled object is reused. On
    // activation the joints must anchor at the new place and size, or they would pull the plant
    // back to the old ones.
    plant.SetActive(false);
    plant.SetPose({30.0f, 5.0f, 0.0f}, AngleAxis(90.0f, Axis::right));
    plant.SetLocalScale(Vec3(2.0f));
    plant.SetActive(true);
    RunSeconds(1.0);
    // The child's offset of 2 m doubles to 4 with the scale, and turning up by 90 degrees about x
    // makes it point along z: (30, 5, 0 + 4).
    EXPECT_THAT(plant.Child(0).Position(), IsNear(Vec3(30, 5, 4), 0.01f));
    // The radius grows from 0.1 to 0.2 and the half length from 1 to 2, now along z.
    EXPECT_THAT(plant.Child(0).Require<Collider>().WorldBounds().extents, IsNear(Vec3(0.2f, 0.2f, 2.0f), 0.01f));
}

TEST_F(Joints, JoinedBodiesCollideOnlyIfAsked) {
    // No motion of this joint is locked, so only contact between the two boxes can keep the child
    // at y = 1.
    Object& base = Spawn(R"({"RigidBody": {"isKinematic": true}, "BoxCollider": {}, "children": [{
        "position": [0, 1, 0], "RigidBody": {}, "BoxCollider": {},
        "ConfigurableJoint": {"connectedBody": "..", "enableCollision": true}}]})");
    RunSeconds(2.0);
    EXPECT_NEAR(base.Child(0).Position().y, 1.0f, 0.01f);
    // Changed while the child is resting on its parent: the contact must end at once and the child
    // fall through.
    base.Child(0).Require<Joint>().SetEnableCollision(false);
    RunSeconds(1.0);
    EXPECT_LT(base.Child(0).Position().y, -3.0f);
}

}  // namespace
}  // namespace Testing
