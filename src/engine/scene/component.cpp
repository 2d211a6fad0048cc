/*
 * Passes a component's requests to the run's `Lifecycle` and `RoutineScheduler`, and keeps only
 * simple flags itself.
 */
#include "engine/scene/component.h"

#include "engine/core/per_run.h"
#include "engine/scene/internal/lifecycle.h"
#include "engine/scene/internal/routine_scheduler.h"
#include "engine/scene/object.h"

namespace Engine {

std::string Component::LogName() const {
    return owner ? fmt::format("{} ({})", owner->Path(), kind->name) : Referent::LogName();
}

void Component::SetEnabled(bool enabled) {
    isEnabled = enabled;
    // Without an owner only the switch is set.
    if (owner) {
        PerRun<Lifecycle>().Refresh(*this);
    }
}

void Component::Destroy() {
    PerRun<Lifecycle>().Doom(*this);
}

void Component::DestroyNow() {
    PerRun<Lifecycle>().Destroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own switch is not asked, so a disabled one can still start routines on an
    // active object.
    if (isDoomed || !owner->IsActiveInTree()) {
        return {};
    }
    // Set before `Start`, which runs the first stretch at once: a `StopAllRoutines` in there must
    // find it set to reach the scheduler.
    hostsRoutines = true;
    return PerRun<RoutineScheduler>().Start(*this, std::move(routine));
}

RoutineHandle Component::Restart(const RoutineHandle& running, Routine routine) {
    running.Stop();
    return StartRoutine(std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(hostsRoutines, false)) {
        PerRun<RoutineScheduler>().StopAllOf(*this);
    }
}

void Component::WatchPose() {
    owner->isPoseWatched = true;
}

}  // namespace Engine
