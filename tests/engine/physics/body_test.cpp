/*
 * Checks rigid bodies against values worked out by hand: mass and inertia, drag, nesting, rest and
 * sleep, burial, friction, bounce, layers and refused input. A test typically spawns objects from
 * JSON, lets simulated time pass with RunFrames or RunSeconds, and compares the pose, velocity or
 * impulse with a formula. Changes made between two runs are part of the test, since bodies that
 * have come to rest must react to them. One test makes random changes instead and asks only that
 * the simulation survives with finite positions.
 */
#include <random>

#include "physics_test.h"

namespace Testing {
namespace {

using Bodies = PhysicsTest;
using testing::HasSubstr;

TEST_F(Bodies, TakeTheirMassFromTheSolidCollidersDownToTheNextBody) {
    // The 12 kg are shared by the two solid unit boxes at x = 0 and x = 2, 6 kg each, so the
    // centre lies at x = 1. A 6 kg unit cube has an inertia of 1 about its own centre: two of them
    // give 2 about x, and 2 × (1 + 6 × 1²) = 14 about y and z. The trigger and the child with a
    // body of its own must add nothing.
    RigidBody& body = SpawnBody(R"({"active": false, "RigidBody": {"mass": 12}, "BoxCollider": {}, "children": [
        {"position": [2, 0, 0], "BoxCollider": {}},
        {"position": [0, 9, 0], "SphereCollider": {"isTrigger": true}},
        {"position": [0, 0, 9], "RigidBody": {}, "BoxCollider": {}}]})");
    // The same figures are expected while the object is still inactive and again once it is
    // active.
    for (const bool active : {false, true}) {
        body.Owner().SetActive(active);
        RunFrames();
        EXPECT_THAT(body.CenterOfMass(), IsNear(Vec3(1, 0, 0), 1e-5f));
        EXPECT_THAT(body.InertiaTensor(), IsNear(Vec3(2, 14, 14), 1e-4f));
    }
    // The solid boxes span x from -0.5 to 2.5 and y up to 0.5, so the far point is clamped to that
    // corner. Counting the trigger at y = 9 would give a much higher point.
    EXPECT_THAT(body.ClosestPointOnBounds(body.Position() + Vec3(9, 9, 0)) - body.Position(),
                IsNear(Vec3(2.5f, 0.5f, 0), 1e-4f));

    // A tensor set by hand outlives a change of mass. Only the reset goes back to the shapes,
    // which at 24 kg give twice the first figures.
    body.SetInertiaTensor({1.0f, 2.0f, 3.0f});
    body.SetMass(24.0f);
    EXPECT_THAT(body.InertiaTensor(), IsNear(Vec3(1, 2, 3), 0.0f));
    body.ResetInertiaTensor();
    EXPECT_THAT(body.InertiaTensor(), IsNear(Vec3(4, 28, 28), 2e-4f));
    body.SetMass(12.0f);
    // A centre set by hand is not stretched by the scale, whereas the one taken from the shapes
    // moves from x = 1 to x = 2.
    body.SetCenterOfMass({0.0f, -1.0f, 0.0f});
    body.Owner().SetLocalScale(Vec3(2.0f));
    EXPECT_THAT(body.CenterOfMass(), IsNear(Vec3(0, -1, 0), 0.0f));
    body.ResetCenterOfMass();
    EXPECT_THAT(body.CenterOfMass(), IsNear(Vec3(2, 0, 0), 1e-5f));
    // Taking the second box away leaves one 2 m cube with all 12 kg: 12 / 12 × (2² + 2²) = 8 about
    // each axis. No frame runs in between, so the new parent has to count at once.
    Object& part = body.Owner().Child(0);
    part.SetParent(nullptr);
    EXPECT_THAT(body.InertiaTensor(), IsNear(Vec3(8.0f), 1e-4f));
    EXPECT_EQ(part.Require<Collider>().AttachedBody(), nullptr);
}

