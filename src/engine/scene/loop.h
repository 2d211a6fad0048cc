// The frame loop, and the life of one run of the game.
#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"

namespace Engine {

/// The places in a frame where the engine's other folders do their work. A frame is:
///
///     Input; scene loads; first-frame callbacks;
///     for each physics step: step callbacks, Simulate, routines that wait for a step;
///     frame callbacks; UiInput; routines; Tweens; Entities; Animation; late callbacks; Cameras; Layout; Draw; Audio;
///     end-of-frame routines; deferred destruction.
enum class Phase { Input, Simulate, UiInput, Tweens, Entities, Animation, Cameras, Layout, Draw, Audio };

namespace Loop {

Event<>& At(Phase phase);

/// Runs one frame that covers `realSeconds`.
void RunFrame(double realSeconds);

/// Start-up hooks, for `Start` to raise.
Event<>& BeforeFirstScene();
Event<>& AfterFirstScene();
/// Loads the first scene between the two hooks. Throws `DataError` if it cannot be loaded.
void Start(std::string firstScene);

}  // namespace Loop

namespace Application {

/// These tell the components when the state changes.
void SetPaused(bool paused);
void SetFocused(bool focused);
bool IsPaused();
bool IsFocused();

/// Asks whoever runs the frames to stop after this one.
void Quit(int exitCode = 0);
/// Set once `Quit` was called.
std::optional<int> ExitCode();
/// The last notices of a run: pause, as on a phone, so that the game saves; then quit; then `OnClosing`.
void AnnounceExit();
/// For services to finish their pending work while the scenes still exist.
Event<>& OnClosing();

}  // namespace Application

/// Holds one run. Its end destroys all scenes, templates, assets and per-run state, so that another can begin.
class Run {
public:
    Run() = default;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();
};

}  // namespace Engine
