/*
 * Plays out small scenes and compares what their Recorders wrote down with the callbacks that
 * should have come. One test drops a ball on the ground and follows it through landing, jumping,
 * freezing and destruction. The trigger tests share a static zone around the origin: they put
 * colliders in its way, run steps, and read the zone's list. HeardNextStep empties that list, so
 * an expectation on it covers just what came since it was last emptied.
 */
#include "physics_test.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using Collisions = PhysicsTest;

TEST_F(Collisions, BeginStayAndEndOnBothSidesAndOnTheBody) {
    Recorder& ground = MakeGround().Owner().Add<Recorder>();
    RigidBody& body = SpawnBody(R"({"position": [1, 2.5, 2], "RigidBody": {"mass": 10}, "Recorder": {},
        "children": [{"name": "Ball", "SphereCollider": {}, "Recorder": {}}]})");
    auto& onBody = body.Owner().Require<Recorder>();
    auto& onCollider = body.Owner().Child(0).Require<Recorder>();
    RunSeconds(3.0);

    EXPECT_THAT(ground.Take(), ElementsAre("hit Ball"));
    EXPECT_THAT(onBody.Take(), ElementsAre("hit Ground"));
    EXPECT_THAT(onCollider.Take(), ElementsAre("hit Ground"));
    // The ball's underside starts 2 m above the ground, so it lands at √(2 · 9.81 · 2) ≈ 6.3 m/s.
    // The sign is up because, seen from the falling body, the ground comes towards it.
    EXPECT_THAT(onBody.impactVelocity, IsNear(Axis::up * std::sqrt(2.0f * gravity * 2.0f), 0.1f));
    EXPECT_THAT(onBody.contact.point, IsNear(Vec3(1, 0, 2), 0.002f));
    EXPECT_THAT(onBody.contact.normal, IsNear(Axis::up, 1e-5f));
    EXPECT_THAT(ground.contact.normal, IsNear(-Axis::up, 1e-5f));
    // It ends as still as it began, so the ground has taken all that gravity gave, asleep or not.
    ASSERT_TRUE(body.IsSleeping());
    EXPECT_THAT(onBody.impulse, IsNear(Axis::up * 10.0f * gravity * 3.0f, 1.0f));

    body.SetVelocity({0.0f, 3.0f, 0.0f});
    RunSeconds(0.2);
    EXPECT_THAT(onBody.Take(), ElementsAre("left Ground"));
    RunSeconds(1.0);
    body.SetKinematic(true);
    RunFrames();
    body.SetKinematic(false);
    RunFrames();
    body.Owner().Destroy();
    RunFrames(2);
    // The first pair is the jump, which lasts 2 · 3 / 9.81 ≈ 0.61 s, and its landing; the second
    // is the freeze and the thaw. Destroying the body adds no third "left".
    EXPECT_THAT(ground.Take(), ElementsAre("left Ball", "hit Ball", "left Ball", "hit Ball"));
}

class TriggerRules : public PhysicsTest {
protected:
    // The body text is pasted in front of the collider, so a fragment has to bring its own
    // trailing comma.
    Object& Visitor(const Vec3& position, std::string_view body = R"("RigidBody": {"useGravity": false},)") {
        return Spawn(fmt::format(R"({{"name": "Visitor", {} "SphereCollider": {{}}, "Recorder": {{}}}})", body),
                     {.position = position});
    }

    std::vector<std::string> HeardNextStep() {
        RunFrames();
        return zone.Take();
    }

    Recorder& zone =
        Spawn(R"({"name": "Zone", "BoxCollider": {"size": 4, "isTrigger": true}, "Recorder": {}})").Require<Recorder>();
};

TEST_F(TriggerRules, EachColliderOfAPassingBodyEntersStaysAndExitsUnhindered) {
    RigidBody& body =
        SpawnBody(R"({"position": [-6, 0, 0], "RigidBody": {"useGravity": false}, "Recorder": {}, "children": [
        {"name": "Nose", "position": [1, 0, 0], "BoxCollider": {}}, {"name": "Tail", "SphereCollider": {}}]})");
    body.SetVelocity({5.0f, 0.0f, 0.0f});
    RunSeconds(3.0);
    EXPECT_THAT(zone.heard, ElementsAre("enter Nose", "enter Tail", "exit Nose", "exit Tail"));
    // One Recorder on the body hears for both of its colliders, hence each event twice.
    EXPECT_THAT(body.Owner().Require<Recorder>().heard,
                ElementsAre("enter Zone", "enter Zone", "exit Zone", "exit Zone"));
    // At 5 m/s and 60 steps a second that is 60 steps of overlap: one enter, then 59 stays, for
    // each of two colliders.
    EXPECT_NEAR(zone.stays, 2 * 59, 2);  // Five metres each.
    EXPECT_EQ(body.Velocity().x, 5.0f);
}

