/*
 * Runs the frames of a game and holds what belongs to a single run: the phase events, the pause
 * and focus flags and the exit code. `RunFrame` raises the phases in a fixed order between the
 * callbacks and routines, and frees destroyed things last. `Application` changes the flags and
 * tells the components, while `~Run` takes everything down.
 */
#include "engine/scene/loop.h"

#include <array>

#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/scene/internal/asset_cache.h"
#include "engine/scene/internal/lifecycle.h"
#include "engine/scene/internal/routine_scheduler.h"
#include "engine/scene/internal/scene_list.h"
#include "engine/scene/internal/tree_builder.h"

namespace Engine {
namespace {

struct LoopState {
    // Indexed by the phase's number, so `Audio` has to remain the last enumerator.
    std::array<Event<>, static_cast<size_t>(Phase::Audio) + 1> phases;
    Event<> beforeFirstScene;
    Event<> afterFirstScene;
    Event<> onClosing;
    bool isPaused = false;
    bool isFocused = true;
    std::optional<int> exitCode;
};

void Broadcast(const std::function<void(Component&)>& call) {
    for (Object* top : Scenes::Tops()) {
        Lifecycle::NotifyTree(*top, call);
    }
}

// Runs when no routine is executing, as `FreeEnded` demands: after the last `Resume` of a frame,
// or at the end of the run.
void FreeTheDead() {
    PerRun<Lifecycle>().DestroyDoomed();
    PerRun<RoutineScheduler>().FreeEnded();  // First, since their variables may refer to their hosts.
    PerRun<Lifecycle>().FreeDestroyed();
}

}  // namespace

Event<>& Loop::At(Phase phase) {
    return PerRun<LoopState>().phases[static_cast<size_t>(phase)];
}

void Loop::RunFrame(double realSeconds) {
    Clock& clock = PerRun<Clock>();
    Lifecycle& lifecycle = PerRun<Lifecycle>();
    RoutineScheduler& routines = PerRun<RoutineScheduler>();

    clock.BeginFrame(realSeconds);
    At(Phase::Input).Raise();
    PerRun<SceneList>().Advance();
    lifecycle.RunFirstFrames();
    // The clock decides how many steps this frame gets, possibly none, so work that must happen
    // once per frame does not belong in here.
    while (clock.NextStep()) {
        lifecycle.RunStep();
        At(Phase::Simulate).Raise();
        routines.Resume(RoutineScheduler::Moment::Step);
    }
    lifecycle.RunFrame();
    At(Phase::UiInput).Raise();
    routines.Resume(RoutineScheduler::Moment::Frame);
    for (const Phase phase : {Phase::Tweens, Phase::Entities, Phase::Animation}) {
        At(phase).Raise();
    }
    lifecycle.RunLateFrame();
    for (const Phase phase : {Phase::Cameras, Phase::Layout, Phase::Draw, Phase::Audio}) {
        At(phase).Raise();
    }
    routines.Resume(RoutineScheduler::Moment::EndOfFrame);
    // Whatever was doomed during the frame is freed only here, which is why plain pointers last
    // until the end of the frame.
    FreeTheDead();
}

Event<>& Loop::BeforeFirstScene() {
    return PerRun<LoopState>().beforeFirstScene;
}

Event<>& Loop::AfterFirstScene() {
    return PerRun<LoopState>().afterFirstScene;
}

// If the load throws, the second hook is not raised.
void Loop::Start(std::string firstScene) {
    BeforeFirstScene().Raise();
    Scenes::LoadNow(std::move(firstScene));
    AfterFirstScene().Raise();
}

void Application::SetPaused(bool paused) {
    // The flag changes before the notices go out, so a component that asks `IsPaused` in its
    // callback gets the new state. Setting the same state again notifies nobody.
    if (std::exchange(PerRun<LoopState>().isPaused, paused) != paused) {
        Broadcast([&](Component& component) { component.OnApplicationPause(paused); });
    }
}

void Application::SetFocused(bool focused) {
    if (std::exchange(PerRun<LoopState>().isFocused, focused) != focused) {
        Broadcast([&](Component& component) { component.OnApplicationFocus(focused); });
    }
}

bool Application::IsPaused() {
    return PerRun<LoopState>().isPaused;
}

bool Application::IsFocused() {
    return PerRun<LoopState>().isFocused;
}

void Application::Quit(int exitCode) {
    std::optional<int>& code = PerRun<LoopState>().exitCode;
    // No request counts as 0 here. `Quit(0)` then `Quit(3)` leaves 3, and a further `Quit(0)` or
    // `Quit(5)` changes nothing.
    if (code.value_or(0) == 0) {  // A failure is not forgotten over a later, orderly request.
        code = exitCode;
    }
}

std::optional<int> Application::ExitCode() {
    return PerRun<LoopState>().exitCode;
}

void Application::AnnounceExit() {
    // Sends nothing if the game is paused already.
    SetPaused(true);
    Broadcast([](Component& component) { component.OnApplicationQuit(); });
    OnClosing().Raise();
}

Event<>& Application::OnClosing() {
    return PerRun<LoopState>().onClosing;
}

// Goes from users to what they use: scenes and their objects, then templates, then assets.
// `EndRun` has to be last, since each line before it still reaches for per-run state.
Run::~Run() {
    PerRun<SceneList>().CloseAll();
    FreeTheDead();
    PerRun<TemplateCache>().templates.clear();
    PerRun<AssetCache>().Clear();
    Detail::EndRun();
}

}  // namespace Engine
