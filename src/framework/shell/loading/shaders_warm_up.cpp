/*
 * Warms shader collections by two routes: a task that spreads them over frames, and a component
 * that does its whole list at once.
 */
#include "framework/shell/loading/shaders_warm_up.h"

namespace {

struct WarmedUp {
    Korvane::ShaderCollections collections;
};

}  // namespace

Engine::Routine Korvane::ShadersWarmUpLoadingTask::Start() {
    progress = 0.01f;
    co_await Engine::NextFrame();
    for (size_t index = 0; index < shaderVariants.size(); ++index) {
        if (shaderVariants[index]) {
            shaderVariants[index]->WarmUp();
        }
        // A null entry still takes a frame and counts towards the progress: after the first of
        // four it is 0.25.
        progress = static_cast<float>(index + 1) / static_cast<float>(shaderVariants.size());
        co_await Engine::NextFrame();
    }
    isDone = true;
}

void Vek::Tools::ShadersWarmUp::OnWake() {
    Korvane::ShaderCollections& warmedUp = Engine::PerRun<WarmedUp>().collections;
    for (const auto& collection : shaderVariants) {
        // The same collection is recognised by pointer, not by content.
        if (collection && std::ranges::find(warmedUp, collection) == warmedUp.end()) {
            collection->WarmUp();
            warmedUp.push_back(collection);
        }
    }
}
