/*
 * Animates a field of a small component and checks its value after set amounts of simulated time.
 * Most tests use a linear ease, so a value is simply the share of time gone by. A shared handler
 * counts completions and calls, which shows whether a tween finished, was killed or died with its
 * target. Time scale and frame length are varied to tell game time from real time.
 */
#include "engine/tween/tween.h"

#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;

struct Dial : Component {
    float value = 0.0f;
};

struct Tweening : Testing::EngineTest {
    Tween TurnTo(float end, float seconds) {
        return Tweens::To(*dial, &Dial::value, end, seconds).SetEase(Ease::Linear);
    }

    Ref<Dial> dial = Object::Create("dial").Add<Dial>();
    int calls = 0;
    Handler<> count = [this] { ++calls; };
};

TEST(Eases, PassThroughTheirKnownPoints) {
    // Inputs are chosen for round results: InExpo at 0.9 is 2 to the power of -1, and OutSine at a
    // third is the sine of 30 degrees. OutBack goes past 1 on its way.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::InExpo, 0.9f, 0.5f},     {Ease::InOutExpo, 0.45f, 0.25f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutBack, 0.5f, 1.0877f},
    };
    for (const auto& [ease, progress, expected] : cases) {
        EXPECT_NEAR(Eased(ease, progress), expected, 1e-4f) << EnumName(ease);
    }
}

TEST_F(Tweening, EndsExactlyAndOutlivesDeactivation) {
    TurnTo(0.1f, 1.0f).SetDelay(0.5f).OnComplete(count);
    // Set during the delay, so the tween must read its start when the delay ends. After 1 s it is
    // half done, near 5e5.
    dial->value = 1e6f;
    dial->Owner().SetActive(false);
    RunSeconds(1.0);
    EXPECT_NEAR(dial->value, 5e5f, 1.0f);
    RunSeconds(0.5);
    // Compared exactly, because interpolating down from a million would leave a rounding error.
    EXPECT_EQ(dial->value, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweening, OnlyRealTimeMovesWhilePaused) {
    Time::SetScale(0.0f);
    TurnTo(1.0f, 0.1f);
    Tweens::Scale(dial->Owner(), Vec3(2.0f), 0.1f).InRealTime();
    // The inner call is made during an update and must wait for the next one, so the count is
    // still 0 after one frame.
    Tweens::DelayedCall(*dial, 0.0f, [&] { Tweens::DelayedCall(*dial, 0.0f, count); });
    RunFrames();
    EXPECT_EQ(calls, 0);
    RunFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dial->value, 0.0f);
    EXPECT_EQ(dial->Owner().LocalScale(), Vec3(2.0f));
}

TEST_F(Tweening, TheNewerOfTwoWins) {
    TurnTo(10.0f, 1.0f).OnComplete(count);
    RunSeconds(0.2);
    TurnTo(-1.0f, 0.1f);
    RunSeconds(1.0);
    EXPECT_EQ(dial->value, -1.0f);
    // The older tween's completion is still reported, although its 10 never reaches the field.
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweening, CanBePausedKilledOrCompleted) {
    const Tween killed = TurnTo(10.0f, 1.0f).OnComplete(count);
    RunSeconds(0.5);
    killed.Pause();
    RunSeconds(0.2);
    killed.Play();
    RunSeconds(0.1);
    killed.Kill();
    killed.Complete();
    RunSeconds(1.0);
    // It ran for 0.5 s and 0.1 s of its one second; the pause doesn't count. Completing it after
    // the kill changes nothing.
    EXPECT_NEAR(dial->value, 6.0f, 1e-4f);
    EXPECT_EQ(calls, 0);

    // Completing sets the end value at once, and the handler has run once by the end of the next
    // frame.
    TurnTo(2.0f, 1.0f).OnComplete(count).Complete();
    EXPECT_EQ(dial->value, 2.0f);
    RunFrames();
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweening, SequencesChainJoinAndLoop) {
    const Tween sequence = Tweens::Sequence(*dial)
                               .Append(TurnTo(4.0f, 1.0f))
                               .Join(Tweens::Scale(dial->Owner(), Vec3(3.0f), 0.5f))
                               .AppendInterval(1.0f)
                               .AppendCallback(count)
                               .Append(TurnTo(2.0f, 1.0f))
                               .SetLoops(2);
    // One loop lasts 3 s: turn to 4, wait, call, turn to 2. At 3.0 s the value is 0, since the
    // second loop starts from the first start value and not from 2.
    const std::tuple<float, int> everyHalfSecond[] = {{2, 0}, {4, 0}, {4, 0}, {4, 1}, {3, 1}, {0, 1}, {2, 1}};
    for (const auto& [value, callsSoFar] : everyHalfSecond) {
        RunSeconds(0.5);
        EXPECT_NEAR(dial->value, value, 1e-4f);
        EXPECT_EQ(calls, callsSoFar);
    }
    EXPECT_EQ(dial->Owner().LocalScale(), Vec3(3.0f));
    // Frames of 0.13 s don't land on the joints of the sequence, yet the call must come exactly
    // once more and the end value be exact.
    frameSeconds = 0.13;
    RunSeconds(3.0);
    EXPECT_EQ(dial->value, 2.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Tweening, APunchSwingsOutAndComesBackExactly) {
    Object& object = dial->Owner();
    Tweens::Punch(object, &Object::LocalScale, &Object::SetLocalScale, Vec3(0.1f), 0.5f, 0, 0.0f);
    // Ten frames reach the peak, a third of the way through; thirty make up the whole 0.5 s.
    RunFrames(10);
    EXPECT_THAT(object.LocalScale(), IsNear(Vec3(1.1f), 1e-4f));
    RunFrames(20);
    EXPECT_EQ(object.LocalScale(), Vec3(1.0f));
}

TEST_F(Tweening, DiesWithItsTargetOrItsScene) {
    Referent outsider;
    // The tween loses its target inside its own update callback and must end without completing.
    const Tween onDial = TurnTo(1.0f, 1.0f).OnUpdate([&] { dial->DestroyNow(); }).OnComplete(count);
    const Tween onOutsider = Tweens::DelayedCall(outsider, 1.0f, count);
    RunFrames(2);
    EXPECT_FALSE(onDial.IsActive());
    EXPECT_TRUE(onOutsider.IsActive());
    // The outsider is in no scene, but its delayed call still goes when the active scene is
    // unloaded.
    Scenes::Unload(Scenes::Active());
    RunSeconds(2.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tweening, TheSmallestDelayAtTimeScale0WaitsForTheNextUpdateAndOnlyOnRealTime) {
    Time::SetScale(0.0f);
    // The call fires on the next frame although game time stands still, while the tween's equally
    // small delay waits until time runs.
    Tweens::DelayedCall(*dial, smallestFloat, count);
    TurnTo(1.0f, 1.0f).SetDelay(smallestFloat);
    EXPECT_EQ(calls, 0);
    RunFrames();
    EXPECT_EQ(calls, 1);
    RunFrames(10);
    EXPECT_EQ(dial->value, 0.0f);
    Time::SetScale(1.0f);
    RunSeconds(1.0);
    EXPECT_EQ(dial->value, 1.0f);
}

}  // namespace