TEST_F(Bodies, AnswerToPushesDragAndTheSpinCap) {
    RigidBody& body = SpawnBody(R"({"RigidBody": {"mass": 10, "inertiaTensor": 2, "centerOfMass": [0, 1, 0],
        "useGravity": false, "angularDrag": 0}})");
    // The push of 20 N·s lands 1 m above the centre of mass. It gives 20 / 10 = 2 m/s, and a spin
    // of 20 × 1 / 2 = 10 rad/s about x.
    body.AddImpulseAt({0.0f, 0.0f, 20.0f}, {0.0f, 2.0f, 0.0f});
    RunFrames(2);
    EXPECT_THAT(body.Velocity(), IsNear(Vec3(0, 0, 2), 1e-5f));
    EXPECT_THAT(body.AngularVelocity(), IsNear(Vec3(10, 0, 0), 1e-4f));
    // One metre above the centre the spin adds 10 m/s to the 2 m/s of the body.
    EXPECT_THAT(body.PointVelocity(body.WorldCenterOfMass() + Axis::up), IsNear(Vec3(0, 0, 12), 1e-3f));

    // Drag 2 over half a second leaves 1/e of the speed. The angular drag is zero, so the spin of
    // 10 can come down to 4 only through the cap.
    body.SetDrag(2.0f);
    body.SetMaxAngularVelocity(4.0f);
    RunSeconds(0.5);
    EXPECT_NEAR(body.Velocity().z, 2.0f / 2.718f, 0.01f);
    EXPECT_NEAR(body.AngularVelocity().x, 4.0f, 1e-4f);
}

TEST_F(Bodies, DragIsARateAndTakesNothingFromTheWeightOfABodyAtRest) {
    for (const float rate : {0.5f, 20.0f}) {
        RigidBody& body = SpawnBody(R"({"RigidBody": {"useGravity": false}})");
        body.SetDrag(rate);
        body.SetAngularDrag(rate);
        body.SetVelocity({0.0f, 0.0f, 4.0f});
        body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
        // After 1 / rate seconds an exponential decay has left 1/e of the speed, whatever the
        // rate: 4 m/s becomes about 1.47, after 2 s at rate 0.5 and after 0.05 s at rate 20.
        RunSeconds(1.0 / rate);
        EXPECT_NEAR(body.Velocity().z, 4.0f / std::numbers::e_v<float>, 0.004f) << rate;
        EXPECT_NEAR(body.AngularVelocity().y, 2.0f / std::numbers::e_v<float>, 0.002f) << rate;
        body.Owner().Destroy();
    }

    // A heavily damped piece hanging from its pivot, as a snapped branch does, and one lying on the ground.
    MakeGround();
    RigidBody& hanging = SpawnBody(R"({"position": [0, 5, 0], "RigidBody": {"mass": 40, "drag": 20, "angularDrag": 20},
        "BoxCollider": {}, "FixedJoint": {}})");
    RigidBody& lying = SpawnBody(R"({"position": [5, 0.5, 0], "RigidBody": {"mass": 40, "drag": 20, "angularDrag": 20},
        "BoxCollider": {}, "Recorder": {}})");
    RunSeconds(1.0);
    auto& recorder = lying.Owner().Require<Recorder>();
    // Cleared once the box has settled, so that the sum covers one second. Over that time the
    // impulse in N·s equals the weight in N, and heavy drag must not make either the joint or the
    // ground report less.
    recorder.impulse = Vec3();
    RunSeconds(1.0);
    EXPECT_THAT(hanging.Owner().Require<Joint>().CurrentForce(), IsNear(Axis::up * 40.0f * gravity, 1.0f));
    EXPECT_THAT(recorder.impulse, IsNear(Axis::up * 40.0f * gravity, 1.0f));
}

TEST_F(Bodies, NestedOnesMoveOnTheirOwnUnlessKinematicAndAreTeleportedTogether) {
    MakeGround();
    // The outer body has no collider and no gravity, so it glides freely. Its first child is
    // dynamic and rests on the ground, its second is kinematic and floats with its centre at 5.5.
    RigidBody& outer = SpawnBody(R"({"position": [0, 0.5, 0], "RigidBody": {"useGravity": false}, "children": [
        {"RigidBody": {}, "BoxCollider": {}},
        {"position": [0, 5, 0], "RigidBody": {"isKinematic": true}, "BoxCollider": {}}]})");
    Object& resting = outer.Owner().Child(0);
    RunSeconds(2.0);
    ASSERT_TRUE(resting.Require<RigidBody>().IsSleeping());

    // In one second the outer body travels 3 m. The dynamic child must stay at x = 0, while the
    // kinematic one is carried along: the ray at x = 3 meets its top at 5.5 + 0.5 = 6.
    outer.SetVelocity({3.0f, 0.0f, 0.0f});
    RunSeconds(1.0);
    EXPECT_THAT(resting.Position(), IsNear(Vec3(0, 0.5f, 0), 0.002f));
    EXPECT_NEAR(Physics::Raycast({{3, 9, 0}, -Axis::up})->point.y, 6.0f, 0.002f);

    // Setting the position is a teleport of 20 m along z, which the dynamic child shares although
    // it ignored the gliding. It keeps its own x of 0, and the outer body keeps its velocity.
    outer.Owner().SetPosition({3.0f, 0.5f, 20.0f});
    RunFrames();
    EXPECT_THAT(resting.Position(), IsNear(Vec3(0, 0.5f, 20), 0.002f));
    EXPECT_EQ(outer.Velocity().x, 3.0f);
}

