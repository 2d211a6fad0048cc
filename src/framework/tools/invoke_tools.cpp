/*
 * Wraps callbacks in coroutines that wait, call and perhaps repeat, and starts them on a host
 * component. Each public function only moves its arguments into the matching coroutine and hands
 * that to StartRoutine, whose handle it returns. The timing itself is all in the functions of the
 * unnamed namespace.
 */
#include "framework/tools/invoke_tools.h"

#include "engine/core/time.h"

namespace Vek::Tools::InvokeTools {
namespace {

using namespace Engine;

// The action is taken by value, here and below, so that the coroutine's frame owns it. A reference
// could dangle once the caller has returned and the routine is still waiting.
Routine InvokeImpl(Action action, float time) {
    if (time != 0.0f) {
        co_await GameSeconds(time);
    }
    action();
}

Routine InvokeRepeatingImpl(Action action, float time, float repeatTime) {
    if (time != 0.0f) {
        co_await GameSeconds(time);
    }
    while (true) {
        action();
        co_await GameSeconds(repeatTime);
    }
}

Routine InvokeRepeatingRealtimeImpl(Action action, float time, float repeatTime) {
    if (time != 0.0f) {
        co_await RealSeconds(time);
    }
    // The inner routine gets a delay of 0, so its first call follows the real-time wait directly.
    // It never finishes, so neither does this await.
    Routine repeats = InvokeRepeatingImpl(std::move(action), 0.0f, repeatTime);
    co_await repeats;
}

Routine InvokeRepeatingImplWithDurationAndExitPredicate(Action repeatAction, Action exitAction, Predicate exitPredicate,
                                                        float time, float repeatTime, float duration) {
    if (time != 0.0f) {
        co_await GameSeconds(time);
    }
    // The first delay is not taken from the duration, but each repeat pays for the wait after it.
    // A duration of 1 with a repeat time of 0.4 leaves 0.6, 0.2 and -0.2: three repeats at 0, 0.4
    // and 0.8, then the exit action at 1.2.
    while (duration > 0.0f && !exitPredicate()) {
        repeatAction();
        if (repeatTime == 0.0f) {
            duration -= Time::Delta();
            co_await NextFrame();
        } else {
            duration -= repeatTime;
            co_await GameSeconds(repeatTime);
        }
    }
    // Calling an empty std::function throws, hence the check.
    if (exitAction) {
        exitAction();
    }
}

Routine InvokeRepeatingImplWithDuration(Action repeatAction, Action exitAction, float time, float repeatTime,
                                        float duration) {
    return InvokeRepeatingImplWithDurationAndExitPredicate(
        std::move(repeatAction), std::move(exitAction), [] { return false; }, time, repeatTime, duration);
}

}  // namespace

RoutineHandle Invoke(Component& host, Action action, float time) {
    return host.StartRoutine(InvokeImpl(std::move(action), time));
}

RoutineHandle InvokeRepeating(Component& host, Action action, float time, float repeatTime) {
    return host.StartRoutine(InvokeRepeatingImpl(std::move(action), time, repeatTime));
}

RoutineHandle InvokeRepeatingRealtime(Component& host, Action action, float time, float repeatTime) {
    return host.StartRoutine(InvokeRepeatingRealtimeImpl(std::move(action), time, repeatTime));
}

RoutineHandle InvokeRepeatingWithDuration(Component& host, Action repeatAction, Action exitAction, float time,
                                          float repeatTime, float duration) {
    return host.StartRoutine(
        InvokeRepeatingImplWithDuration(std::move(repeatAction), std::move(exitAction), time, repeatTime, duration));
}

RoutineHandle InvokeRepeatingWithDurationAndExitPredicate(Component& host, Action repeatAction, Action exitAction,
                                                          Predicate exitPredicate, float time, float repeatTime,
                                                          float duration) {
    return host.StartRoutine(InvokeRepeatingImplWithDurationAndExitPredicate(
        std::move(repeatAction), std::move(exitAction), std::move(exitPredicate), time, repeatTime, duration));
}

}  // namespace Vek::Tools::InvokeTools
