#include "engine/platform/window/frame_pacer.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace Engine {

double StepSnapper::Snap(double measuredSeconds) {
    constexpr double step = 1.0 / 60.0;  // `Time::step` is a float, and too coarse to add up frame after frame.
    constexpr double tolerance = 0.3 * step;
    constexpr double carriedShare = 0.9;  // Forgives a display that is a shade off its nominal rate.

    const double owed = measuredSeconds + std::exchange(carriedSeconds, 0.0);
    const double snapped = std::max(std::round(owed / step), 1.0) * step;
    if (std::abs(owed - snapped) > tolerance) {
        return std::max(owed, 0.0);
    }
    carriedSeconds = (owed - snapped) * carriedShare;
    return snapped;
}

double FramePacer::WaitForFrame(int framesPerSecond) {
    using Seconds = std::chrono::duration<double>;
    if (framesPerSecond > 0) {
        // Counting from when the last one was due keeps oversleeping from adding up. Late frames are not made up for.
        due = std::max(due + std::chrono::round<Clock::duration>(Seconds(1.0 / framesPerSecond)), Clock::now());
        std::this_thread::sleep_until(due);
    }
    const Clock::time_point now = Clock::now();
    return snapper.Snap(Seconds(now - std::exchange(lastFrame, now)).count());
}

}  // namespace Engine