TEST_F(Bodies, EveryShapeComesToRestOnEveryKindOfFloor) {
    MakeGround();
    // The top of this box is at 1.5 + 0.5 = 2 and the mesh lies at 4. With the ground at 0 these
    // are the three floor heights used below, each floor centred at x = 5 × its height.
    Spawn(R"({"position": [10, 1.5, 0], "BoxCollider": {"size": [8, 1, 80]}})");
    Spawn(R"({"position": [20, 4, 0], "MeshCollider": {"mesh": {
        "points": [[-4, 0, -40], [4, 0, -40], [-4, 0, 40], [4, 0, 40]], "triangles": [0, 2, 1, 1, 2, 3]}}})");
    // Each shape is sized to rest with its origin 0.3 above the floor: half of the box's height, a
    // radius, half the width of the wheel lying on its side, or the depth of the mesh's base. One
    // expected height therefore serves them all.
    const std::array shapes{
        R"("BoxCollider": {"size": [2, 0.6, 1]})",
        R"("SphereCollider": {"radius": 0.3})",
        R"("CapsuleCollider": {"radius": 0.3, "height": 3, "direction": "Z"})",
        R"("WheelCollider": {"radius": 0.3})",
        R"("rotation": [0, 0, 90], "WheelCollider": {"radius": 1, "width": 0.6})",
        R"("MeshCollider": {"mesh": {"points": [[-1, -0.3, -1], [1, -0.3, -1], [0, -0.3, 1], [0, 0.4, 0]]}})",
    };
    std::vector<std::pair<RigidBody*, float>> dropped;
    for (const float floor : {0.0f, 2.0f, 4.0f}) {
        for (size_t index = 0; index < shapes.size(); ++index) {
            const std::string json =
                fmt::format(R"({{"RigidBody": {{"mass": 200, "angularDrag": 1}}, {}}})", shapes[index]);
            // Shapes stand 5 m apart along z, from -12 to 13, so they do not touch each other, and
            // start 1.2 m above their resting height.
            dropped.emplace_back(&SpawnBody(json, {.position = Vec3(floor * 5.0f, floor + 1.5f, index * 5.0f - 12.0f)}),
                                 floor);
        }
    }
    RunSeconds(8.0);
    for (const auto& [body, floor] : dropped) {
        EXPECT_NEAR(body->Position().y, floor + 0.3f, 0.015f) << body->LogName();
        EXPECT_TRUE(body->IsSleeping()) << body->LogName();
    }
}

TEST_F(Bodies, SleepersWakeWhenHitOrWhenTheirSupportGoes) {
    MakeGround();
    const std::string crate = R"({"RigidBody": {"mass": 50}, "BoxCollider": {}})";
    RigidBody& bottom = SpawnBody(crate, {.position = Vec3(0, 0.5f, 0)});
    RigidBody& top = SpawnBody(crate, {.position = Vec3(0, 1.5f, 0)});
    RunSeconds(2.0);
    // The upper crate must really be asleep, or its fall would not show that losing the support
    // wakes it.
    ASSERT_TRUE(top.IsSleeping());
    bottom.Owner().Destroy();
    RunSeconds(2.0);
    EXPECT_NEAR(top.Position().y, 0.5f, 0.01f);

    ASSERT_TRUE(top.IsSleeping());
    // A gap of 1 m separates the two crates, so at 8 m/s the hit comes early in the second that
    // follows.
    SpawnBody(crate, {.position = Vec3(-2, 0.5f, 0)}).SetVelocity({8.0f, 0.0f, 0.0f});
    RunSeconds(1.0);
    EXPECT_GT(top.Position().x, 0.5f);
}

