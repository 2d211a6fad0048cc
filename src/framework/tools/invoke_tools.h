// Runs callbacks later, as routines on a host. They end with the host, or when their handle is stopped.
//
// A first delay of exactly 0 runs the first call inside the starting one. `Engine::smallestFloat` means "at the next
// frame in which game time moves". All times are seconds of game time unless stated.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace Vek::Tools::InvokeTools {

using Action = std::function<void()>;
using Predicate = std::function<bool()>;

Engine::RoutineHandle Invoke(Engine::Component& host, Action action, float time);

Engine::RoutineHandle InvokeRepeating(Engine::Component& host, Action action, float time, float repeatTime);

/// Only the first delay is in real time.
Engine::RoutineHandle InvokeRepeatingRealtime(Engine::Component& host, Action action, float time, float repeatTime);

/// Repeats until `duration` is used up, in every frame if `repeatTime` is 0. `exitAction`, which may be empty, takes
/// the place of the first repeat that does not happen.
Engine::RoutineHandle InvokeRepeatingWithDuration(Engine::Component& host, Action repeatAction, Action exitAction,
                                                  float time, float repeatTime, float duration);

/// Also ends when `exitPredicate`, which is asked before each repeat, holds.
Engine::RoutineHandle InvokeRepeatingWithDurationAndExitPredicate(Engine::Component& host, Action repeatAction,
                                                                  Action exitAction, Predicate exitPredicate,
                                                                  float time, float repeatTime, float duration);

}  // namespace Vek::Tools::InvokeTools
