// Instantiates a list of templates below its object when it wakes, and then removes itself.
#pragma once

#include "engine/scene/prelude.h"

namespace Vek::Tools {

class TemplatesInstantiater : public Engine::Component {
public:
    struct TemplateInfo {
        static void Describe(Engine::Type<TemplateInfo>& type);

        Engine::Ref<Engine::Object> source;  ///< "template" in content.
        bool worldPositionStays = false;     ///< The template's pose counts in the world, not below the new parent.
    };

    static void Describe(Engine::Type<TemplatesInstantiater>& type);

    void OnWake() override;

private:
    std::vector<TemplateInfo> templates;
};

}  // namespace Vek::Tools