TEST_F(TriggerRules, SpawnedAndTeleportedBodiesCountWhetherOrNotKinematic) {
    for (const char* body : {R"("RigidBody": {"useGravity": false},)", R"("RigidBody": {"isKinematic": true},)"}) {
        Object& visitor = Visitor({}, body);
        EXPECT_THAT(HeardNextStep(), ElementsAre("enter Visitor"));
        // The zone's edge is at (2, 2), which is √(0.4² + 0.4²) ≈ 0.57 away, just more than the
        // sphere's radius of 0.5.
        visitor.SetPosition({2.4f, 2.4f, 0.0f});  // Inside the zone's box of reach, but off its corner.
        EXPECT_THAT(HeardNextStep(), ElementsAre("exit Visitor"));
        visitor.SetPosition({2.4f, 0.0f, 0.0f});
        EXPECT_THAT(HeardNextStep(), ElementsAre("enter Visitor"));
        visitor.SetPosition({90.0f, 0.0f, 0.0f});
        EXPECT_THAT(HeardNextStep(), ElementsAre("exit Visitor"));
    }
}

TEST_F(TriggerRules, SleepingAndFreezingChangeNothingAndATriggerFindsASleeper) {
    auto& body = Visitor({}).Require<RigidBody>();
    RunSeconds(2.0);
    ASSERT_TRUE(body.IsSleeping());
    EXPECT_EQ(zone.stays, 119);

    zone.Owner().SetActive(false);
    RunFrames();
    zone.Owner().SetActive(true);
    // The first enter dates from the spawn, as nothing has emptied the list since; the second
    // comes from switching the zone back on, with no exit between them.
    EXPECT_THAT(HeardNextStep(), ElementsAre("enter Visitor", "enter Visitor"));
    EXPECT_TRUE(body.IsSleeping());

    for (const bool kinematic : {true, false}) {
        body.SetKinematic(kinematic);
        EXPECT_THAT(HeardNextStep(), IsEmpty());
    }
    zone.Owner().SetPosition({50.0f, 0.0f, 0.0f});
    EXPECT_THAT(HeardNextStep(), ElementsAre("exit Visitor"));
}

TEST_F(TriggerRules, TriggersMeetTriggersButStaticNeverMeetsStatic) {
    Visitor({}, "");
    EXPECT_THAT(HeardNextStep(), IsEmpty());
    Object& sensor = Spawn(R"({"name": "Sensor", "RigidBody": {"isKinematic": true}, "Recorder": {},
        "SphereCollider": {"isTrigger": true}, "children": [{"name": "Own", "position": [0, 0.1, 0], "BoxCollider": {}}]})");
    EXPECT_THAT(HeardNextStep(), UnorderedElementsAre("enter Sensor", "enter Own"));
    // Two enters are the sensor's sphere and its child's box meeting the zone. The box also
    // overlaps the visitor, but neither of those is a trigger, so that pair reports nothing.
    EXPECT_THAT(sensor.Require<Recorder>().heard, UnorderedElementsAre("enter Zone", "enter Zone", "enter Visitor"));
}

TEST_F(TriggerRules, NoExitComesOnDeactivationOrDestruction) {
    Object& visitor = Visitor({});
    EXPECT_THAT(HeardNextStep(), ElementsAre("enter Visitor"));
    visitor.SetActive(false);
    EXPECT_THAT(HeardNextStep(), IsEmpty());
    visitor.SetActive(true);
    EXPECT_THAT(HeardNextStep(), ElementsAre("enter Visitor"));
    visitor.Destroy();
    RunFrames(2);
    EXPECT_THAT(zone.heard, IsEmpty());
    EXPECT_EQ(zone.stays, 0);
}

TEST_F(TriggerRules, ACallbackMayDeactivateItsOwnObjectOrDestroyTheOthers) {
    const std::array visitors{&Visitor({-1, 0, 0}), &Visitor({1, 0, 0})};
    zone.onEnter = [&] { zone.Owner().SetActive(false); };
    // Both visitors are inside, yet one enter is heard: once the callback has switched the zone
    // off, the second is dropped.
    EXPECT_THAT(HeardNextStep(), ElementsAre("enter Visitor"));

    // This destroys even the visitor whose enter is being reported, while the step's events are
    // still going out.
    zone.onEnter = [&] { std::ranges::for_each(visitors, &Object::DestroyNow); };
    zone.Owner().SetActive(true);
    EXPECT_THAT(HeardNextStep(), ElementsAre("enter Visitor"));
    EXPECT_THAT(HeardNextStep(), IsEmpty());
}

}  // namespace
}  // namespace Testing
