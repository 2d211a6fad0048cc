// Work that forks onto worker threads and joins within a frame. A job writes only what no other job touches, so the
// result does not depend on the number of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace Engine {

namespace Jobs {

/// Calls `body(begin, end)` for consecutive batches of `batchSize` indices out of 0..count and waits for them all.
/// The batches are the same on any number of threads.
void ForBatches(size_t count, size_t batchSize, const std::function<void(size_t, size_t)>& body);

/// Calls `body(index)` for every index below `count`, in parallel, and waits.
template <class Body>
void For(size_t count, size_t batchSize, Body&& body) {
    ForBatches(count, batchSize, [&](size_t begin, size_t end) {
        for (size_t index = begin; index < end; ++index) {
            body(index);
        }
    });
}

/// Limits the threads that work on jobs, the calling one included, for the rest of the run.
void SetThreadLimit(int threads);

}  // namespace Jobs

/// Jobs that run beside the main thread until it waits for them. Destruction waits too.
class JobGroup {
public:
    JobGroup();
    ~JobGroup();

    void Run(std::function<void()> job);
    /// Rethrows the first exception that a job threw.
    void Wait();

private:
    struct Tasks;
    std::unique_ptr<Tasks> tasks;
};

}  // namespace Engine
