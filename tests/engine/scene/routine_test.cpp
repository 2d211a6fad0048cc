/*
 * Runs coroutines on a host component and checks when they resume and what ends them. NoteAfter
 * waits once and writes an entry; Outer nests two of those, so a routine can be caught halfway.
 * The journal puts their entries among the host's and a Ticker's callbacks, which gives the exact
 * place in the frame.
 */
#include "engine/scene/probe.h"

namespace {

using namespace Engine;
using namespace Testing;

// Parameters are taken by value because the coroutine keeps its own copies, which must last beyond
// the caller's statement.
Routine NoteAfter(Ref<Probe> probe, Detail::Wait wait, std::string what) {
    co_await wait;
    probe->Note(what);
}

/// Notes each stretch of a routine that has another nested in it.
Routine Outer(Ref<Probe> probe) {
    // Runs inside StartRoutine itself, before any frame.
    probe->Note("begin");
    co_await NoteAfter(probe, NextFrame(), "inner");
    probe->Note("between");
    co_await NoteAfter(probe, NextFrame(), "second");
}

struct Routines : ProbeTest {
    // The host's wake, enable and first frame are over and cleared before a test begins.
    Routines() {
        RunFrames();
        Written();
    }

    Ref<Probe> host = Make("h");
};

TEST_F(Routines, ResumeAtTheirOwnPlacesInTheFrame) {
    Make<Ticker>("t");
    RunFrames();
    // Started out of order on purpose: the kind of wait decides the place in the frame, and only
    // equal places keep the starting order, as with "one" and "two".
    host->StartRoutine(NoteAfter(host, EndOfFrame(), "end"));
    host->StartRoutine(NoteAfter(host, NextFrame(), "one"));
    host->StartRoutine(NoteAfter(host, NextStep(), "stepped"));
    host->StartRoutine(NoteAfter(host, GameSeconds(smallestFloat), "two"));
    // Started just before the frame's routines resume, yet it must wait for the following frame.
    When("t.frame", [&] { host->StartRoutine(NoteAfter(host, NextFrame(), "tomorrow")); });
    Written();
    RunFrames();
    EXPECT_EQ(Written(), "t.step h.stepped t.frame h.one h.two t.late h.end");
    RunFrames();
    EXPECT_EQ(Written(), "t.step t.frame h.tomorrow t.late");
}

TEST_F(Routines, GameTimeWaitsStandStillWhilePaused) {
    Time::SetScale(0.0f);
    host->StartRoutine(NoteAfter(host, GameSeconds(smallestFloat), "tiny"));
    host->StartRoutine(NoteAfter(host, GameSeconds(0.5f), "half"));
    host->StartRoutine(NoteAfter(host, RealSeconds(1.0f), "real"));
    // Sixty frames make one real second, so nothing may resume in the first 59, not even the
    // smallest game-time wait.
    RunFrames(59);
    EXPECT_EQ(Written(), "");
    RunFrames();
    EXPECT_EQ(Written(), "h.real");
    Time::SetScale(1.0f);
    // With time running again, half a second takes 30 frames; 29 are enough only for the tiny
    // wait.
    RunFrames(29);
    EXPECT_EQ(Written(), "h.tiny");
    RunFrames();
    EXPECT_EQ(Written(), "h.half");
}

TEST_F(Routines, EndFromInsideWhenStoppedOrRobbedOfTheirHost) {
    RoutineHandle handle;
    const std::function<void()> endings[] = {
        [&] { handle.Stop(); },
        [&] { host->StopAllRoutines(); },
        [&] { host->Owner().SetActive(false), host->Owner().SetActive(true); },
        [&] { host->Owner().Destroy(); },
        [&] { host->DestroyNow(); },
    };
    for (const auto& ending : endings) {
        host = Make("h");
        handle = host->StartRoutine(Outer(host));
        EXPECT_THAT(Written(), testing::EndsWith("h.begin"));
        // The ending strikes while the nested routine is still running. Written() then drops the
        // entries it caused.
        When("h.inner", [&] { ending(), Written(); });
        RunFrames(3);
        EXPECT_THAT(Written(), testing::Not(testing::HasSubstr("between")));
        EXPECT_FALSE(handle.IsRunning());
        // Stopping a routine that has already ended must do no harm.
        handle.Stop();
    }
}

TEST_F(Routines, OutliveDisablingButDoNotStartOnAnInactiveHost) {
    const RoutineHandle handle = host->StartRoutine(Outer(host));
    host->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(Written(), "h.begin h.disable h.inner h.between h.second");
    EXPECT_FALSE(handle.IsRunning());
    host->Owner().SetActive(false);
    // Nothing of the routine runs, so there isn't even a "begin".
    EXPECT_FALSE(host->StartRoutine(Outer(host)).IsRunning());
    EXPECT_EQ(Written(), "");
}

TEST_F(Routines, AwaitingADestroyedObjectEndsWithALoggedError) {
    const Ref<Probe> other = Make("other");
    // The condition refers to the routine's own copy of the parameter, which lives as long as the
    // routine waits.
    const auto watch = [](Ref<Probe> watched) -> Routine { co_await While([&] { return watched->IsEnabled(); }); };
    const RoutineHandle watching = host->StartRoutine(watch(other));
    const RoutineHandle nested = host->StartRoutine(Outer(other));
    other->Owner().DestroyNow();
    // Both routines run on h, which is alive, but they use the destroyed object. That throws and
    // ends them.
    RunFrames(2);
    EXPECT_TRUE(TakeError("h (Probe): used a reference"));
    EXPECT_FALSE(watching.IsRunning() || nested.IsRunning());
}

}  // namespace
