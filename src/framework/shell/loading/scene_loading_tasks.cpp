/*
 * Adds a scene to the open ones over several frames, in one task or split into two. The routines
 * poll an engine load once a frame and copy its progress into their task. In the split form both
 * tasks share one operation: the first stops once the scene is held, the second lets it activate.
 */
#include "framework/shell/loading/scene_loading_tasks.h"

namespace Korvane {

using namespace Engine;

namespace {

bool IsFinished(const SceneLoad& operation, const std::string& sceneName) {
    // The failure is tested first, so a failed load leaves the polling routine as an exception
    // whatever `IsDone` says.
    if (!operation.Failure().empty()) {
        throw SceneLoadError(sceneName, operation.Failure());
    }
    return operation.IsDone();
}

}  // namespace

Routine SceneLoadingTask::Start() {
    const std::shared_ptr<SceneLoad> operation = Scenes::Load(sceneName, LoadMode::Additive);
    while (!IsFinished(*operation, sceneName)) {
        progress = operation->Progress();
        co_await NextFrame();
    }
    isDone = true;
}

namespace SceneDeferredAcivationLoadingTaskCreator {

Routine SceneLoadingTask::Start() {
    loadingOperation = Scenes::Load(sceneName, LoadMode::Additive);
    loadingOperation->AllowActivation(false);
    // The loop ends at `heldProgress`, and the division stretches that part to the full range: if
    // it were 0.9, a reading of 0.45 would give 0.5.
    while (!IsFinished(*loadingOperation, sceneName) && loadingOperation->Progress() < SceneLoad::heldProgress) {
        progress = loadingOperation->Progress() / SceneLoad::heldProgress;
        co_await NextFrame();
    }
    progress = 1.0f;
    co_await NextFrame();
    isDone = true;
}

Routine SceneActivationTask::Start() {
    const std::shared_ptr<SceneLoad> operation = LoadingOperation();
    if (!operation) {
        throw Error("the scene \"{}\" cannot be activated before it is loaded", loadingTask->SceneName());
    }
    operation->AllowActivation();
    while (!IsFinished(*operation, loadingTask->SceneName())) {
        // The part above the hold is stretched in the same way: with 0.9, a reading of 0.95 gives
        // 0.5.
        progress = (operation->Progress() - SceneLoad::heldProgress) / (1.0f - SceneLoad::heldProgress);
        co_await NextFrame();
    }
    progress = 1.0f;
    co_await NextFrame();
    isDone = true;
}

Tasks Create(std::string sceneName, float sceneLodadingProgressWeight, float sceneActivationProgressWeight) {
    const auto loading = std::make_shared<SceneLoadingTask>(std::move(sceneName), sceneLodadingProgressWeight);
    return {loading, std::make_shared<SceneActivationTask>(loading, sceneActivationProgressWeight)};
}

}  // namespace SceneDeferredAcivationLoadingTaskCreator

}  // namespace Korvane
