/*
 * Delayed and repeated calls are checked by the frame in which they fall, with frames of 0.125 s
 * and a time scale that some tests set to 0.
 */
#include "framework/tools/invoke_tools.h"

#include "support/engine_test.h"

namespace {

using namespace Engine;
using namespace Vek::Tools::InvokeTools;

struct Invoking : Testing::EngineTest {
    Invoking() { frameSeconds = 0.125; }

    Action Note(char letter) {
        return [this, letter] { calls += fmt::format("{}{} ", letter, Time::FrameCount() - firstFrame); };
    }

    Component& host = Object::Create("Host").Add<Component>();
    int firstFrame = Time::FrameCount();
    std::string calls;  ///< Each is a letter and the frame that it fell in.
};

TEST_F(Invoking, OnlyADelayOfExactlyZeroRunsInsideTheCall) {
    Time::SetScale(0.0f);
    Invoke(host, Note('a'), 0.0f);
    // Even the smallest delay needs game time to move: three frames pass at scale 0, so the call
    // falls in frame 4.
    Invoke(host, Note('b'), smallestFloat);
    Invoke(host, Note('c'), smallestFloat).Stop();
    RunFrames(3);
    Time::SetScale(1.0f);
    RunFrames(3);
    EXPECT_EQ(calls, "a0 b4 ");
}

TEST_F(Invoking, TheRealtimeVariantRepeatsInGameTime) {
    Time::SetScale(0.0f);
    // Only the first delay runs in real time: 0.2 s are over in frame 2. The repeats wait for game
    // time, which starts in frame 7, so they come in 8 and 10. The order within frame 10 is left
    // open.
    InvokeRepeatingRealtime(host, Note('r'), 0.2f, 0.2f);
    InvokeRepeating(host, Note('g'), 0.5f, 1.0f);
    RunFrames(6);
    Time::SetScale(1.0f);
    RunFrames(5);
    EXPECT_THAT(calls, testing::AnyOf("r2 r8 r10 g10 ", "r2 r8 g10 r10 "));
}

TEST_F(Invoking, TheExitActionTakesThePlaceOfTheFirstRepeatThatIsLeftOut) {
    // The repeats fall at 0, 0.375 and 0.75 s; the next, at 1.125 s, is past the duration, so the
    // exit action runs in frame 9 instead.
    InvokeRepeatingWithDuration(host, Note('a'), Note('e'), 0.0f, 0.375f, 1.0f);
    RunFrames(12);
    EXPECT_EQ(std::exchange(calls, ""), "a0 a3 a6 e9 ");

    InvokeRepeatingWithDuration(host, Note('a'), Note('e'), 0.0f, 0.0f, 0.3f);
    InvokeRepeatingWithDuration(host, Note('x'), nullptr, 0.0f, 0.0f, 0.0f);
    RunFrames(5);
    EXPECT_EQ(calls, "a12 a13 a14 e15 ");
}

TEST_F(Invoking, ThePredicateEndsTheRepeatsAndIsNotAskedOnceTheTimeIsUp) {
    int questions = 0;
    const auto thirdTime = [&] { return ++questions == 3; };
    InvokeRepeatingWithDurationAndExitPredicate(host, Note('a'), Note('e'), thirdTime, 0.125f, 0.0f, 9.0f);
    // With no time left, the exit action runs at once and the shared counter stays untouched. Had
    // it been asked here, the first series would end a frame earlier.
    InvokeRepeatingWithDurationAndExitPredicate(host, Note('x'), Note('y'), thirdTime, 0.0f, 0.0f, 0.0f);
    RunFrames(6);
    EXPECT_EQ(calls, "y0 a1 a2 e3 ");
}

}  // namespace
