/*
 * Plays animation states described in JSON on a spawned object and checks what they do to a
 * child's transform and to a component's methods. Make spawns the object with the given Animator
 * fields and sets glow and arm, so it has to run before either is used. Glow records what the
 * clips call, which lets the tests check both the values and the number of calls.
 */
#include "engine/render/animation/animator.h"

#include "engine/render/register.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;

class Glow : public Component {
public:
    static void Describe(Type<Glow>& type) {
        // Clips and onEnd lists reach these methods by text such as Glow.SetLevel, so the names
        // must match the JSON.
        type.Method("SetLevel", &Glow::SetLevel).Method("SetTint", &Glow::SetTint).Method("Count", &Glow::Count);
    }

    void SetLevel(float value) {
        level = value;
        ++writes;
    }
    void SetTint(const Color& value) { tint = value; }
    void Count() { ++ends; }

    // Lies outside the values that the clips write, so a level that was not set stands out.
    float level = -1.0f;
    Color tint;
    int writes = 0;
    int ends = 0;
};

class AnimatorTest : public Testing::EngineTest {
protected:
    AnimatorTest() {
        RegisterRenderTypes();
        RegisterType<Glow>();
        // An eighth of a second is exact in binary, so the times add up without rounding.
        frameSeconds = 0.125;
    }

    Animator& Make(const std::string& fields) {
        Object& object = Spawn(R"({"Glow": {}, "children": [{"name": "Arm", "position": [1, 0, 0]}], "Animator": {)" +
                               fields + "}}");
        glow = object.Get<Glow>();
        arm = object.Find("Arm");
        return object.Require<Animator>();
    }

    Glow* glow = nullptr;
    Object* arm = nullptr;
};

TEST_F(AnimatorTest, AParameterStartsALoopAndClearingItFadesBackToRest) {
    Animator& animator = Make(R"("parameters": {"Lit": false}, "layers": [{"states": [
        {"name": "Calm", "transitions": [{"to": "Pulse", "when": {"Lit": true}}]},
        {"name": "Pulse", "onEnd": ["Glow.Count"], "transitions": [{"to": "Calm", "when": {"Lit": false}, "fade": 0.5}],
         "clip": {"loop": true, "numbers": {"Glow.SetLevel": [[0, 2], [1, 10]]},
                  "colors": {"Glow.SetTint": [[0, "#000000"], [1, "#ff0000"]]},
                  "poses": {"Arm": {"position": [[0, [1, 0, 0]], [1, [1, 8, 0]]], "rotation": [[0, 0], [1, [0, 360, 0]]]}}}}]}])");
    RunSeconds(1.0);
    // Calm has no clip, yet the level is 2, the first key of Pulse: that is the rest value of a
    // number. It is written once, as a value that stays the same is not sent again.
    EXPECT_EQ(glow->level, 2.0f);
    EXPECT_EQ(glow->writes, 1);

    animator.SetBool("Lit", true);
    // Two full loops and a quarter: onEnd runs twice, the level is 2 + 0.25 * 8 = 4, and the arm
    // has turned 90 degrees.
    RunSeconds(2.25);
    EXPECT_EQ(glow->ends, 2);
    EXPECT_FLOAT_EQ(glow->level, 4.0f);
    EXPECT_FLOAT_EQ(glow->tint.r, 0.25f);
    EXPECT_THAT(arm->Forward(), IsNear(Axis::right, 1e-4f));

    animator.SetBool("Lit", false);
    RunSeconds(0.25);
    // Half of the 0.5 s fade. The pose being left stays as it was at the change, at height 2 and
    // 90 degrees, so half way gives height 1 and 45 degrees.
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vec3(1, 1, 0), 1e-4f));
    EXPECT_NEAR(arm->LocalEuler().y, 45.0f, 0.01f);
    RunSeconds(0.25);
    EXPECT_EQ(arm->LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(animator.StateName(), "Calm");
}

TEST_F(AnimatorTest, LayersCrossFadeOnTheirOwnAndAClipCanPlayBackwards) {
    Content::AddFile("push.json", R"({"poses": {"Arm": {"position": [[0, 0], [2, [0, -4, 0]]]}}})");
    Animator& animator = Make(R"("layers": [
        {"states": [{"name": "idle"}, {"name": "out", "clip": "push"}, {"name": "in", "clip": "push", "speed": -2}]},
        {"states": [{"name": "idle"}, {"name": "grow", "clip": {"poses": {"Arm": {"scale": [[0, 1], [1, 3]]}}}}]}])");
    // The fade is a share of the 2 s clip, here 1 s, so it is half done after 0.5 s.
    animator.CrossFade("out", 0.5f, 0);
    animator.Play("grow", 1);
    RunSeconds(0.5);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vec3(0.5f, -0.5f, 0), 1e-4f));  // Half way from (1, 0, 0) to (0, -1, 0).
    EXPECT_EQ(arm->LocalScale(), Vec3(2.0f));
    // Runs past the end of the clip, which does not loop and so holds its last key.
    RunSeconds(3.0);
    EXPECT_EQ(arm->LocalPosition(), Vec3(0, -4, 0));
    animator.Play("in");
    RunSeconds(0.25);
    // Speed -2 starts at the end of the clip. In 0.25 s it goes back 0.5 s, to time 1.5, where the
    // height is -3.
    EXPECT_EQ(arm->LocalPosition(), Vec3(0, -3, 0));
}

TEST_F(AnimatorTest, AClipCanEndItsObjectAndStartsAgainWithIt) {
    Animator& animator = Make(R"("layers": [{"states": [{"name": "Fly",
        "clip": {"numbers": {"Glow.SetLevel": [[0, 0], [1, 8]]}},
        "onEnd": ["Glow.Count", {"call": "Object.SetActive", "with": false}]}]}])");
    RunSeconds(2.0);
    // The second half of the run adds no further end, as the object has switched itself off.
    EXPECT_EQ(glow->ends, 1);
    ASSERT_FALSE(animator.Owner().IsActiveSelf());
    animator.Owner().SetActive(true);
    RunFrames();
    // One frame after waking, the clip is at 0.125 of its 1 s, so the level is 8 * 0.125 = 1.
    EXPECT_EQ(glow->level, 1.0f);
    Time::SetScale(0.0f);
    RunSeconds(2.0);
    EXPECT_EQ(glow->level, 1.0f);
}

TEST_F(AnimatorTest, FaultsInContentAreNamed) {
    const auto state = [](const std::string& fields) {
        return R"("layers": [{"states": [{"name": "A", )" + fields + "}]}]";
    };
    EXPECT_THAT(Testing::MessageThrownBy([&] { Make(state(R"("transitions": [{"to": "B"}])")); }),
                testing::HasSubstr("no state \"B\""));
    // The target is the state itself, which exists, so the parameter is the only fault.
    EXPECT_THAT(Testing::MessageThrownBy([&] { Make(state(R"("transitions": [{"to": "A", "when": {"Up": true}}])")); }),
                testing::HasSubstr("no parameter \"Up\""));
    // A clip with a target that cannot be found is reported as an error but does not stop the
    // spawn, unlike the two faults above.
    Make(state(R"("clip": {"poses": {"Leg": {"scale": 2}}})"));
    EXPECT_TRUE(TakeError("\"Leg\""));
    Make(state(R"("clip": {"numbers": {"Glow.SetTint": 2}})"));
    EXPECT_TRUE(TakeError("Glow.SetTint"));
    // The animators with unusable tracks must also get through a frame.
    RunFrames();
}

}  // namespace
