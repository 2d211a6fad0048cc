#include "framework/shell/startup/startup_handlers.h"

#include "framework/ports.h"
#include "framework/services/services_manager.h"
#include "framework/shell/loading/loading_manager.h"
#include "framework/shell/loading/scene_loading_tasks.h"
#include "framework/tools/scene/events_sequence.h"

namespace Korvane {

namespace Ports = Vek::Ports;

void StartupPrivacyPolicyHandler::ShowPrivacyPolicy() {
    if (Ports::IsPrivacyPolicyShowed()) {
        Finish();
        return;
    }
    Ports::ShowMenu(privacyPolicyMenuName);
    if (auto* onClosed = Ports::OnMenuClosed()) {
        onClosed->Add(this, &StartupPrivacyPolicyHandler::OnMenuClosed);
    }
}

void StartupPrivacyPolicyHandler::OnMenuClosed(const std::string& menuName) {
    if (menuName != privacyPolicyMenuName) {
        return;
    }
    if (Ports::IsPrivacyPolicyShowed()) {
        Finish();
    } else {
        Ports::ShowMenu(privacyPolicyMenuName);
    }
}

void StartupPrivacyPolicyHandler::Finish() {
    Owner().Require<Vek::Tools::EventsSequence>().Next();
}

void StartupPrivacyPolicyHandler::OnDestroy() {
    if (auto* onClosed = Ports::OnMenuClosed()) {
        onClosed->RemoveOwnedBy(this);
    }
}

void StartupFinishHandler::Describe(Engine::Type<StartupFinishHandler>& type) {
    type.Field("sceneToLoadName", &StartupFinishHandler::sceneToLoadName)
        .Field("shadersToWarmUp", &StartupFinishHandler::shadersToWarmUp)
        .Method("EventHandler", &StartupFinishHandler::EventHandler);
}

void StartupFinishHandler::EventHandler() {
    // A level restores itself from the progress store, so it is read before the level opens. The main menu reads it
    // itself once the sign-in has been answered: a load that the cloud refuses while the sign-in still runs would
    // mark this device as having played without the cloud, and so raise a conflict with the cloud's own progress.
    Vek::Services::ICloudSaveService& progress = Vek::Services::ServicesManager::Instance()->CloudSave();
    if (sceneToLoadName != LoadingManager::mainMenuSceneName && !progress.IsLoaded()) {
        progress.Load();
    }
    LoadingManager::Instance()->Load(CreateFullTasks());
}

std::shared_ptr<ILoadingTask> StartupFinishHandler::CreateFullTasks() const {
    const auto [loading, activation] = SceneDeferredAcivationLoadingTaskCreator::Create(sceneToLoadName);
    auto tasks = std::make_shared<CompositeLoadingTask>(1.0f);
    tasks->AddSubTask(loading);
    tasks->AddSubTask(std::make_shared<ShadersWarmUpLoadingTask>(shadersToWarmUp, 0.4f));
    tasks->AddSubTask(activation);
    return tasks;
}

}  // namespace Korvane
