// Compiling shaders ahead of their first use: as a loading task, or when a scene wakes.
#pragma once

#include "engine/render/assets/shader_collection.h"
#include "engine/scene/prelude.h"
#include "framework/shell/loading/loading_task.h"

namespace Korvane {

using ShaderCollections = std::vector<std::shared_ptr<Engine::ShaderCollection>>;

/// Warms one collection in each frame.
class ShadersWarmUpLoadingTask final : public LoadingTask {
public:
    ShadersWarmUpLoadingTask(ShaderCollections shaderVariants, float progressWeght)
        : LoadingTask(progressWeght), shaderVariants(std::move(shaderVariants)) {}

    Engine::Routine Start() override;

private:
    ShaderCollections shaderVariants;
};

}  // namespace Korvane

namespace Vek::Tools {

/// Warms each collection once in a run, however many scenes list it.
class ShadersWarmUp : public Engine::Component {
public:
    static void Describe(Engine::Type<ShadersWarmUp>& type) {
        type.Field("shaderVariants", &ShadersWarmUp::shaderVariants);
    }

    void OnWake() override;

private:
    Korvane::ShaderCollections shaderVariants;
};

}  // namespace Vek::Tools
