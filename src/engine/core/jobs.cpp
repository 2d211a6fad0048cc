#include "engine/core/jobs.h"

#include <algorithm>
#include <optional>

#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include "engine/core/per_run.h"
#include "engine/core/ref.h"

namespace Engine {
namespace {

struct ThreadLimit {
    std::optional<tbb::global_control> control;
};

}  // namespace

void Jobs::ForBatches(size_t count, size_t batchSize, const std::function<void(size_t, size_t)>& body) {
    batchSize = std::max<size_t>(batchSize, 1);
    const size_t batches = (count + batchSize - 1) / batchSize;
    if (batches == 1) {
        body(0, count);
        return;
    }
    tbb::parallel_for(size_t{0}, batches,
                      [&](size_t batch) { body(batch * batchSize, std::min(count, (batch + 1) * batchSize)); });
}

void Jobs::SetThreadLimit(int threads) {
    PerRun<ThreadLimit>().control.emplace(tbb::global_control::max_allowed_parallelism, std::max(threads, 1));
}

struct JobGroup::Tasks {
    tbb::task_group group;
};

JobGroup::JobGroup() : tasks(std::make_unique<Tasks>()) {}

JobGroup::~JobGroup() {
    Guarded(nullptr, [&] { Wait(); });
}

void JobGroup::Run(std::function<void()> job) {
    tasks->group.run(std::move(job));
}

void JobGroup::Wait() {
    tasks->group.wait();
}

}  // namespace Engine
