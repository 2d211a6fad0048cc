// Keeps the started routines and resumes them in the order in which they were started.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Engine {

struct RunningRoutine {
    Routine root;
    Routine::Coroutine innermost;
    Ref<Component> host;
    bool hasEnded = false;

    Detail::Wait::Kind waitKind = Detail::Wait::Kind::Frame;
    int waitFrame = 0;  ///< When the wait began.
    double deadline = 0.0;
    std::function<bool()> condition;
};

class RoutineScheduler {
public:
    enum class Moment { Frame, Step, EndOfFrame };

    RoutineHandle Start(Component& host, Routine routine);
    void StopAllOf(const Component& host);
    void Resume(Moment moment);
    /// Frees the routines that have ended. None may be executing.
    void FreeEnded();

private:
    static bool IsDue(RunningRoutine& running, Moment moment);
    static void Continue(RunningRoutine& running);

    std::vector<std::shared_ptr<RunningRoutine>> routines;
};

}  // namespace Engine