TEST_F(Bodies, WhatIsBuriedRisesNoFasterThanItMay) {
    MakeGround();
    RigidBody& wheel = SpawnBody(R"({"position": [0, -0.1, 0], "WheelCollider": {"radius": 0.3, "width": 1},
        "RigidBody": {"maxDepenetrationVelocity": 0.001}})");
    // The wheel starts with its lowest point 0.4 m under the ground. It is expected to climb about
    // 0.1 m in the first second, not the millimetre that 0.001 m/s would give, and to be fully out
    // by the fifth. The getter still returns the value that was set.
    RunSeconds(1.0);
    EXPECT_NEAR(wheel.Position().y, 0.0f, 0.01f);
    RunSeconds(4.0);
    EXPECT_NEAR(wheel.Position().y, 0.3f, 0.01f);
    EXPECT_EQ(wheel.MaxDepenetrationVelocity(), 0.001f);
}

TEST_F(Bodies, MaterialsSetGripAndBounce) {
    MakeGround();
    RigidBody& sledge = SpawnBody(R"({"position": [0, 0.1, 0], "RigidBody": {}, "BoxCollider": {"size": [1, 0.2, 2],
        "material": {"dynamicFriction": 0.1, "frictionCombine": "Minimum"}}})");
    RigidBody& ball = SpawnBody(R"({"position": [5, 5.5, 0], "RigidBody": {},
        "SphereCollider": {"material": {"bounciness": 1}}})");
    // With the combine mode at minimum, the sledge's 0.1 decides and it loses 0.1 × gravity in
    // speed each second.
    sledge.SetVelocity({0.0f, 0.0f, 5.0f});
    RunSeconds(1.5);
    EXPECT_NEAR(sledge.Velocity().z, 5.0f - 0.1f * gravity * 1.5f, 0.02f);
    // The ball falls 5 m and is expected to leave with half its speed, so it rises 5 × 0.5² = 1.25
    // m. The fall takes about 1 s and the rise 0.5 s, which puts the ball near its highest point
    // at 1.5 s.
    EXPECT_NEAR(ball.Position().y, 0.5f + 5.0f * Square(0.5f), 0.1f);
}

TEST_F(Bodies, TheLayerMatrixAndIgnoredPairsLetThingsPass) {
    Content::AddFile("settings/layers.json", R"(["Default", "Floor", "Ghost"])");
    Content::AddFile("settings/physics.json",
                     R"({"collisions": [{"layer": "Floor", "meets": {"except": ["Ghost"]}}]})");
    Object& floor = Spawn(R"({"layer": "Floor", "BoxCollider": {"size": [20, 1, 20]}})");
    std::array<Object*, 3> crates{};
    for (int index = 0; index < 3; ++index) {
        crates[index] = &Spawn(R"({"RigidBody": {}, "BoxCollider": {}})", {.position = Vec3(index * 3, 1, 0)});
    }
    RunSeconds(2.0);
    // The rules change under crates that already lie on the floor, so a contact that exists must
    // be given up too.
    crates[1]->SetLayer(Layer::Named("Ghost"));
    Physics::IgnoreCollision(crates[2]->Require<Collider>(), floor.Require<Collider>());
    // Switching the crate off and on shows that the ignored pair outlasts the collider's absence.
    // A free fall of one second is about 4.9 m, which takes a crate from 1 to below -3.
    crates[2]->SetActive(false);
    crates[2]->SetActive(true);
    RunSeconds(1.0);
    EXPECT_NEAR(crates[0]->Position().y, 1.0f, 0.01f);
    EXPECT_LT(crates[1]->Position().y, -3.0f);
    EXPECT_LT(crates[2]->Position().y, -3.0f);
}

