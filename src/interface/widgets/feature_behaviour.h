// Hides its object in a build that lacks a feature or, with `reverse`, in one that has it.
#pragma once

#include "engine/scene/prelude.h"
#include "framework/services/services_manager.h"

namespace Korvane::Gui {

class FeatureBehaviour final : public Engine::Component {
public:
    static void Describe(Engine::Type<FeatureBehaviour>& type) {
        type.Field("feature", &FeatureBehaviour::feature).Field("reverse", &FeatureBehaviour::reverse);
    }

    void OnFirstFrame() override {
        Owner().SetActive(Vek::Services::ServicesManager::Instance()->Feature().IsSupported(feature) != reverse);
    }

private:
    std::string feature;
    bool reverse = false;
};

}  // namespace Korvane::Gui
