/*
 * Runs coroutines that may await each other and pause until a chosen moment of a frame. One
 * RunningRoutine stands for a root routine and all that is nested in it, and its innermost is the
 * coroutine to resume next. A wait records its kind, frame and deadline there, and Resume later
 * asks IsDue whether to go on. Stopping only sets hasEnded; the coroutines stay in memory until
 * FreeEnded drops their entry.
 */
#include "engine/scene/routine.h"

#include <algorithm>

#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/scene/internal/routine_scheduler.h"

namespace Engine {

using WaitKind = Detail::Wait::Kind;

std::coroutine_handle<> Routine::ReturnToCaller::await_suspend(Coroutine ending) noexcept {
    const promise_type& promise = ending.promise();
    // A nested routine hands over straight to its caller. One without a caller is the root, whose
    // end is the end of the whole run; a stopped run does not go back to its caller either.
    if (promise.caller && !promise.running->hasEnded) {
        promise.running->innermost = promise.caller;
        return promise.caller;
    }
    promise.running->hasEnded = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Coroutine caller) const {
    RunningRoutine* running = caller.promise().running;
    // A routine that was stopped during its own stretch halts here: the nested one never starts,
    // and control returns to whoever resumed the run.
    if (running->hasEnded) {
        return std::noop_coroutine();
    }
    coroutine.promise().running = running;
    coroutine.promise().caller = caller;
    running->innermost = coroutine;
    return coroutine;
}

void Routine::await_resume() const {
    // A nested routine's exception surfaces at the caller's co_await, where it can be caught.
    if (coroutine && coroutine.promise().exception) {
        std::rethrow_exception(coroutine.promise().exception);
    }
}

bool RoutineHandle::IsRunning() const {
    const auto routine = running.lock();
    return routine && !routine->hasEnded;
}

void RoutineHandle::Stop() const {
    if (const auto routine = running.lock()) {
        routine->hasEnded = true;
    }
}

void Detail::Wait::await_suspend(Routine::Coroutine waiting) const {
    const Clock& clock = PerRun<Clock>();
    RunningRoutine& running = *waiting.promise().running;
    running.waitKind = kind;
    running.waitFrame = clock.frameCount;
    // The slack keeps a wait of a whole number of frames from taking one more because of rounding.
    constexpr double slack = 1e-5;
    // With the clock at 10, a wait of 0.5 seconds is due from 10.49999.
    running.deadline = (kind == Kind::RealTime ? clock.unscaled : clock.now) + seconds - slack;
}

void Detail::ConditionWait::await_suspend(Routine::Coroutine waiting) {
    Wait{WaitKind::Condition}.await_suspend(waiting);
    waiting.promise().running->condition = std::move(condition);
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.coroutine) {
        return {};
    }
    // The copied pointer keeps the entry reachable if the routine starts others and the vector
    // reallocates.
    const auto running = routines.emplace_back(std::make_shared<RunningRoutine>());
    running->host = host;
    running->innermost = routine.coroutine;
    running->innermost.promise().running = running.get();
    running->root = std::move(routine);
    // Runs up to the first wait before Start returns, so the handle may refer to a routine that
    // has already ended.
    Continue(*running);
    return RoutineHandle(running);
}

void RoutineScheduler::StopAllOf(const Component& host) {
    for (const auto& running : routines) {
        running->hasEnded |= running->host == &host;
    }
}

void RoutineScheduler::Resume(Moment moment) {
    // Routines that start during this pass have had their first stretch already.
    for (size_t index = 0, count = routines.size(); index < count; ++index) {
        RunningRoutine& running = *routines[index];
        if (!running.hasEnded && IsDue(running, moment) && !running.hasEnded) {  // NOLINT: a condition can stop it.
            Continue(running);
        }
    }
}

void RoutineScheduler::FreeEnded() {
    const auto isAlive = [](const auto& running) { return !running->hasEnded; };
    if (std::ranges::all_of(routines, isAlive)) {
        return;
    }
    // The destructors of their variables may start routines, so the list is put in order first.
    const auto firstEnded = std::stable_partition(routines.begin(), routines.end(), isAlive);
    const std::vector ended(std::make_move_iterator(firstEnded), std::make_move_iterator(routines.end()));
    // Only emptied pointers are erased here; the routines die with `ended` as the function
    // returns.
    routines.erase(firstEnded, routines.end());
}

bool RoutineScheduler::IsDue(RunningRoutine& running, Moment moment) {
    const Clock& clock = PerRun<Clock>();
    const bool isLaterFrame = moment == Moment::Frame && clock.frameCount > running.waitFrame;
    switch (running.waitKind) {
        case WaitKind::Frame:
            return isLaterFrame;
        case WaitKind::EndOfFrame:
            return moment == Moment::EndOfFrame;
        case WaitKind::Step:
            return moment == Moment::Step;
        case WaitKind::GameTime:
            return isLaterFrame && clock.delta > 0.0 && clock.scale > 0.0f && clock.now >= running.deadline;
        case WaitKind::RealTime:
            return isLaterFrame && clock.unscaled >= running.deadline;
        case WaitKind::Condition:
            try {
                // The frame test comes first, so the condition is not run again in the frame in
                // which it was found false.
                return isLaterFrame && running.condition();
            } catch (...) {
                LogCurrentException(running.host.Get());
                running.hasEnded = true;
            }
    }
    return false;
}

void RoutineScheduler::Continue(RunningRoutine& running) {
    running.innermost.resume();
    // innermost is read again after the resume because it moves as routines nest and return. An
    // exception found here has got past the root or ended a stopped run.
    if (const std::exception_ptr exception = running.innermost.promise().exception) {
        Guarded(running.host.Get(), [&] { std::rethrow_exception(exception); });
    }
}

}  // namespace Engine
