// The last two steps of the start-up. Each stands on the object of the `EventsSequence` that calls its `EventHandler`.
#pragma once

#include "framework/shell/loading/shaders_warm_up.h"

namespace Korvane {

/// Shows the privacy policy until the player has accepted it.
class StartupPrivacyPolicyHandler : public Engine::Component {
public:
    static constexpr std::string_view privacyPolicyMenuName = "PrivacyPolicyMenu";

    static void Describe(Engine::Type<StartupPrivacyPolicyHandler>& type) {
        type.Method("EventHandler", &StartupPrivacyPolicyHandler::EventHandler);
    }

    void EventHandler() { ShowPrivacyPolicy(); }

    void OnDestroy() override;

private:
    void ShowPrivacyPolicy();
    void OnMenuClosed(const std::string& menuName);
    void Finish();
};

/// Loads the first real scene, and warms the shaders before it wakes.
class StartupFinishHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<StartupFinishHandler>& type);

    void EventHandler();

private:
    std::shared_ptr<ILoadingTask> CreateFullTasks() const;

    std::string sceneToLoadName;
    ShaderCollections shadersToWarmUp;
};

}  // namespace Korvane
