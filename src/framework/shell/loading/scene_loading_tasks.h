// The tasks that add a scene behind the loading screen.
#pragma once

#include "engine/core/error.h"
#include "engine/scene/scenes.h"
#include "framework/shell/loading/loading_task.h"

namespace Korvane {

class SceneLoadError : public Engine::DataError {
public:
    SceneLoadError(const std::string& sceneName, const std::string& reason)
        : DataError("the scene \"{}\" cannot be loaded: {}", sceneName, reason), sceneName(sceneName) {}

    std::string sceneName;
};

/// Its progress stays at what it read last, short of 1.
class SceneLoadingTask final : public LoadingTask {
public:
    SceneLoadingTask(std::string sceneName, float progressWeight)
        : LoadingTask(progressWeight), sceneName(std::move(sceneName)) {}

    Engine::Routine Start() override;

private:
    std::string sceneName;
};

/// A load in two tasks, so that other work can be done while the scene is built but not yet awake.
namespace SceneDeferredAcivationLoadingTaskCreator {

class SceneLoadingTask final : public LoadingTask {
public:
    SceneLoadingTask(std::string sceneName, float progressWeight)
        : LoadingTask(progressWeight), sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName; }
    /// Null until it starts.
    const std::shared_ptr<Engine::SceneLoad>& LoadingOperation() const { return loadingOperation; }
    Engine::Routine Start() override;

private:
    std::string sceneName;
    std::shared_ptr<Engine::SceneLoad> loadingOperation;
};

/// Runs after its loading task.
class SceneActivationTask final : public LoadingTask {
public:
    SceneActivationTask(std::shared_ptr<SceneLoadingTask> loadingTask, float progressWeight)
        : LoadingTask(progressWeight), loadingTask(std::move(loadingTask)) {}

    const std::shared_ptr<Engine::SceneLoad>& LoadingOperation() const { return loadingTask->LoadingOperation(); }
    Engine::Routine Start() override;

private:
    std::shared_ptr<SceneLoadingTask> loadingTask;
};

struct Tasks {
    std::shared_ptr<ILoadingTask> sceneLodadingTask;
    std::shared_ptr<ILoadingTask> sceneActivationTask;
};

Tasks Create(std::string sceneName, float sceneLodadingProgressWeight = 1.0f,
             float sceneActivationProgressWeight = 1.0f);

}  // namespace SceneDeferredAcivationLoadingTaskCreator

}  // namespace Korvane
