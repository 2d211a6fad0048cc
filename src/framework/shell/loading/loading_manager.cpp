/*
 * Loads scenes by way of a loading scene: CoLoad opens that one, starts the task in a second
 * routine and reports its progress until it is done, then unloads the loading scene. Sounds are
 * muted meanwhile. Errors end in Fail, which either starts a new load of the main menu or quits.
 */
#include "framework/shell/loading/loading_manager.h"

#include "engine/scene/loop.h"
#include "framework/shell/loading/scene_loading_tasks.h"
#include "framework/shell/settings/settings_manager.h"

namespace Korvane {

using namespace Engine;

namespace {

void MuteSounds(bool isMuted) {
    if (SettingsManager::Instance()) {
        SettingsManager::Instance()->MuteSoundGroupOnLoad(isMuted);
    }
}

}  // namespace

std::shared_ptr<ILoadingTask> LoadingManager::CreateFullTasks(std::shared_ptr<ILoadingTask> task) {
    auto tasks = std::make_shared<CompositeLoadingTask>(1.0f);
    tasks->AddSubTask(std::move(task));
    tasks->AddSubTask(std::make_shared<UnloadUnusedAssetsLoadingTask>(0.1f));
    return tasks;
}

void LoadingManager::LoadScene(std::string sceneName) {
    Load(std::make_shared<SceneLoadingTask>(std::move(sceneName), 1.0f));
}

void LoadingManager::Load(std::shared_ptr<ILoadingTask> task) {
    // Ends both routines of a load still in progress, so that only the new one reports progress.
    StopAllRoutines();
    StartRoutine(CoLoad(CreateFullTasks(std::move(task))));
}

Routine LoadingManager::CoLoad(std::shared_ptr<ILoadingTask> task) {
    MuteSounds(true);
    const std::shared_ptr<SceneLoad> opening = Scenes::Load(std::string(loadingSceneName), LoadMode::Single);
    co_await Until([&] { return opening->IsDone(); });
    if (!opening->Failure().empty()) {
        // The main menu is no way out here, because loading it would need this same loading scene
        // first.
        Fail(SceneLoadError(std::string(loadingSceneName), opening->Failure()), false);
        co_return;
    }
    // Remembered now, since the active scene may be another one by the time this has to be
    // unloaded.
    const Ref<Scene> loadingScene = Scenes::Active();
    // A LoadingProgressRelay subscribes in OnWake and misses whatever is raised before that.
    co_await NextFrame();

    OnProgress.Raise(0.0f);
    co_await NextFrame();
    // Runs beside this routine, which stays free to poll the progress each frame.
    StartRoutine(RunTask(task));
    while (!task->IsDone()) {
        OnProgress.Raise(task->Progress());
        co_await NextFrame();
    }
    co_await NextFrame();
    OnProgress.Raise(1.0f);
    // Leaves a frame in which the full progress can be seen before the loading scene goes.
    co_await NextFrame();

    MuteSounds(false);
    if (loadingScene) {
        Scenes::Unload(*loadingScene);
    }
}

Routine LoadingManager::RunTask(std::shared_ptr<ILoadingTask> task) {
    try {
        co_await task->Start();
    } catch (const SceneLoadError& error) {
        // A main menu that fails to load must not be answered by loading it again, so that case
        // quits. This handler has to stand before the general one, which would catch the error
        // too.
        Fail(error, error.sceneName != mainMenuSceneName);
    } catch (const std::exception& error) {
        Fail(error, true);
    }
}

void LoadingManager::Fail(const std::exception& error, bool canReachMainMenu) {
    Log::Error("{}", error.what());
    if (canReachMainMenu) {
        LoadScene(std::string(mainMenuSceneName));
    } else {
        StopAllRoutines();
        Application::Quit(EXIT_FAILURE);
    }
}

void LoadingProgressRelay::OnWake() {
    if (LoadingManager::Instance()) {
        LoadingManager::Instance()->OnProgress.Add(this, [this](float progress) { onProgress.Raise(progress); });
    }
}

}  // namespace Korvane
