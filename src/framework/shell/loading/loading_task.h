// Work that is done behind the loading screen.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace Korvane {

/// A task serves one run.
class ILoadingTask {
public:
    virtual ~ILoadingTask() = default;

    /// Its share when a composite averages the progress.
    virtual float ProgressWeght() const = 0;
    /// From 0 to 1.
    virtual float Progress() const = 0;
    virtual bool IsDone() const = 0;
    /// The caller runs the routine, and keeps the task alive meanwhile. It throws if the task cannot be done.
    virtual Engine::Routine Start() = 0;
};

/// For a task whose routine keeps the three values up to date.
class LoadingTask : public ILoadingTask {
public:
    explicit LoadingTask(float progressWeght) : progressWeght(progressWeght) {}

    float ProgressWeght() const final { return progressWeght; }
    float Progress() const override { return progress; }
    bool IsDone() const final { return isDone; }

protected:
    float progress = 0.0f;
    bool isDone = false;

private:
    float progressWeght;
};

/// Runs its subtasks one after another.
class CompositeLoadingTask final : public LoadingTask {
public:
    using LoadingTask::LoadingTask;

    void AddSubTask(std::shared_ptr<ILoadingTask> task) { subTasks.push_back(std::move(task)); }

    /// The weighted mean of theirs.
    float Progress() const override;
    Engine::Routine Start() override;

private:
    std::vector<std::shared_ptr<ILoadingTask>> subTasks;
};

/// Frees the assets that nothing refers to any more.
class UnloadUnusedAssetsLoadingTask final : public LoadingTask {
public:
    using LoadingTask::LoadingTask;

    Engine::Routine Start() override;
};

}  // namespace Korvane
