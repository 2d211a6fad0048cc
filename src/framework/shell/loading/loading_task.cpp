#include "framework/shell/loading/loading_task.h"

#include <malloc.h>

#include "engine/scene/assets.h"

namespace Korvane {

float CompositeLoadingTask::Progress() const {
    float weightedSum = 0.0f;
    float totalWeight = 0.0f;
    for (const auto& task : subTasks) {
        weightedSum += task->Progress() * task->ProgressWeght();
        totalWeight += task->ProgressWeght();
    }
    return weightedSum / totalWeight;
}

Engine::Routine CompositeLoadingTask::Start() {
    for (const auto& task : subTasks) {
        co_await task->Start();
    }
    isDone = true;
}

Engine::Routine UnloadUnusedAssetsLoadingTask::Start() {
    // The release is over when the call returns, so there is never a part of it to report.
    Engine::Assets::UnloadUnused();
    malloc_trim(0);
    progress = 1.0f;
    isDone = true;
    co_return;
}

}  // namespace Korvane