// Most useful under the sanitizers: the simulation keeps plain pointers between things that come and go in any order.
TEST_F(Bodies, SurviveAnyOrderOfComingAndGoing) {
    MakeGround();
    const std::string json = R"({"position": [0, 2, 0], "RigidBody": {"mass": 50}, "BoxCollider": {}, "Recorder": {},
        "children": [
            {"position": [1, 0, 0], "SphereCollider": {"isTrigger": true, "radius": 2}},
            {"position": [0, 1, 0], "RigidBody": {"mass": 30}, "WheelCollider": {},
             "FixedJoint": {"connectedBody": "..", "breakForce": 9000}}]})";
    Object& pile = Object::Create("Pile");
    // A fixed seed, so that a failing sequence can be run again.
    std::mt19937 random(7);
    for (int turn = 0; turn < 3000; ++turn) {
        // Refilling keeps something to change: an empty component list would make the remainders
        // below divide by zero.
        if (pile.GetAllInChildren<RigidBody>().size() < 12) {
            Spawn(json, {.parent = &pile});
        }
        const auto components = pile.GetAllInChildren<Component>(Search::WithInactive);
        Component& component = *components[random() % components.size()];
        Object& object = component.Owner();
        Object& other = components[random() % components.size()]->Owner();
        RigidBody* body = object.Get<RigidBody>();
        // One of these runs per turn. They capture locals by reference and so must be called
        // within the turn. Two need a body and do nothing without one, and the reparenting falls
        // back to the pile where the other object lies within the moved one, which would otherwise
        // close a loop.
        const std::array<std::function<void()>, 10> changes{
            [&] { component.SetEnabled(!component.IsEnabled()); },
            [&] { component.DestroyNow(); },
            [&] { object.SetActive(!object.IsActiveSelf()); },
            [&] { object.Destroy(); },
            [&] { object.SetParent(other.IsWithin(object) ? &pile : &other); },
            [&] { object.SetPosition(Vec3(random() % 5, 1, random() % 5)); },
            [&] { object.SetLocalScale(Vec3(0.8f + random() % 3 * 0.2f)); },
            [&] { body ? body->SetKinematic(!body->IsKinematic()) : void(); },
            [&] { body ? object.Add<FixedJoint>().SetConnectedBody(other.Get<RigidBody>()) : void(); },
            [&] {
                // The hit is of no interest; the query just has to cope with whatever changed
                // since the last step.
                Physics::Raycast({{1, 9, 1}, -Axis::up});
            },
        };
        changes[random() % changes.size()]();
        // Zero or one frame, so that several changes can pile up before a step sees them.
        RunFrames(static_cast<int>(random() % 2));
    }
    for (const RigidBody* body : pile.GetAllInChildren<RigidBody>()) {
        EXPECT_TRUE(IsFinite(body->Position()));
    }
    // Joints that lost their body may have reported this. Whether it happened depends on the
    // sequence, so the answer is ignored.
    std::ignore = TakeError("has no RigidBody");
}

TEST_F(Bodies, BadInputIsRefusedByName) {
    for (const auto& [json, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"RigidBody": {"mass": 0}})", "mass must be"},
             {R"({"BoxCollider": {"size": [1, -1, 1]}})", "size must be"},
             {R"({"WheelCollider": {"radius": 0}})", "radius must be"},
             {R"({"HeightFieldCollider": {"resolution": [1, 9]}})", "samples a side"},
             {R"({"MeshCollider": {"mesh": {"points": [[0, 0, 0]], "triangles": [0, 0, 1]}}})", "names point 1"},
         }) {
        EXPECT_THAT(MessageThrownBy([&] { Spawn(json); }), HasSubstr(message));
    }
    RigidBody& body = SpawnBody(R"({"RigidBody": {}})");
    EXPECT_THAT(MessageThrownBy([&] { body.AddImpulse(Vec3(NAN)); }), HasSubstr("must be finite"));
    // Unlike the cases above, a joint without a body does not throw on spawning; the error is
    // reported and picked up after a frame.
    Spawn(R"({"FixedJoint": {}})");
    RunFrames();
    EXPECT_TRUE(TakeError("has no RigidBody"));
}

TEST_F(Bodies, TheShippedSettingsLoad) {
    // Reads the layers and collisions from the real content folder, so editing those files can
    // fail this test.
    Content::AddFolder(SourceFolder() / "content");
    EXPECT_TRUE(Physics::LayersMeet(Layer::Named("Truck"), Layer::Named("TerrainPlant")));
    EXPECT_FALSE(Physics::LayersMeet(Layer::Named("TerrainGround"), Layer::Named("TerrainPlant")));
}

}  // namespace
}  // namespace Testing
