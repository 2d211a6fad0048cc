// Every change of scene: the scene "Loading" replaces the open ones, a task runs behind it, and it goes again.
#pragma once

#include "framework/shell/loading/loading_task.h"
#include "framework/singletons/singletons.h"

namespace Korvane {

/// A load that fails is logged and leads to the main menu. If that cannot be reached either, the application exits.
class LoadingManager final : public Vek::Singletons::AutoSingletonBehaviour<LoadingManager> {
public:
    static constexpr std::string_view loadingSceneName = "Loading";
    static constexpr std::string_view mainMenuSceneName = "MainMenu";

    /// The start-up hook.
    static void InstantiateSingleton() { InstantiateAutoSingleton(); }
    /// `task`, and then the release of the assets that the old scenes left behind.
    static std::shared_ptr<ILoadingTask> CreateFullTasks(std::shared_ptr<ILoadingTask> task);

    /// These abandon a load that is still running.
    void LoadScene(std::string sceneName);
    void Load(std::shared_ptr<ILoadingTask> task);

    /// Begins with exactly 0 and ends with exactly 1.
    Engine::Event<float> OnProgress;

private:
    void OnInit() override {}
    void OnRelease() override {}

    Engine::Routine CoLoad(std::shared_ptr<ILoadingTask> task);
    Engine::Routine RunTask(std::shared_ptr<ILoadingTask> task);
    void Fail(const std::exception& error, bool canReachMainMenu);
};

/// Lets the content of the loading screen bind to the progress.
class LoadingProgressRelay : public Engine::Component {
public:
    static void Describe(Engine::Type<LoadingProgressRelay>& type) {
        type.Field("onProgress", &LoadingProgressRelay::onProgress);
    }

    void OnWake() override;

private:
    Engine::EventList<float> onProgress;
};

}  // namespace Korvane
