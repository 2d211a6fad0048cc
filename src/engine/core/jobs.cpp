#include "engine/core/jobs.h"

#include <algorithm>
#include <optional>

#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include "engine/core/per_run.h"
#include "engine/core/ref.h"

#ifdef KORVANE_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace Engine {
namespace {

struct ThreadLimit {
    std::optional<tbb::global_control> control;
};

/// Tells the thread sanitizer of the order that the task library keeps: a job sees all that was written before it was
/// handed out, and the end of a wait sees all that the jobs wrote. The sanitizer cannot see the library's own
/// hand-overs, and this file is built without it. Elsewhere this does nothing.
class HandOver {
public:
    void Give() { Release(&given); }
    void Join() { Acquire(&finished); }

    /// Brackets one job on whichever thread runs it.
    class Job {
    public:
        explicit Job(HandOver& handOver) : handOver(handOver) { Acquire(&handOver.given); }
        ~Job() { Release(&handOver.finished); }
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

    private:
        HandOver& handOver;
    };

private:
#ifdef KORVANE_THREAD_SANITIZER
    static void Acquire(char* mark) { __tsan_acquire(mark); }
    static void Release(char* mark) { __tsan_release(mark); }
#else
    static void Acquire(char*) {}
    static void Release(char*) {}
#endif

    char given = 0;
    char finished = 0;
};

/// Joins on the way out, also when a job's exception comes through.
class JoinOnExit {
public:
    explicit JoinOnExit(HandOver& handOver) : handOver(handOver) {}
    ~JoinOnExit() { handOver.Join(); }
    JoinOnExit(const JoinOnExit&) = delete;
    JoinOnExit& operator=(const JoinOnExit&) = delete;

private:
    HandOver& handOver;
};

}  // namespace

void Jobs::ForBatches(size_t count, size_t batchSize, const std::function<void(size_t, size_t)>& body) {
    batchSize = std::max<size_t>(batchSize, 1);
    const size_t batches = (count + batchSize - 1) / batchSize;
    if (batches == 1) {
        body(0, count);
        return;
    }
    HandOver handOver;
    handOver.Give();
    const JoinOnExit join(handOver);
    tbb::parallel_for(size_t{0}, batches, [&](size_t batch) {
        const HandOver::Job job(handOver);
        body(batch * batchSize, std::min(count, (batch + 1) * batchSize));
    });
}

void Jobs::SetThreadLimit(int threads) {
    PerRun<ThreadLimit>().control.emplace(tbb::global_control::max_allowed_parallelism, std::max(threads, 1));
}

struct JobGroup::Tasks {
    tbb::task_group group;
    HandOver handOver;
};

JobGroup::JobGroup() : tasks(std::make_unique<Tasks>()) {}

JobGroup::~JobGroup() {
    Guarded(nullptr, [&] { Wait(); });
}

namespace {

/// A job on its way into the library's task. Moving it there writes to the task, so it is handed over only then.
class GivenJob {
public:
    GivenJob(HandOver& handOver, std::function<void()> job) : handOver(&handOver), job(std::move(job)) {}
    GivenJob(GivenJob&& other) noexcept : handOver(other.handOver), job(std::move(other.job)) { handOver->Give(); }
    GivenJob(const GivenJob&) = delete;
    GivenJob& operator=(const GivenJob&) = delete;
    GivenJob& operator=(GivenJob&&) = delete;
    ~GivenJob() = default;

    void operator()() const {
        const HandOver::Job running(*handOver);
        job();
    }

private:
    HandOver* handOver;
    std::function<void()> job;
};

}  // namespace

void JobGroup::Run(std::function<void()> job) {
    tasks->group.run(GivenJob(tasks->handOver, std::move(job)));
}

void JobGroup::Wait() {
    const JoinOnExit join(tasks->handOver);
    tasks->group.wait();
}

}  // namespace Engine
